#!/usr/bin/env python3
"""The tutorial's pictures, drawn like those of gen_images.py (which lists them too): the twelve
arrows of the tutorial pointers, one per direction (the tip at the side the arrow points to), and
the light items' icons of the glow tutorial.

Run from the repository root: scripts/gen_tutorial_images.py (writes only these pictures)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import write_pictures  # noqa: E402

# Degrees, 0 pointing right, growing clockwise (y grows downwards).
ARROW_ANGLES = {
    "up": -90, "down": 90, "left": 180, "right": 0,
    "down_left": 135, "down_right": 45, "up_left": -135, "up_right": -45,
    "left_up": -157.5, "left_down": 157.5, "right_up": -22.5, "right_down": 22.5,
}


def arrow(degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    # The tip sits at the picture's edge in the pointing direction, as the layouts place it.
    tip_u = 0.5

    def pixel(x, y):
        dx, dy = x - 0.5, y - 0.5
        # u along the arrow (tip at +0.5 for the straight ones), v across it.
        u = dx * ca + dy * sa
        v = -dx * sa + dy * ca
        scale = max(abs(ca), abs(sa))  # diagonal arrows reach the corner
        u /= 1.0 / scale if scale else 1.0
        head = u > 0.05 and abs(v) < (tip_u - u) * 0.95
        shaft = -0.45 < u <= 0.08 and abs(v) < 0.12
        if not (head or shaft):
            # a soft dark rim so the arrow reads over any background
            near = (u > 0.0 and abs(v) < (tip_u - u) * 0.95 + 0.05) or (-0.5 < u <= 0.1 and abs(v) < 0.17)
            return (20, 10, 0, 150) if near else (0, 0, 0, 0)
        t = (u + 0.45) / 0.95
        return (255, int(200 + 50 * t), int(40 + 80 * t), 255)

    return pixel


def light_icon(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.5:
        return (0, 0, 0, 0)
    if d > 0.32:
        return (255, 230, 120, int(200 * (0.5 - d) / 0.18))
    return (255, int(255 - 120 * d), int(200 - 400 * d), 255)


def tutorial_pictures():
    pictures = {"tutorial/arrow_%s.png" % name: (96, 96, arrow(angle)) for name, angle in ARROW_ANGLES.items()}
    for light_type in (1, 2, 3):
        pictures["shop/light%d.png" % light_type] = (48, 48, light_icon)
    return pictures


def main():
    write_pictures(tutorial_pictures(), "tutorial pictures")


if __name__ == "__main__":
    main()
