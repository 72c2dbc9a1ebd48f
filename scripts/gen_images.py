#!/usr/bin/env python3
"""Writes the interface pictures of the standard widgets into data/resolution/: nine-slice frames,
buttons, check and radio marks, progress bars, the radial bar's disc, the frames of a small
spinner, a sample background, the scroll view's slider and more-below arrow, the message boxes'
backdrop and close button, the wait screen's picture and the price tag's icon. Each picture is drawn by a function of its size in design units
and written at the folder's pixel scale: 1 in the 1366x768 and 1024x768 folders, 0.5 in 683x384 and
512x384 (the large folders fall back to those). Standard library only (zlib, struct).

Run from the repository root: scripts/gen_images.py"""

import math
import os
import struct
import zlib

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
    "interface/waiting.png": (64, 64, waiting),
    "shop/lightning.png": (24, 32, lightning),
}
for n in range(4):
    PICTURES["ui/spinner_%d.png" % n] = (32, 32, spinner(n, 4))


def main():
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
