#!/usr/bin/env python3
"""Writes the pictures of the match-three mini-game into data/resolution/: the board the elements
sit on (a panel 320 units wide with a strip on top and a checker of 6 by 7 cells of 52 units from
(4, 35), the board's default), the sun spirit of its level-up box, the round buttons of its tool bar
(hint, help and the way back to the board from the help page, each with a pressed look), the
scroll its tutorial texts appear on and the parchment under the help text; the two smoke puffs of the
falling-blocks game's reactions (white, soft, a cell across), its board (the same panel with a
checker of 6 by 7 cells of 52 units from (4, 48)) and the trail a dropped piece leaves (a soft
streak, brightest at its foot). Sizes are design units,
written at each folder's pixel scale by the helpers of scripts/drawing.py.

Run from the repository root: scripts/gen_minigame_images.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from drawing import halo, lit_sphere, mix, over, smooth, write_pictures  # noqa: E402

BOARD_W, BOARD_H = 320, 410
ORIGIN_X, ORIGIN_Y, CELL, COLUMNS, ROWS = 4, 35, 52, 6, 7


def board(x, y):
    return panel(x, y, BOARD_W, BOARD_H, ORIGIN_X, ORIGIN_Y)


FALL_W, FALL_H, FALL_X, FALL_Y = 320, 430, 4, 48


def fall_board(x, y):
    return panel(x, y, FALL_W, FALL_H, FALL_X, FALL_Y)


def panel(x, y, w, h, ox, oy):
    """A panel w x h with a strip on top and the checker of the cells from (ox, oy)."""
    u, v = x * w, y * h
    # the panel: rounded corners of 14 units, a rim of 3
    r = 14
    dx = max(r - u, 0, u - (w - r))
    dy = max(r - v, 0, v - (h - r))
    d = math.hypot(dx, dy)
    if d > r:
        return (0, 0, 0, 0)
    edge = min(u, w - u, v, h - v, r - d if (dx or dy) else 99)
    if edge < 3:
        return (150, 180, 250, 255)
    if v < oy - 4:
        # the strip on top, lighter towards its middle
        t = abs(v - (oy - 4) / 2) / ((oy - 4) / 2)
        return mix((70, 84, 170), (44, 56, 128), t) + (245,)
    cx, cy = (u - ox) / CELL, (v - oy) / CELL
    if not (0 <= cx < COLUMNS and 0 <= cy < ROWS):
        return (22, 28, 70, 235)
    i, j = int(cx), int(cy)
    fu, fv = cx - i, cy - j
    light = (i + j) % 2 == 0
    base = (54, 66, 140) if light else (40, 50, 112)
    # each cell a soft tile: a line between the cells and a little light from its top
    line = min(fu, 1 - fu, fv, 1 - fv)
    if line < 0.025:
        return (26, 32, 80, 245)
    lift = 0.12 * (1 - fv)
    return mix(base, (120, 140, 220), lift) + (240,)


def sun_spirit(x, y):
    dx, dy = x - 0.5, y - 0.5
    d = math.hypot(dx, dy)
    rays = 0.5 + 0.5 * math.cos(math.atan2(dy, dx) * 12)
    glow = halo(d, 0.30, 0.50, 0.9)
    back = (255, 200, 90, 255 * glow * (0.5 + 0.5 * rays)) if d < 0.5 else (0, 0, 0, 0)
    if d < 0.30:
        face = lit_sphere((250, 190, 60), dx / 0.30, dy / 0.30) + (255,)
        # closed smiling eyes and a smile
        for ex in (-0.09, 0.09):
            e = math.hypot(x - 0.5 - ex, (y - 0.45) * 1.6)
            if 0.035 < e < 0.05 and y < 0.45:
                return (120, 60, 20, 255)
        s = math.hypot(x - 0.5, y - 0.52)
        if 0.09 < s < 0.11 and y > 0.56:
            return (120, 60, 20, 255)
        cheek = min(math.hypot(x - 0.37, y - 0.57), math.hypot(x - 0.63, y - 0.57))
        if cheek < 0.04:
            face = mix(face[:3], (250, 130, 90), 0.5 * (1 - cheek / 0.04)) + (255,)
        return over(face, back)
    return back


def smoke(blobs):
    def pixel(x, y):
        density = 0.0
        for bx, by, br in blobs:
            d = math.hypot(x - bx, y - by) / br
            if d < 1:
                density += (1 - d * d) ** 2
        density = min(density, 1.0)
        if density <= 0:
            return (0, 0, 0, 0)
        grey = int(200 + 55 * density)
        return (grey, grey, grey, int(230 * density))

    return pixel


def fall_trace(x, y):
    # across: a soft bell; along: fading in from the top, full at the foot
    across = max(0.0, 1 - ((x - 0.5) / 0.5) ** 2) ** 1.5
    along = y ** 1.6
    a = int(210 * across * along)
    if a <= 0:
        return (0, 0, 0, 0)
    return mix((170, 200, 255), (255, 255, 255), across) + (a,)


SMOKE_1 = [(0.5, 0.5, 0.30), (0.32, 0.42, 0.2), (0.66, 0.38, 0.2), (0.4, 0.68, 0.2), (0.68, 0.64, 0.18)]
SMOKE_2 = [(0.5, 0.52, 0.26), (0.28, 0.55, 0.18), (0.72, 0.5, 0.2), (0.5, 0.3, 0.2), (0.55, 0.75, 0.17),
           (0.3, 0.32, 0.12)]


def rounded_rect(u, v, w, h, r):
    """Distance inside the rounded rectangle of w by h (corner radius r) at (u, v); < 0 outside."""
    dx = max(r - u, 0, u - (w - r))
    dy = max(r - v, 0, v - (h - r))
    if dx or dy:
        return r - math.hypot(dx, dy)
    return min(u, w - u, v, h - v)


def parchment(w, h, r, rim):
    """A warm parchment of w by h units with a brown rim, lighter in its middle."""
    def pixel(x, y):
        u, v = x * w, y * h
        d = rounded_rect(u, v, w, h, r)
        if d < 0:
            return (0, 0, 0, 0)
        if d < rim:
            return (120, 78, 40, 255)
        if d < rim + 2:
            return (200, 160, 100, 255)
        fx, fy = abs(x - 0.5) * 2, abs(y - 0.5) * 2
        t = min(1.0, 0.6 * fx * fx + 0.6 * fy * fy)
        grain = 0.04 * math.sin(u * 0.9 + math.sin(v * 0.37) * 3) * math.sin(v * 0.53)
        return mix((250, 238, 205), (226, 200, 150), t + grain) + (250,)
    return pixel


def glyph_hint(u, v):
    """A lit star of five points: how far inside (> 0) at (u, v), the button's middle at 0."""
    a = math.atan2(v, u) + math.pi / 2
    d = math.hypot(u, v)
    edge = 0.32 + 0.16 * math.cos(a * 5)
    return edge - d


