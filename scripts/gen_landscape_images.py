#!/usr/bin/env python3
"""Writes the pictures of the landscape groups screen into data/resolution/: its night sky
("bkg/groups_landscape.png", the portrait sky drawn wide) and the stand-in of an element not
found yet ("interface/empty_element.png", a dim ring with a question dot), at the pixel scale of
each landscape folder (2 in 2732x1536, 1 in 1366x768, 0.5 in 683x384).

Run from the repository root: scripts/gen_landscape_images.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import LANDSCAPE_FOLDERS, mix, write_all  # noqa: E402
from gen_screen_images import groups_sky  # noqa: E402

def empty_element(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    ring = max(0.0, 1.0 - abs(d - 0.36) * 28)
    dot = max(0.0, 1.0 - math.hypot(x - 0.5, y - 0.5) * 12)
    a = max(ring * 0.7, dot * 0.8, 0.18 if d < 0.36 else 0.0)
    return mix((150, 170, 210), (230, 236, 250), dot) + (round(a * 255),)


def main():
    root = os.path.join("data", "resolution")
    jobs = []
    for folder, scale in LANDSCAPE_FOLDERS.items():
        jobs.append((os.path.join(root, folder, "bkg", "groups_landscape.png"), round(1366 * scale),
                     round(768 * scale), groups_sky))
        jobs.append((os.path.join(root, folder, "interface", "empty_element.png"), round(64 * scale),
                     round(64 * scale), empty_element))
    write_all(jobs)


if __name__ == "__main__":
    main()
