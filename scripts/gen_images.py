#!/usr/bin/env python3
"""Writes the interface pictures of the standard widgets into data/resolution/: nine-slice frames,
buttons, check and radio marks, progress bars, the radial bar's disc, the frames of a small
spinner, a sample background, the scroll view's slider and more-below arrow, the message boxes'
backdrop and close button, the repeated-pair mark of the frame-progress box, the wait screen's picture and the price tag's icon; and the art of the
game's content: one icon for every element and group the content script defines, cut from atlas
sheets that elements/elements.xml and groups/groups.xml describe, with the element frames. Each
picture is drawn by a function of its size in design units
and written at the folder's pixel scale: 1 in the 1366x768 and 1024x768 folders, 0.5 in 683x384 and
512x384 (the large folders fall back to those). Standard library only (zlib, struct).

Run from the repository root: scripts/gen_images.py"""

import math
import os
import struct
import sys
import zlib
from xml.sax.saxutils import quoteattr

FOLDERS = {"1366x768": 1.0, "1024x768": 1.0, "683x384": 0.5, "512x384": 0.5}


def png(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) with x, y in 0..1 of the picture."""
    rows = bytearray()
    for j in range(h):
        rows.append(0)
        for i in range(w):
            r, g, b, a = pixel((i + 0.5) / w, (j + 0.5) / h)
            rows += bytes((clamp(r), clamp(g), clamp(b), clamp(a)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rounded_box(fill, border, radius, border_width, aspect=1.0):
    """A rounded box filling the picture; radius and border in picture heights."""

    def pixel(x, y):
        px, py = x * aspect, y
        w = aspect
        dx = max(radius - px, 0, px - (w - radius))
        dy = max(radius - py, 0, py - (1 - radius))
        d = math.hypot(dx, dy)
        if d > radius:
            return (0, 0, 0, 0)
        inner = radius - d
        edge = min(px, w - px, py, 1 - py, inner if (dx or dy) else 1)
        if edge < border_width:
            return border
        shade = 1.0 - 0.25 * y
        return (fill[0] * shade, fill[1] * shade, fill[2] * shade, fill[3])

    return pixel


def check_mark(on):
    box = rounded_box((245, 245, 235, 255), (70, 60, 50, 255), 0.2, 0.08)

    def pixel(x, y):
        base = box(x, y)
        if not on or base[3] == 0:
            return base
        # two strokes of a tick
        d1 = abs((y - 0.55) - (x - 0.25)) if 0.2 < x < 0.45 else 9
        d2 = abs((y - 0.7) + (x - 0.45) * 1.4) if 0.4 < x < 0.8 else 9
        return (40, 150, 60, 255) if min(d1, d2) < 0.08 else base

    return pixel


def radio_mark(on):
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.48:
            return (0, 0, 0, 0)
        if d > 0.40:
            return (70, 60, 50, 255)
        if on and d < 0.22:
            return (40, 110, 200, 255)
        return (245, 245, 235, 255)

    return pixel


def bar(colour_top, colour_bottom):
    def pixel(x, y):
        edge = min(y, 1 - y)
        if edge < 0.1:
            return (50, 40, 30, 255)
        return mix(colour_top, colour_bottom, y) + (255,)

    return pixel


def glow(x, y):
    a = max(0.0, 1 - abs(x - 0.5) * 2) * 220
    return (255, 250, 200, a)


def disc(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.5:
        return (0, 0, 0, 0)
    angle = math.atan2(y - 0.5, x - 0.5)
    return (230, 120 + 60 * math.cos(angle), 40, 255)


def spinner(frame, count):
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if not 0.25 < d < 0.45:
            return (0, 0, 0, 0)
        a = (math.atan2(y - 0.5, x - 0.5) / (2 * math.pi) + 1 - frame / count) % 1.0
        return (250, 250, 255, 60 + 195 * a)

    return pixel


def down_arrow(x, y):
    # A triangle pointing down, its tip at the bottom centre.
    if y < 0.1 or y > 0.9 or abs(x - 0.5) > (0.9 - y) * 0.6:
        return (0, 0, 0, 0)
    return mix((255, 250, 220), (240, 180, 50), y) + (255,)


def background(x, y):
    sky = mix((70, 120, 200), (200, 225, 250), y)
    hill = 0.75 + 0.06 * math.sin(x * 9)
    if y > hill:
        return mix((90, 160, 70), (50, 110, 40), (y - hill) * 3) + (255,)
    return sky + (255,)


def semiblack(x, y):
    return (0, 0, 0, 150)


def close_mark(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.47:
        return (0, 0, 0, 0)
    if d > 0.40:
        return (120, 30, 20, 255)
    on_cross = min(abs(x - y), abs(x + y - 1)) < 0.07 and d < 0.3
    return (255, 250, 240, 255) if on_cross else (200, 60, 40, 255)


def waiting(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if not 0.28 < d < 0.46:
        return (0, 0, 0, 0)
    a = (math.atan2(y - 0.5, x - 0.5) / (2 * math.pi) + 1) % 1.0
    return (255, 255, 255, 40 + 215 * a)


def lightning(x, y):
    # A bolt: an upper wedge leaning right and a lower one leaning left.
    if y < 0.55:
        inside = 0.35 + 0.3 * y < x < 0.65 + 0.1 * y - 0.0 and y > 0.05
    else:
        inside = 0.35 - 0.4 * (y - 0.55) < x < 0.7 - 0.5 * (y - 0.55) and y < 0.95
    return (250, 210, 40, 255) if inside else (0, 0, 0, 0)


def no_repeat(x, y):
    # Two linked rings (a repeated pair) under a red stroke.
    if abs(x - y) < 0.06 and 0.1 < x < 0.9:
        return (200, 40, 30, 255)
    for cx in (0.38, 0.62):
        if 0.14 < math.hypot(x - cx, y - 0.5) < 0.22:
            return (90, 70, 50, 255)
    return (0, 0, 0, 0)


# name -> (width, height in design units, pixel function)
PICTURES = {
    "ui/frame9.png": (48, 48, rounded_box((250, 240, 215, 255), (120, 80, 40, 255), 0.3, 0.12)),
    "ui/button.png": (160, 48, rounded_box((90, 170, 90, 255), (30, 80, 30, 255), 0.3, 0.08, 160 / 48)),
    "ui/button_down.png": (160, 48, rounded_box((60, 130, 60, 255), (20, 60, 20, 255), 0.3, 0.08, 160 / 48)),
    "ui/check_on.png": (32, 32, check_mark(True)),
    "ui/check_off.png": (32, 32, check_mark(False)),
    "ui/radio_on.png": (32, 32, radio_mark(True)),
    "ui/radio_off.png": (32, 32, radio_mark(False)),
    "ui/bar_bkg.png": (240, 20, bar((90, 80, 70), (60, 50, 45))),
    "ui/bar_fill.png": (240, 20, bar((250, 200, 60), (220, 140, 30))),
    "ui/bar_glow.png": (12, 20, glow),
    "ui/radial.png": (64, 64, disc),
    "ui/sample_bkg.png": (256, 192, background),
    "interface/scroller.png": (10, 60, rounded_box((240, 240, 250, 230), (90, 90, 110, 255), 0.08, 0.02, 10 / 60)),
    "interface/arrow_shop_down.png": (40, 24, down_arrow),
    "message_box/semiblack.png": (8, 8, semiblack),
    "message_box/close.png": (36, 36, close_mark),
    "message_box/no_repeat.png": (64, 64, no_repeat),
    "interface/waiting.png": (64, 64, waiting),
    "shop/lightning.png": (24, 32, lightning),
}
for n in range(4):
    PICTURES["ui/spinner_%d.png" % n] = (32, 32, spinner(n, 4))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_hint_images import hint_pictures  # noqa: E402  the hint dialog's and first-hint screen's

PICTURES.update(hint_pictures())
from gen_achievement_images import achievement_pictures  # noqa: E402  the medals and their lock

PICTURES.update(achievement_pictures())
from gen_statusbar_images import statusbar_pictures  # noqa: E402  the status bar's meter and badges

PICTURES.update(statusbar_pictures())
from gen_tutorial_images import tutorial_pictures  # noqa: E402  the tutorial's arrows, the light icons

PICTURES.update(tutorial_pictures())


def pentagram(light_type, level):
    # A five-pointed star in a ring; the light type gives the colour, the level how much of it is lit.
    colours = {1: (255, 210, 80), 2: (120, 200, 255), 3: (230, 150, 255)}
    lit = {1: 1.0, 2: 0.6, 3: 0.3}[level]
    glow_colour = colours[light_type]

    def pixel(x, y):
        dx, dy = x - 0.5, y - 0.5
        r = math.hypot(dx, dy)
        if r > 0.48:
            return (0, 0, 0, 0)
        if r > 0.42:
            return (200, 190, 170, 255)
        a = math.atan2(dy, dx) + math.pi / 2
        # the star's edge: between the inner radius 0.16 and the outer 0.40, five times round
        t = abs(((a / (2 * math.pi / 5)) % 1.0) - 0.5) * 2
        edge = 0.16 + 0.24 * t ** 2
        if r < edge:
            shade = lit if (1 - y) <= lit + 0.02 else 0.25
            return tuple(clamp(c * shade) for c in glow_colour) + (255,)
        return (40, 36, 60, 220)
    return pixel


def ray(x, y):
    # Twelve soft beams from the centre, fading out towards the edge.
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy) * 2
    if r >= 1:
        return (0, 0, 0, 0)
    a = math.atan2(dy, dx)
    beam = max(0.0, math.cos(a * 6)) ** 3
    alpha = clamp(255 * beam * (1 - r) + 140 * (1 - r) ** 3)
    return (255, 240, 170, alpha)


# the reaction screen's light meter, by light type and level, and the ray behind a new element
for light_type in (1, 2, 3):
    for level in (1, 2, 3):
        PICTURES["interface/pentagram_0%d_%d.png" % (light_type, level)] = (96, 96, pentagram(light_type, level))
PICTURES["interface/new_element.png"] = (256, 256, ray)


# ---------------------------------------------------------------- element and group art
# The names come from the content script, so every element and group of the shipped data has art.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import gen_content  # noqa: E402

CELL = 64  # design units of one element or group picture
COLUMNS = 16

# 5 x 7 capitals: the first letters of a name make its icon readable
LETTERS = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01111 10000 10000 10000 10000 10000 01111", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01111 10000 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
}


def letters_of(name):
    """Two capitals: the initials of a two-word name, else its first two letters."""
    words = [w for w in name.replace("_", " ").split() if w]
    text = (words[0][0] + words[1][0]) if len(words) > 1 else name[:2]
    return "".join(c for c in text.upper() if c in LETTERS) or "X"


def text_mask(text, x, y, left, top, size):
    """True where the capitals of text, each `size` wide per dot, cover (x, y) in units."""
    col = int((x - left) // size)
    row = int((y - top) // size)
    if x < left or y < top or row >= 7:
        return False
    glyph, dot = divmod(col, 6)
    if glyph >= len(text) or dot == 5:
        return False
    return LETTERS[text[glyph]].split()[row][dot] == "1"


def hue_colour(hue, saturation=0.65, value=0.9):
    h = (hue % 1.0) * 6
    c = value * saturation
    x = c * (1 - abs(h % 2 - 1))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h) % 6]
    m = value - c
    return ((r + m) * 255, (g + m) * 255, (b + m) * 255)


def inside_shape(shape, dx, dy):
    """dx, dy in -1..1 around the centre of the badge."""
    if shape == 0:
        return dx * dx + dy * dy <= 1
    if shape == 1:
        return max(abs(dx), abs(dy)) <= 0.85
    if shape == 2:
        return abs(dx) + abs(dy) <= 1.05
    if shape == 3:
        return dy <= 0.8 and abs(dx) <= (dy + 1) * 0.55
    if shape == 4:  # hexagon
        return abs(dy) <= 0.87 and abs(dx) * 0.87 + abs(dy) * 0.5 <= 0.87
    angle = math.atan2(dy, dx)  # star
    return math.hypot(dx, dy) <= 0.62 + 0.38 * abs(math.cos(2.5 * angle + math.pi / 2))


def badge(fill, shape, text):
    """One icon in a cell of CELL units: a coloured shape, lit from above, and its capitals."""
    dot = 3.0
    width = len(text) * 6 * dot - dot
    left, top = (CELL - width) / 2, (CELL - 7 * dot) / 2

    def pixel(u, v):
        dx, dy = (u - CELL / 2) / (CELL * 0.44), (v - CELL / 2) / (CELL * 0.44)
        if not inside_shape(shape, dx, dy):
            return (0, 0, 0, 0)
        if text_mask(text, u, v, left, top, dot):
            return (255, 255, 250, 255)
        if text_mask(text, u - 1, v - 1, left, top, dot):
            return (30, 25, 20, 255)  # shadow of the capitals
        edge = not inside_shape(shape, dx * 1.12, dy * 1.12)
        if edge:
            return (fill[0] * 0.45, fill[1] * 0.45, fill[2] * 0.45, 255)
        light = 1.15 - 0.35 * (dy + 1) / 2
        return (fill[0] * light, fill[1] * light, fill[2] * light, 255)

    return pixel


def element_badges():
    """name -> pixel function; group sets the hue, the name the shape and a shade, so no two look alike."""
    elements = gen_content.parse_elements()
    groups = list(gen_content.GROUPS)
    seen = set()
    badges = {}
    for index, (name, info) in enumerate(sorted(elements.items())):
        group = groups.index(info["group"])
        text = letters_of(name)
        key = zlib.crc32(name.encode())
        shape, shade = key % 6, (key >> 3) % 3
        while (group, shape, shade, text) in seen:
            shape, shade = (shape + 1) % 6, (shade + (shape == 5)) % 3
        seen.add((group, shape, shade, text))
        fill = hue_colour(group / len(groups), 0.55 + 0.15 * shade, 0.95 - 0.12 * shade)
        badges[name] = badge(fill, shape, text)
    return badges


def group_badges():
    groups = list(gen_content.GROUPS)
    badges = {}
    for index, name in enumerate(groups):
        fill = hue_colour(index / len(groups), 0.5, 0.85)
        text = letters_of(name)

        def pixel(u, v, fill=fill, text=text, inner=badge(fill, 1, text)):
            # a card: a pale rim around the group's square badge
            if min(u, v, CELL - u, CELL - v) < 2:
                return (60, 45, 30, 255)
            if min(u, v, CELL - u, CELL - v) < 5:
                return (245, 235, 210, 255)
            got = inner(u, v)
            return got if got[3] else (fill[0] * 0.6 + 90, fill[1] * 0.6 + 90, fill[2] * 0.6 + 90, 255)

        badges[name] = pixel
    return badges


def frame(colour, width, dotted=False, fill=None):
    """A square frame of one CELL with rounded corners; fill covers the inside."""

    def pixel(u, v):
        x, y = u * CELL, v * CELL
        inset = min(x, y, CELL - x, CELL - y)
        corner = 8
        dx, dy = max(corner - x, 0, x - (CELL - corner)), max(corner - y, 0, y - (CELL - corner))
        if math.hypot(dx, dy) > corner:
            return (0, 0, 0, 0)
        ring = inset < width or (dx and dy and math.hypot(dx, dy) > corner - width)
        if ring:
            if dotted and int((x + y) / 6) % 2:
                return (0, 0, 0, 0)
            return colour
        return fill or (0, 0, 0, 0)

    return pixel


FRAMES = {
    "Solid": ("elements/border_solid.png", frame((90, 70, 50, 255), 3), "ff302418"),
    "NoPair": ("elements/border_dotted.png", frame((90, 70, 50, 255), 3, dotted=True), "ff302418"),
    "Final": ("elements/border_gray.png", frame((150, 150, 150, 255), 3), "ff606060"),
    "Ghost": ("elements/border_orange.png", frame((240, 140, 30, 255), 4), "ffc06010"),
    "Dublicate": ("elements/border_gray.png", None, "ff606060"),
    "Transparency": (None, None, "ff302418"),
    "Shadow": ("elements/border_shadow.png", frame((0, 0, 0, 70), 6), None),
    "SelectBorder": ("elements/border_select.png", frame((255, 220, 60, 255), 4), None),
    "Substrate": ("elements/substrate.png", frame((250, 244, 228, 200), 1, fill=(250, 244, 228, 200)), "ff302418"),
    "Overflow": ("elements/border_overflow.png", frame((220, 40, 40, 255), 4), None),
}


def atlas_pixels(badges, cell):
    """The sheets of one scale: [(file, w, h, rgba bytes)], and name -> (file, column, row)."""
    names = sorted(badges)
    per_sheet = COLUMNS * COLUMNS
    sheets, places = [], {}
    for first in range(0, len(names), per_sheet):
        chunk = names[first:first + per_sheet]
        rows_used = (len(chunk) + COLUMNS - 1) // COLUMNS
        w, h = min(len(chunk), COLUMNS) * cell, rows_used * cell
        data = bytearray(w * h * 4)
        for i, name in enumerate(chunk):
            col, row = i % COLUMNS, i // COLUMNS
            places[name] = (len(sheets), col, row)
            pixel = badges[name]
            for j in range(cell):
                for k in range(cell):
                    rgba = pixel((k + 0.5) * CELL / cell, (j + 0.5) * CELL / cell)
                    at = ((row * cell + j) * w + col * cell + k) * 4
                    data[at:at + 4] = bytes(clamp(c) for c in rgba)
        sheets.append((w, h, data))
    return sheets, places


def png_bytes(path, w, h, data):
    rows = bytearray()
    for j in range(h):
        rows.append(0)
        rows += data[j * w * 4:(j + 1) * w * 4]

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def write_sheets(folders, kind, badges, sheet_name, layout=""):
    """kind: "elements" or "groups"; writes the sheets and their description into every folder."""
    done = {}
    for folder, scale in folders.items():
        cell = max(1, round(CELL * scale))
        if scale not in done:
            done[scale] = atlas_pixels(badges, cell)
        sheets, places = done[scale]
        base = os.path.join("data", "resolution", folder, kind)
        for index, (w, h, data) in enumerate(sheets):
            png_bytes(os.path.join(base, sheet_name % index), w, h, data)
        lines = ['<?xml version="1.0" encoding="utf-8"?>', "<Background>",
                 '  <Size width="%d" height="%d"/>' % (cell, cell)]
        for name in sorted(places):
            sheet, col, row = places[name]
            lines.append("  <Layer name=%s x=\"%d\" y=\"%d\" path=\"%s\"/>" % (quoteattr(name), col, row, sheet_name % sheet))
        lines.append("</Background>")
        if layout:
            lines.append(layout)
        with open(os.path.join(base, kind + ".xml"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


def frame_layout():
    lines = ['<Layout color="ff302418">']
    for tag, (image, _, colour) in FRAMES.items():
        attrs = (' image="%s"' % image if image else "") + (' color="%s"' % colour if colour else "")
        lines.append("  <%s%s/>" % (tag, attrs))
    lines.append("</Layout>")
    return "\n".join(lines)


def write_content_art(folders):
    for tag, (image, pixel, _) in FRAMES.items():
        if image and pixel:
            PICTURES[image] = (CELL, CELL, pixel)
    write_sheets(folders, "elements", element_badges(), "elements_%d.png", frame_layout())
    write_sheets(folders, "groups", group_badges(), "groups_%d.png")


def main():
    write_content_art(FOLDERS)
    root = os.path.join("data", "resolution")
    for folder, scale in FOLDERS.items():
        for name, (w, h, pixel) in PICTURES.items():
            png(os.path.join(root, folder, name), max(1, round(w * scale)), max(1, round(h * scale)), pixel)
    print("wrote %d pictures into %d folders" % (len(PICTURES), len(FOLDERS)))
    # the particle effects and their sprites
    import gen_particles
    gen_particles.main()


if __name__ == "__main__":
    main()