def glyph_help(u, v):
    """A question mark."""
    ring = abs(math.hypot(u, v + 0.14) - 0.17) < 0.065 and not (v > -0.14 and u < 0.02)
    stem = abs(u) < 0.065 and -0.0 <= v < 0.16 and True
    hook = math.hypot(u - 0.02, v - 0.02) < 0.065
    dot = math.hypot(u, v - 0.30) < 0.075
    return 1 if ring or stem or hook or dot else -1


def glyph_back(u, v):
    """An arrow pointing left."""
    head = u < -0.02 and abs(v) < (u + 0.34) * 0.95 and u > -0.34
    shaft = -0.06 <= u < 0.30 and abs(v) < 0.085
    return 1 if head or shaft else -1


def round_button(glyph, colour, pressed):
    """A round button: a lit sphere of the colour, a pale glyph on it; pressed ones sit darker."""
    def pixel(x, y):
        dx, dy = (x - 0.5) * 2, (y - 0.5) * 2
        d = math.hypot(dx, dy)
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.9:
            return (240, 220, 160, 255) if not pressed else (190, 170, 120, 255)
        base = lit_sphere(colour, dx / 0.9, dy / 0.9)
        if pressed:
            base = mix(base, (0, 0, 0), 0.3)
        if glyph(dx, dy) > 0:
            return (255, 250, 230, 255) if not pressed else (220, 210, 190, 255)
        return base + (255,)
    return pixel


PARCHMENT_W, PARCHMENT_H = 320, 410
TUTORIAL_W, TUTORIAL_H = 280, 220
BUTTON = 64


PICTURES = {
    "minigames/zozeride_board.png": (BOARD_W, BOARD_H, smooth(board, 2)),
    "minigames/sun_spirit.png": (120, 120, smooth(sun_spirit, 3)),
    "minigames/smoke01.png": (64, 64, smooth(smoke(SMOKE_1), 2)),
    "minigames/smoke02.png": (64, 64, smooth(smoke(SMOKE_2), 2)),
    "minigames/zozeride_help_page.png": (PARCHMENT_W, PARCHMENT_H, smooth(parchment(PARCHMENT_W, PARCHMENT_H, 14, 3), 2)),
    "minigames/zozeride_tutorial.png": (TUTORIAL_W, TUTORIAL_H, smooth(parchment(TUTORIAL_W, TUTORIAL_H, 18, 4), 2)),
    "minigames/vuvurized_board.png": (FALL_W, FALL_H, smooth(fall_board, 2)),
    "minigames/fall_trace.png": (16, 64, smooth(fall_trace, 2)),
}
for name, glyph, colour in (("hint", glyph_hint, (230, 170, 40)), ("help", glyph_help, (70, 130, 210)),
                            ("to_board", glyph_back, (80, 160, 90))):
    PICTURES["minigames/zozeride_%s.png" % name] = (BUTTON, BUTTON, smooth(round_button(glyph, colour, False), 3))
    PICTURES["minigames/zozeride_%s_down.png" % name] = (BUTTON, BUTTON, smooth(round_button(glyph, colour, True), 3))


def main():
    write_pictures(PICTURES, "mini-game pictures")


if __name__ == "__main__":
    main()
