#!/usr/bin/env python3
"""Writes the backgrounds of the game screens into data/resolution/: the portrait groups screen's
night sky ("bkg/groups.png") and the reaction screen's version of it ("bkg/reaction_groups.png",
the groups screen's background with the prefix "reaction_" before its file name), at the pixel
scale of each portrait folder (2 in 2048x1536, 1 in 1024x768, 0.5 in 512x384).
The drawing helpers are scripts/drawing.py's.

Run from the repository root: scripts/gen_screen_images.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import PORTRAIT_FOLDERS, mix, write_all  # noqa: E402

WIDTH, HEIGHT = 1024, 768


def stars(x, y, seed):
    """A sparse field of soft points, the same for every scale."""
    cx, cy = int(x * 96), int(y * 72)
    h = (cx * 73856093 ^ cy * 19349663 ^ seed) & 0xFFFF
    if h % 37:
        return 0.0
    sx, sy = (cx + 0.5 + ((h >> 4) % 7 - 3) / 10) / 96, (cy + 0.5 + ((h >> 8) % 7 - 3) / 10) / 72
    d = math.hypot((x - sx) * 96, (y - sy) * 72)
    return max(0.0, 1.0 - d * 2.5)


def groups_sky(x, y):
    sky = mix((14, 22, 52), (40, 70, 130), y)
    glow = max(0.0, 1.0 - math.hypot(x - 0.5, y - 0.45) * 1.6) * 0.35
    colour = mix(sky, (90, 120, 190), glow)
    s = stars(x, y, 1)
    colour = mix(colour, (255, 250, 230), s)
    hill = 0.9 + 0.025 * math.sin(x * 11) + 0.015 * math.sin(x * 29)
    if y > hill:
        colour = mix((24, 40, 60), (12, 20, 34), (y - hill) * 8)
    return colour + (255,)


def reaction_sky(x, y):
    r, g, b, a = groups_sky(x, y)
    ring = max(0.0, 1.0 - abs(math.hypot(x - 0.5, (y - 0.45) * 0.75) - 0.28) * 14)
    return mix((r, g, b), (250, 210, 120), ring * 0.5) + (a,)


PICTURES = {
    "bkg/groups.png": groups_sky,
    "bkg/reaction_groups.png": reaction_sky,
}


def main():
    root = os.path.join("data", "resolution")
    write_all((os.path.join(root, folder, name), round(WIDTH * scale), round(HEIGHT * scale), pixel)
              for folder, scale in PORTRAIT_FOLDERS.items() for name, pixel in PICTURES.items())
    print("wrote %d backgrounds into %d folders" % (len(PICTURES), len(PORTRAIT_FOLDERS)))


if __name__ == "__main__":
    main()
