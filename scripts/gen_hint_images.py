#!/usr/bin/env python3
"""The pictures of the hint dialog and the first-hint screen, drawn like those of gen_images.py
(which lists them too): the lamp icons of a hint with units left and without, the disabled use
button, the turning glow and the pulsing spot of the first-hint screen.

Run from the repository root: scripts/gen_hint_images.py (writes only these pictures)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import blend, write_pictures  # noqa: E402


def lamp(lit):
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.42)
        base = 0.72 < y < 0.92 and abs(x - 0.5) < 0.16
        if base:
            return (120, 110, 100, 255) if int(y * 40) % 3 else (80, 70, 60, 255)
        if d > 0.34:
            if lit and d < 0.48:
                return (255, 240, 150, int(160 * (0.48 - d) / 0.14))
            return (0, 0, 0, 0)
        if lit:
            return blend((255, 255, 220), (250, 190, 40), d / 0.34) + (255,)
        return blend((200, 200, 205), (120, 120, 130), d / 0.34) + (255,)

    return pixel


def grey_button(x, y):
    edge = min(x * 160 / 48, (1 - x) * 160 / 48, y, 1 - y)
    if edge < 0.03:
        return (0, 0, 0, 0)
    if edge < 0.09:
        return (70, 70, 75, 255)
    return blend((170, 170, 175), (130, 130, 135), y) + (255,)


def glow_rays(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.5:
        return (0, 0, 0, 0)
    angle = math.atan2(y - 0.5, x - 0.5)
    ray = 0.5 + 0.5 * math.cos(angle * 12)
    alpha = (1 - d / 0.5) * (90 + 120 * ray)
    return (255, 245, 190, int(alpha))


def spot(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.5:
        return (0, 0, 0, 0)
    ring = max(0.0, 1 - abs(d - 0.38) / 0.1)
    return (255, 250, 230, int(230 * ring))


def hint_pictures():
    return {
        "hint/icon_on.png": (48, 48, lamp(True)),
        "hint/icon_off.png": (48, 48, lamp(False)),
        "hint/button_disabled.png": (160, 48, grey_button),
        "hint/glow.png": (320, 320, glow_rays),
        "hint/spot.png": (96, 96, spot),
    }


def main():
    write_pictures(hint_pictures(), "hint pictures")


if __name__ == "__main__":
    main()
