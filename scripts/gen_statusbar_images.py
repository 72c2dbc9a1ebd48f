#!/usr/bin/env python3
"""The status bar's pictures, drawn like those of gen_images.py: the light meter's button in the
three light types (a sun, a half-lit sun, the infinity loop), the meter's bar, and the badge
counters with one, two and three dots.

Run from the repository root: scripts/gen_statusbar_images.py (writes only these pictures)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import blend, write_pictures  # noqa: E402


def light_button(kind):
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.48:
            return (0, 0, 0, 0)
        if d > 0.42:
            return (40, 30, 70, 255)
        if kind == 3:
            # A loop of two rings on a night-blue disc.
            ring = min(abs(math.hypot(x - 0.36, y - 0.5) - 0.11), abs(math.hypot(x - 0.64, y - 0.5) - 0.11))
            if ring < 0.035:
                return (255, 235, 160, 255)
            return blend((70, 80, 170), (30, 35, 90), d / 0.42) + (255,)
        core = blend((255, 250, 210), (245, 170, 40), d / 0.3) if d < 0.3 else blend((110, 70, 150), (60, 40, 100), d)
        if kind == 2 and x > 0.5 and d < 0.3:
            core = blend(core, (90, 60, 120), 0.6)
        return core + (255,)

    return pixel


def bar_bkg(x, y):
    edge = min(x * 12, (1 - x) * 12, y * 2, (1 - y) * 2)
    if edge < 0.1:
        return (20, 15, 40, 220)
    return (45, 35, 80, 220)


def bar_fill(x, y):
    return blend((255, 245, 170), (240, 160, 40), abs(y - 0.4) * 2) + (255,)


def badge(count):
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.5:
            return (0, 0, 0, 0)
        if d > 0.42:
            return (255, 255, 255, 255)
        for i in range(count):
            cx = 0.5 + (i - (count - 1) / 2) * 0.22
            if math.hypot(x - cx, y - 0.5) < 0.08:
                return (255, 255, 255, 255)
        return blend((235, 60, 50), (180, 20, 30), d / 0.42) + (255,)

    return pixel


def statusbar_pictures():
    pictures = {
        "statusbar/light_1.png": (40, 40, light_button(1)),
        "statusbar/light_2.png": (40, 40, light_button(2)),
        "statusbar/light_3.png": (40, 40, light_button(3)),
        "statusbar/bar_bkg.png": (160, 14, bar_bkg),
        "statusbar/bar_fill.png": (160, 14, bar_fill),
    }
    for n in (1, 2, 3):
        pictures["statusbar/badge_%d.png" % n] = (32, 32, badge(n))
    return pictures


def main():
    write_pictures(statusbar_pictures(), "status-bar pictures")


if __name__ == "__main__":
    main()
