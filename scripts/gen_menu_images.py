#!/usr/bin/env python3
"""Writes the pictures of the menus into data/resolution/: the night sky behind them, the main
menu's planets (one per entry, each with its sign), the six star sprites of the main menu's star
field, the play menu's tiles (normal, pressed, selected), the quests' tiles and their badges (a small planet
with each quest's sign), the new-artifacts badge of the main menu (a red disc with the count, 1 to
9, then "9+"), the back and start-over buttons, the carousel's arrows and
dots, and the lock and tick marks of the mini-games and puzzles. Sizes are design units, written at
each folder's pixel scale by the helpers of scripts/drawing.py.

Run from the repository root: scripts/gen_menu_images.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from drawing import PALETTE, halo, lit_sphere, mix, over, smooth, write_pictures  # noqa: E402
from gen_images import rounded_box  # noqa: E402


def sky(x, y):
    top, middle, bottom = (8, 12, 38), (26, 30, 78), (62, 42, 102)
    if y < 0.55:
        return mix(top, middle, y / 0.55) + (255,)
    return mix(middle, bottom, (y - 0.55) / 0.45) + (255,)


def inside_polygon(points, x, y):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star_points(cx, cy, outer, inner, count, turn=-math.pi / 2):
    points = []
    for k in range(count * 2):
        r = outer if k % 2 == 0 else inner
        a = turn + k * math.pi / count
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


# The signs on the planets, each a test of a point in 0..1 of the picture.
def sign_play(x, y):
    return inside_polygon([(0.40, 0.30), (0.40, 0.70), (0.72, 0.50)], x, y)


def sign_quest(x, y):
    pole = 0.34 < x < 0.39 and 0.26 < y < 0.76
    flag = inside_polygon([(0.39, 0.27), (0.70, 0.37), (0.39, 0.49)], x, y)
    return pole or flag


def sign_puzzle(x, y):
    for cx in (0.37, 0.63):
        for cy in (0.37, 0.63):
            if abs(x - cx) < 0.11 and abs(y - cy) < 0.11:
                return True
    return False


def sign_minigames(x, y):
    return inside_polygon(star_points(0.5, 0.52, 0.25, 0.11, 5), x, y)


def sign_achievements(x, y):
    # a medal on its ribbon
    ribbon = inside_polygon([(0.38, 0.24), (0.47, 0.24), (0.55, 0.46), (0.46, 0.46)], x, y) or inside_polygon(
        [(0.62, 0.24), (0.53, 0.24), (0.45, 0.46), (0.54, 0.46)], x, y)
    return ribbon or math.hypot(x - 0.5, y - 0.58) < 0.16


def sign_shop(x, y):
    return inside_polygon([(0.34, 0.40), (0.42, 0.30), (0.58, 0.30), (0.66, 0.40), (0.5, 0.72)], x, y)


def planet(colour, sign, pressed=False, ring=False):
    """A lit planet: shaded from the interface's light, a rim of sky light, soft bands, a glow
    around it, a ring round it when asked, and its sign embossed in white on the front."""
    shade = 0.78 if pressed else 1.0
    radius = 0.33 if ring else 0.42
    ring_colour = PALETTE["warm"]

    def ring_alpha(dx, dy):
        # an ellipse band round the planet, tilted to the viewer; bands of dust within it
        e = math.hypot(dx / 0.49, dy / 0.13)
        if not 0.72 < e < 0.98:
            return 0.0
        return 0.55 + 0.35 * math.sin(e * 40)

    def pixel(x, y):
        dx, dy = x - 0.5, y - 0.5
        d = math.hypot(dx, dy)
        out = (0, 0, 0, 0)
        glow = halo(d, radius, 0.5, 0.55)
        if glow > 0:
            out = mix(colour, PALETTE["rim"], 0.4) + (255 * glow,)
        behind = ring and dy < 0
        if ring and behind:
            a = ring_alpha(dx, dy)
            if a:
                out = over(tuple(c * 0.8 for c in ring_colour) + (255 * a,), out)
        if d < radius:
            ux, uy = dx / radius, dy / radius
            base = lit_sphere(tuple(c * shade for c in colour), ux, uy)
            # two soft bands following the sphere's latitude
            band = 0.5 + 0.5 * math.sin(uy * 5.5 + 0.6 * ux)
            base = mix(base, tuple(c * 0.82 for c in base), 0.3 * band)
            # the sign keeps its size on a ringed planet's smaller disc
            if sign(x - 0.012, y - 0.018) and not sign(x, y):
                base = mix(base, (20, 20, 40), 0.75)  # the sign's shadow
            if sign(x, y):
                base = (255, 255, 250)
            edge = min(1.0, (radius - d) * 400)  # a soft edge of about a pixel at 200 units
            out = over(base + (255 * edge,), out)
        if ring and not behind:
            a = ring_alpha(dx, dy)
            if a:
                lit = 1.0 if d > radius or dy > 0 else 0.85
                out = over(tuple(c * lit for c in ring_colour) + (255 * a,), out)
        return out

    return smooth(pixel, 2)


def glow_star(x, y):
    d = math.hypot(x - 0.5, y - 0.5) / 0.5
    return (255, 255, 255, max(0.0, 1 - d) ** 2 * 255)


def sparkle(points):
    def pixel(x, y):
        dx, dy = abs(x - 0.5), abs(y - 0.5)
        d = math.hypot(dx, dy)
        core = max(0.0, 1 - d / 0.18)
        arms = 0.0
        if points >= 4:
            arms = max(arms, max(0.0, 1 - min(dx, dy) / 0.05) * max(0.0, 1 - max(dx, dy) / 0.5))
        if points >= 6:
            rx, ry = abs((x - y)) / math.sqrt(2), abs((x + y - 1)) / math.sqrt(2)
            arms = max(arms, 0.6 * max(0.0, 1 - min(rx, ry) / 0.04) * max(0.0, 1 - max(rx, ry) / 0.38))
        return (255, 255, 255, min(255, 255 * max(core, arms)))

    return pixel


def five_star(x, y):
    if inside_polygon(star_points(0.5, 0.53, 0.47, 0.2, 5), x, y):
        return (255, 255, 255, 255)
    return (255, 255, 255, 0)


def dot_star(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d < 0.16:
        return (255, 255, 255, 255)
    return (255, 255, 255, max(0.0, 1 - d / 0.5) ** 3 * 200)


def ring_star(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    ring = max(0.0, 1 - abs(d - 0.3) / 0.08)
    return (255, 255, 255, max(ring, max(0.0, 1 - d / 0.12)) * 255)


def circle_button(fill, rim, sign):
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.48:
            return (0, 0, 0, 0)
        if sign(x, y):
            return (255, 255, 255, 255)
        if d > 0.42:
            return rim
        return mix(fill[:3], tuple(c * 0.7 for c in fill[:3]), y) + (fill[3],)

    return pixel


def chevron(left):
    # an arrow head pointing right (left: mirrored)
    points = [(0.38, 0.24), (0.50, 0.24), (0.70, 0.5), (0.50, 0.76), (0.38, 0.76), (0.58, 0.5)]

    def sign(x, y):
        return inside_polygon(points, 1 - x if left else x, y)

    return sign


def back_sign(x, y):
    head = inside_polygon([(0.25, 0.5), (0.48, 0.3), (0.48, 0.7)], x, y)
    shaft = 0.46 < x < 0.74 and 0.44 < y < 0.56
    return head or shaft


def reset_sign(x, y):
    # an open ring with an arrow head at its upper end: "start over"
    d = math.hypot(x - 0.5, y - 0.52)
    a = math.atan2(y - 0.52, x - 0.5)
    ring = 0.17 < d < 0.25 and not (-1.9 < a < -0.9)
    head = inside_polygon([(0.56, 0.16), (0.76, 0.27), (0.56, 0.40)], x, y)
    return ring or head


def dot(on):
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.46:
            return (0, 0, 0, 0)
        if on:
            return mix((255, 240, 170), (250, 200, 80), d * 2) + (255,)
        return (150, 160, 200, 150)

    return pixel


def lock(x, y):
    body = 0.18 < x < 0.82 and 0.45 < y < 0.92
    d = math.hypot(x - 0.5, y - 0.45)
    shackle = 0.19 < d < 0.29 and y < 0.47
    keyhole = math.hypot(x - 0.5, y - 0.63) < 0.07 or (0.47 < x < 0.53 and 0.63 < y < 0.8)
    if body and keyhole:
        return (60, 50, 40, 255)
    if body:
        return mix((250, 215, 110), (200, 150, 50), (y - 0.45) * 2) + (255,)
    if shackle:
        return (210, 215, 225, 255)
    return (0, 0, 0, 0)


def tick(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.48:
        return (0, 0, 0, 0)
    mark = (abs((y - 0.62) - (x - 0.42)) < 0.07 and 0.24 < x < 0.44) or (
        abs((y - 0.62) + 1.4 * (x - 0.42)) < 0.08 and 0.40 < x < 0.76)
    if mark:
        return (255, 255, 255, 255)
    return (70, 170, 90, 255) if d < 0.42 else (30, 100, 50, 255)


TILE = 440 / 96
QUEST_TILE = 500 / 76


# The quests' signs on their badges, each a test of a point in 0..1 of the picture.
def sign_spark(x, y):
    return inside_polygon(star_points(0.5, 0.5, 0.3, 0.08, 4), x, y)


def sign_tide(x, y):
    # two waves, one above the other
    for base in (0.42, 0.6):
        crest = base + 0.05 * math.sin((x - 0.2) * 3.4 * math.pi)
        if 0.22 < x < 0.78 and crest - 0.045 < y < crest + 0.045:
            return True
    return False


def sign_garden(x, y):
    # a round stone with a sprout on it
    stone = math.hypot((x - 0.5) / 0.24, (y - 0.64) / 0.13) < 1
    stem = 0.48 < x < 0.52 and 0.36 < y < 0.56
    leaf = math.hypot((x - 0.6) / 0.1, (y - 0.38) / 0.05) < 1 or math.hypot((x - 0.4) / 0.09, (y - 0.44) / 0.045) < 1
    return stone or stem or leaf


def sign_snowflake(x, y):
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy)
    if r > 0.3:
        return False
    for k in range(3):
        a = k * math.pi / 3
        across = abs(dx * math.sin(a) - dy * math.cos(a))
        if across < 0.028:
            return True
        # a pair of twigs on each arm, two thirds out
        along = abs(dx * math.cos(a) + dy * math.sin(a))
        if 0.14 < along < 0.22 and abs(across - (along - 0.14)) < 0.025:
            return True
    return False


def sign_tree(x, y):
    crown = any(inside_polygon([(0.5, top), (0.5 + half, top + 0.2), (0.5 - half, top + 0.2)], x, y)
                for top, half in ((0.18, 0.14), (0.3, 0.19), (0.42, 0.24)))
    trunk = 0.46 < x < 0.54 and 0.62 < y < 0.78
    return crown or trunk


def sign_burst(x, y):
    dx, dy = x - 0.5, y - 0.48
    r = math.hypot(dx, dy)
    if r < 0.06:
        return True
    if not 0.12 < r < 0.31:
        return False
    a = math.atan2(dy, dx) % (math.pi / 4)
    return min(a, math.pi / 4 - a) * r < 0.022


QUEST_BADGES = {
    "quest_1": ((235, 150, 60), sign_spark),
    "quest_2": ((80, 140, 230), sign_tide),
    "quest_3": ((120, 190, 110), sign_garden),
    "snow": ((150, 185, 235), sign_snowflake),
    "xmastree": ((60, 150, 100), sign_tree),
    "firework": ((200, 90, 180), sign_burst),
}


def panel(fill, rim, aspect=140 / 150, radius=0.1):
    """A rounded panel filling the picture: a bright rim, a sheen over its top, darker below."""
    def pixel(x, y):
        px, w = x * aspect, aspect
        dx = max(radius - px, 0, px - (w - radius))
        dy = max(radius - y, 0, y - (1 - radius))
        d = math.hypot(dx, dy)
        if d > radius:
            return (0, 0, 0, 0)
        edge = min(px, w - px, y, 1 - y) if not (dx or dy) else radius - d
        if edge < 0.018:
            return mix(rim, (255, 255, 255), 0.3 * (1 - y)) + (255,)
        base = mix(tuple(c * 1.25 for c in fill), tuple(c * 0.75 for c in fill), y)
        if edge < 0.04:
            base = mix(base, (0, 0, 0), 0.3)  # the groove inside the rim
        if y < 0.35:
            base = mix(base, (255, 255, 255), 0.12 * (1 - y / 0.35))
        return base + (235,)

    return pixel
PLANETS = {
    "play": ((235, 150, 60), sign_play),
    "quests": ((90, 160, 230), sign_quest),
    "puzzles": ((120, 200, 120), sign_puzzle),
    "minigames": ((210, 100, 190), sign_minigames),
    "achievements": ((80, 190, 180), sign_achievements),
    "shop": ((240, 200, 70), sign_shop),
}

# name -> (width, height in design units, pixel function)
PICTURES = {
    # as large as the landscape screen: even a smooth gradient shows its steps when stretched
    "menus/sky.png": (1366, 768, sky),
    "menus/tile.png": (440, 96, rounded_box((36, 52, 120, 225), (150, 180, 250, 255), 0.28, 0.05, TILE)),
    "menus/tile_down.png": (440, 96, rounded_box((24, 34, 86, 235), (120, 150, 220, 255), 0.28, 0.05, TILE)),
    "menus/tile_selected.png": (440, 96, rounded_box((70, 60, 140, 235), (255, 210, 100, 255), 0.28, 0.07, TILE)),
    # the quests' tiles, lower and wider: a badge, the name and a note side by side
    "menus/quest_tile.png": (500, 76, rounded_box((36, 52, 120, 225), (150, 180, 250, 255), 0.3, 0.06, QUEST_TILE)),
    "menus/quest_tile_down.png": (500, 76, rounded_box((24, 34, 86, 235), (120, 150, 220, 255), 0.3, 0.06, QUEST_TILE)),
    "menus/quest_tile_selected.png": (500, 76, rounded_box((70, 60, 140, 235), (255, 210, 100, 255), 0.3, 0.08, QUEST_TILE)),
    "menus/panel.png": (96, 96, rounded_box((20, 26, 66, 200), (110, 130, 210, 230), 0.2, 0.03)),
    "menus/back.png": (64, 64, circle_button((60, 80, 160, 235), (170, 190, 255, 255), back_sign)),
    "menus/back_down.png": (64, 64, circle_button((40, 55, 120, 235), (140, 160, 230, 255), back_sign)),
    "menus/arrow_left.png": (48, 48, circle_button((60, 80, 160, 220), (170, 190, 255, 255), chevron(True))),
    "menus/arrow_right.png": (48, 48, circle_button((60, 80, 160, 220), (170, 190, 255, 255), chevron(False))),
    "menus/reset.png": (56, 56, circle_button((150, 70, 60, 235), (250, 190, 170, 255), reset_sign)),
    "menus/reset_down.png": (56, 56, circle_button((110, 50, 45, 235), (220, 160, 140, 255), reset_sign)),
    "menus/dot_on.png": (18, 18, dot(True)),
    "menus/dot_off.png": (18, 18, dot(False)),
    "menus/lock.png": (40, 48, lock),
    "menus/tick.png": (40, 40, tick),
    # the artifacts menu's tiles, at their own size: a panel lit from above with a rim of sky light
    "artifacts_menu/tile.png": (140, 150, smooth(panel((36, 52, 120), PALETTE["rim"]), 2)),
    "artifacts_menu/tile_down.png": (140, 150, smooth(panel((24, 34, 86), (120, 150, 220)), 2)),
    "play_menu/star_01.png": (16, 16, glow_star),
    "play_menu/star_02.png": (16, 16, sparkle(4)),
    "play_menu/star_03.png": (12, 12, five_star),
    "play_menu/star_04.png": (10, 10, dot_star),
    "play_menu/star_05.png": (18, 18, sparkle(6)),
    "play_menu/star_06.png": (14, 14, ring_star),
}
RINGED = {"achievements"}  # the front planet, Play, keeps its whole disc
for name, (colour, sign) in PLANETS.items():
    PICTURES["menus/planet_%s.png" % name] = (200, 200, planet(colour, sign, ring=name in RINGED))
    PICTURES["menus/planet_%s_down.png" % name] = (200, 200, planet(colour, sign, pressed=True, ring=name in RINGED))

# each quest's badge on its tile: a small lit planet with the quest's sign
for name, (colour, sign) in QUEST_BADGES.items():
    PICTURES["menus/quest_%s.png" % name] = (56, 56, planet(colour, sign))

# the quests' opening scenes show the quest's own planet, its badge at the menu planets' size
for name in ("quest_1", "quest_2", "quest_3"):
    colour, sign = QUEST_BADGES[name]
    PICTURES["menus/planet_%s.png" % name] = (200, 200, planet(colour, sign))


# The badge's figures as seven segments (a top, b top right, c bottom right, d bottom, e bottom
# left, f top left, g middle) on a box of 0..1 each way.
SEGMENTS = {"a": ((0, 0), (1, 0)), "b": ((1, 0), (1, 0.5)), "c": ((1, 0.5), (1, 1)), "d": ((0, 1), (1, 1)),
            "e": ((0, 0.5), (0, 1)), "f": ((0, 0), (0, 0.5)), "g": ((0, 0.5), (1, 0.5))}
FIGURES = {"1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc", "7": "abc",
           "8": "abcdefg", "9": "abcdfg"}


def segment_distance(px, py, start, end):
    (ax, ay), (bx, by) = start, end
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def figure_stroke(text, x, y):
    """Whether (x, y) of the badge lies on the strokes of its text: one figure, or a figure and
    a "+", centred on the disc."""
    plus = text.endswith("+")
    # beside a "+" the figure is smaller, so both fit the disc
    width, height, thick = (0.15, 0.28, 0.042) if plus else (0.2, 0.36, 0.055)
    gap = 0.06
    total = width + (gap + width * 1.2 if plus else 0)
    left, top = 0.5 - total / 2, 0.5 - height / 2
    u, v = (x - left) / width, (y - top) / height
    for name in FIGURES[text[0]]:
        start, end = SEGMENTS[name]
        if segment_distance(u * width, v * height, (start[0] * width, start[1] * height),
                            (end[0] * width, end[1] * height)) < thick:
            return True
    if plus:
        cx, cy, arm = left + width + gap + width * 0.6, 0.5, width * 0.6
        if abs(y - cy) < thick and abs(x - cx) < arm or abs(x - cx) < thick and abs(y - cy) < arm:
            return True
    return False


def count_badge(text):
    """A red disc with a white rim and the count in white, lit from the interface's light."""
    radius = 0.44

    def pixel(x, y):
        dx, dy = x - 0.5, y - 0.5
        d = math.hypot(dx, dy)
        if d >= radius:
            return (0, 0, 0, 0)
        if d > radius - 0.07:
            base = (255, 248, 236)
        else:
            base = lit_sphere((214, 44, 40), dx / radius, dy / radius, ambient=0.5)
            if figure_stroke(text, x, y):
                base = (255, 255, 250)
        edge = min(1.0, (radius - d) * 60)
        return base + (255 * edge,)

    return smooth(pixel, 4)


# the new-artifacts badge: the count of new artifacts, the last for nine and more
ARTIFACT_BADGES = [str(n) for n in range(1, 10)] + ["9+"]
for index, text in enumerate(ARTIFACT_BADGES, 1):
    PICTURES["menus/artifacts_badge_%d.png" % index] = (36, 36, count_badge(text))


def main():
    write_pictures(PICTURES, "menu pictures")


if __name__ == "__main__":
    main()
