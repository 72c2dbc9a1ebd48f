#!/usr/bin/env python3
"""Writes the splash screen's picture into data/resolution/: a full-screen evening sky with a
planet and its ring, as large as the design size of each folder's aspect (1366x768 landscape,
1024x768 portrait) at the folder's pixel scale (the large folders fall back to these).
Standard library only (zlib, struct).

Run from the repository root: scripts/gen_splash.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import encode_png, write_file  # noqa: E402

# folder -> (design width, design height, pixel scale)
FOLDERS = {
    "1366x768": (1366, 768, 1.0),
    "683x384": (1366, 768, 0.5),
    "1024x768": (1024, 768, 1.0),
    "512x384": (1024, 768, 0.5),
}
NAME = "splash/zibble_splash.png"

TOP = (20, 24, 70)
BOTTOM = (250, 150, 70)
PLANET = (120, 200, 110)
RING = (255, 235, 180)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def pixel(x, y, w, h):
    """x, y in design units of a w by h screen."""
    cx, cy = w / 2.0, h * 0.45
    r = h * 0.22
    dx, dy = x - cx, y - cy
    # the ring: an ellipse band around the planet, in front of its lower half
    e = (dx / (r * 1.9)) ** 2 + (dy / (r * 0.45)) ** 2
    on_ring = 0.78 < e < 1.0
    d = math.hypot(dx, dy)
    if on_ring and (dy > 0 or d > r):
        return RING
    if d < r:
        shade = 0.55 + 0.45 * max(0.0, -(dx + dy) / (r * 1.4))
        return tuple(int(c * shade) for c in PLANET)
    return mix(TOP, BOTTOM, y / h)


def write_png(path, pw, ph, w, h, scale):
    rows = bytearray()
    for j in range(ph):
        rows.append(0)
        y = (j + 0.5) / scale
        for i in range(pw):
            rows.extend(pixel((i + 0.5) / scale, y, w, h))
    write_file(path, encode_png(pw, ph, rows, rgb=True))


def main():
    root = os.path.join("data", "resolution")
    for folder, (w, h, scale) in FOLDERS.items():
        write_png(os.path.join(root, folder, NAME), round(w * scale), round(h * scale), w, h, scale)
    print("wrote the splash picture into %d folders" % len(FOLDERS))


if __name__ == "__main__":
    main()
