#!/usr/bin/env python3
"""Writes the pictures of the options, PIN, language, profile and credits screens into
data/resolution/: the switch in its on and off look, the panel behind each row, the options
button of the main menu (a cog), the empty place of the PIN screen, the language buttons' frame,
the board's slot and delete buttons, the cloud-save button and its attention badge, and the credits'
stage and feedback button. Sizes are design
units, written at each folder's pixel scale by the helpers of scripts/drawing.py.

Run from the repository root: scripts/gen_options_images.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from drawing import mix, write_pictures  # noqa: E402
from gen_images import rounded_box  # noqa: E402


def switch(on):
    # a pill with a round knob: green with the knob right when on, grey with it left when off
    fill = (70, 180, 90) if on else (110, 116, 140)
    rim = (200, 250, 200) if on else (190, 196, 220)
    knob_x = 0.72 if on else 0.28

    def pixel(x, y):
        # the pill is 2:1, so x is stretched to keep the ends round
        px, py = x * 2, y
        cx = min(max(px, 0.5), 1.5)
        d = math.hypot(px - cx, py - 0.5)
        if d > 0.48:
            return (0, 0, 0, 0)
        k = math.hypot((x - knob_x) * 2, y - 0.5)
        if k < 0.36:
            return mix((255, 255, 255), (215, 220, 235), k / 0.36) + (255,)
        if d > 0.42:
            return rim + (255,)
        return mix(fill, tuple(c * 0.75 for c in fill), y) + (255,)

    return pixel


def cog(fill, rim):
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.48:
            return (0, 0, 0, 0)
        if d > 0.42:
            return rim
        a = math.atan2(y - 0.5, x - 0.5)
        outer = 0.30 if math.cos(a * 8) > 0.2 else 0.24
        if 0.10 < d < outer:
            return (255, 255, 255, 255)
        return mix(fill[:3], tuple(c * 0.7 for c in fill[:3]), y) + (fill[3],)

    return pixel


def place(x, y):
    # the empty place of a PIN symbol: a dashed ring on a dark disc
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.48:
        return (0, 0, 0, 0)
    a = math.atan2(y - 0.5, x - 0.5)
    if d > 0.42 and math.sin(a * 12) > -0.3:
        return (180, 200, 255, 255)
    return (20, 26, 66, 170)


def cross(fill, rim):
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.48:
            return (0, 0, 0, 0)
        if (abs(x - y) < 0.08 or abs(x + y - 1) < 0.08) and 0.28 < x < 0.72:
            return (255, 255, 255, 255)
        if d > 0.42:
            return rim
        return fill

    return pixel


def cloud(fill, rim):
    # a white cloud with an up-and-down arrow on a round button
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.48:
            return (0, 0, 0, 0)
        if d > 0.42:
            return rim
        puffs = ((0.36, 0.56, 0.14), (0.52, 0.46, 0.18), (0.66, 0.57, 0.13))
        inside = any(math.hypot(x - px, y - py) < r for px, py, r in puffs) or (0.36 < x < 0.66 and 0.50 < y < 0.70)
        if inside:
            shaft = abs(x - 0.51) < 0.025 and 0.47 < y < 0.66
            head = y < 0.53 and abs(x - 0.51) < (y - 0.43) * 0.9 and y > 0.43
            if shaft or head:
                return mix(fill[:3], (0, 0, 0), 0.2) + (255,)
            return mix((255, 255, 255), (215, 225, 245), y) + (255,)
        return mix(fill[:3], tuple(c * 0.7 for c in fill[:3]), y) + (fill[3],)

    return pixel


def badge(x, y):
    # a red dot with a white rim
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.48:
        return (0, 0, 0, 0)
    if d > 0.38:
        return (255, 255, 255, 255)
    return mix((250, 80, 60), (190, 30, 30), y) + (255,)


WIDE = 440 / 60
PICTURES = {
    "options/switch_on.png": (96, 48, switch(True)),
    "options/switch_off.png": (96, 48, switch(False)),
    "options/row.png": (440, 60, rounded_box((28, 36, 92, 210), (110, 130, 210, 230), 0.3, 0.04, WIDE)),
    "options/button.png": (440, 60, rounded_box((60, 70, 150, 235), (170, 190, 255, 255), 0.3, 0.05, WIDE)),
    "options/button_down.png": (440, 60, rounded_box((40, 50, 110, 235), (140, 160, 230, 255), 0.3, 0.05, WIDE)),
    "options/language.png": (200, 60, rounded_box((36, 52, 120, 225), (150, 180, 250, 255), 0.3, 0.05, 200 / 60)),
    "options/language_on.png": (200, 60, rounded_box((70, 60, 140, 235), (255, 210, 100, 255), 0.3, 0.08, 200 / 60)),
    "options/cog.png": (64, 64, cog((60, 80, 160, 235), (170, 190, 255, 255))),
    "options/cog_down.png": (64, 64, cog((40, 55, 120, 235), (140, 160, 230, 255))),
    "options/place.png": (80, 80, place),
    "options/cloud.png": (64, 64, cloud((60, 120, 200, 235), (170, 210, 255, 255))),
    "options/cloud_down.png": (64, 64, cloud((40, 90, 160, 235), (140, 180, 230, 255))),
    "options/badge.png": (24, 24, badge),
    "options/delete.png": (40, 40, cross((170, 60, 60, 255), (250, 190, 170, 255))),
    "options/slot.png": (360, 56, rounded_box((36, 52, 120, 225), (150, 180, 250, 255), 0.3, 0.05, 360 / 56)),
    "options/slot_selected.png": (360, 56, rounded_box((70, 60, 140, 235), (255, 210, 100, 255), 0.3, 0.08, 360 / 56)),
    "options/field.png": (360, 48, rounded_box((250, 246, 236, 255), (120, 100, 70, 255), 0.25, 0.06, 360 / 48)),
}


def main():
    write_pictures(PICTURES, "options pictures")


if __name__ == "__main__":
    main()
