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
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import FOLDERS, PALETTE, bolt_edge, clamp, halo, lit_sphere, mix, png, write_pictures  # noqa: E402,F401  (the other scripts import them from here too)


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


BOLT_W, BOLT_H = 24, 32  # the price tag's bolt, in design units


def lightning(x, y):
    # The bolt in gold, lighter at its top, inside a dark amber rim that keeps it clear on light and
    # dark plates alike.
    d = bolt_edge(x, y, BOLT_W, BOLT_H)
    if d < 0:
        return (0, 0, 0, 0)
    if d < 1.4:
        return (150, 80, 10, 255)
    return mix((255, 236, 120), (245, 170, 30), y) + (255,)


lightning.samples = 4


def no_repeat(x, y):
    # Two linked rings (a repeated pair) under a red stroke.
    if abs(x - y) < 0.06 and 0.1 < x < 0.9:
        return (200, 40, 30, 255)
    for cx in (0.38, 0.62):
        if 0.14 < math.hypot(x - cx, y - 0.5) < 0.22:
            return (90, 70, 50, 255)
    return (0, 0, 0, 0)


def no_light(x, y):
    # The pentagram gone dark: a violet orb, its star unlit, a thin warm glow left round it.
    dx, dy = (x - 0.5) / 0.42, (y - 0.5) / 0.42
    d = math.hypot(dx, dy)
    out = PALETTE["gold"] + (255 * halo(d, 1.0, 1.18, 0.6),) if d > 1 else (0, 0, 0, 0)
    if d > 1:
        return out
    base = lit_sphere((70, 56, 120), dx, dy, ambient=0.35, rim_colour=PALETTE["gold"], rim_strength=0.5)
    a = math.atan2(dy, dx) + math.pi / 2
    t = abs(((a / (2 * math.pi / 5)) % 1.0) - 0.5) * 2
    star = 0.28 + 0.4 * t ** 2
    if d < star:
        lit = 0.55 + 0.45 * max(0.0, -dy)  # the last of the light at its top
        base = mix(base, tuple(c * lit for c in (150, 130, 90)), 0.8)
    elif d < star + 0.05:
        base = mix(base, (20, 14, 40), 0.6)
    return base + (255 * min(1.0, (1 - d) * 40),)


no_light.samples = 3

# name -> (width, height in design units, pixel function)
PICTURES = {
    "ui/frame9.png": (48, 48, rounded_box((250, 240, 215, 255), (120, 80, 40, 255), 0.3, 0.12)),
    "ui/button.png": (160, 48, rounded_box((90, 170, 90, 255), (30, 80, 30, 255), 0.3, 0.08, 160 / 48)),
    "ui/button_down.png": (160, 48, rounded_box((60, 130, 60, 255), (20, 60, 20, 255), 0.3, 0.08, 160 / 48)),
    # the green button greyed: it takes no press yet
    "ui/button_disabled.png": (160, 48, rounded_box((138, 150, 138, 255), (88, 98, 88, 255), 0.3, 0.08, 160 / 48)),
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
    "message_box/no_light.png": (60, 60, no_light),
    "interface/waiting.png": (64, 64, waiting),
    "shop/lightning.png": (BOLT_W, BOLT_H, lightning),
}
for n in range(4):
    PICTURES["ui/spinner_%d.png" % n] = (32, 32, spinner(n, 4))
from gen_hint_images import hint_pictures  # noqa: E402  the hint dialog's and first-hint screen's

PICTURES.update(hint_pictures())
from gen_achievement_images import achievement_pictures  # noqa: E402  the medals and their lock

PICTURES.update(achievement_pictures())
from gen_statusbar_images import statusbar_pictures  # noqa: E402  the status bar's meter and badges

PICTURES.update(statusbar_pictures())
from gen_tutorial_images import tutorial_pictures  # noqa: E402  the tutorial's arrows, the light icons

PICTURES.update(tutorial_pictures())
from gen_artifact_images import artifact_pictures  # noqa: E402  the artifacts, their check mark and lock

PICTURES.update(artifact_pictures())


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
PICTURES["interface/new_element.png"] = (400, 400, ray)  # as large as the result screen draws it


# ---------------------------------------------------------------- element and group art
# The names come from the content script, so every element and group of the shipped data has art.
def main():
    write_pictures(PICTURES, "pictures")


if __name__ == "__main__":
    main()
