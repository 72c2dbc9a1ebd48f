#!/usr/bin/env python3
"""The tutorial's pictures, drawn like those of gen_images.py (which lists them too): the twelve
arrows of the tutorial pointers, one per direction (the tip at the side the arrow points to), the
light items' icons of the glow tutorial, and the falling-blocks game's help bubble (a cream frame
cut in thirds for nine-slice drawing) with its four pointers, the bubble's tail in its colours.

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


BUBBLE = (255, 244, 214)
BUBBLE_RIM = (150, 90, 30)
HELP_FRAME = 48  # design units; the corners are a third of it
HELP_ARROW = 24


def help_frame(x, y):
    u, v = x * HELP_FRAME, y * HELP_FRAME
    r = 12
    dx = max(r - u, 0, u - (HELP_FRAME - r))
    dy = max(r - v, 0, v - (HELP_FRAME - r))
    d = math.hypot(dx, dy) if (dx or dy) else 0
    edge = min(u, HELP_FRAME - u, v, HELP_FRAME - v) if not (dx and dy) else r - d
    if d > r:
        return (0, 0, 0, 0)
    if edge < 1.0:
        return BUBBLE_RIM + (int(255 * max(edge, 0.0)),)
    if edge < 3.0:
        return BUBBLE_RIM + (255,)
    # a little shade towards the foot
    shade = 0.06 * y
    return tuple(int(c * (1 - shade)) for c in BUBBLE) + (250,)


def help_arrow(direction):
    def pixel(x, y):
        # along: 0 at the base, 1 at the tip; across: -0.5 .. 0.5
        along, across = {"up": (1 - y, x - 0.5), "down": (y, x - 0.5),
                         "left": (1 - x, y - 0.5), "right": (x, y - 0.5)}[direction]
        half = 0.42 * (1 - along)  # the triangle narrows to its tip
        if abs(across) > half + 0.08 or along > 0.97:
            return (0, 0, 0, 0)
        if abs(across) > half or along > 0.9:
            return BUBBLE_RIM + (255,)
        return BUBBLE + (250,)

    return pixel


def tutorial_pictures():
    pictures = {"tutorial/arrow_%s.png" % name: (96, 96, arrow(angle)) for name, angle in ARROW_ANGLES.items()}
    for light_type in (1, 2, 3):
        pictures["shop/light%d.png" % light_type] = (48, 48, light_icon)
    pictures["tutorial/dialog_help_small.png"] = (HELP_FRAME, HELP_FRAME, help_frame)
    for direction in ("left", "right", "up", "down"):
        pictures["tutorial/dialog_help_arrow_%s.png" % direction] = (HELP_ARROW, HELP_ARROW, help_arrow(direction))
    return pictures


def main():
    write_pictures(tutorial_pictures(), "tutorial pictures")


if __name__ == "__main__":
    main()
