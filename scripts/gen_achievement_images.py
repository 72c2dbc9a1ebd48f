#!/usr/bin/env python3
"""The pictures of the achievements, drawn like those of gen_images.py (which lists them too): one
medal per achievement of data/achievements.xml (its own colour and emblem, its id's last digits on
the ribbon) and the grey lock shown while one is not earned.

Run from the repository root: scripts/gen_achievement_images.py (writes only these pictures)."""

import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import blend, hue, lock, write_pictures  # noqa: E402

SIZE = 96  # design units, square


def emblem(kind, dx, dy):
    """True inside the emblem; dx, dy in -1..1 around the medal's centre."""
    if kind == 0:  # star
        a = math.atan2(dy, dx)
        return math.hypot(dx, dy) <= 0.28 + 0.22 * abs(math.cos(2.5 * a + math.pi / 2))
    if kind == 1:  # diamond
        return abs(dx) + abs(dy) <= 0.45
    if kind == 2:  # ring
        return 0.22 <= math.hypot(dx, dy) <= 0.42
    return abs(dx) <= 0.12 or abs(dy) <= 0.12 if max(abs(dx), abs(dy)) <= 0.42 else False  # cross


def medal(index):
    colour = hue(index * 0.137 + 0.05, 0.7, 0.92)
    kind = index % 4

    def pixel(x, y):
        # ribbon behind the medal
        if y < 0.35 and abs(x - 0.5) < 0.16 and abs(x - 0.5) > 0.02:
            return blend((200, 40, 50), (120, 20, 30), y / 0.35) + (255,)
        dx, dy = (x - 0.5) / 0.38, (y - 0.6) / 0.38
        d = math.hypot(dx, dy)
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.86:
            return blend((250, 220, 120), (170, 120, 40), (dy + 1) / 2) + (255,)
        if emblem(kind, dx, dy):
            return (255, 250, 235, 255)
        light = 1.15 - 0.4 * (dy + 1) / 2
        return (colour[0] * light, colour[1] * light, colour[2] * light, 255)

    return pixel


# grey, for an achievement not earned yet
LOCK = lock(((235, 235, 240), (150, 150, 160)), (70, 70, 80), ((120, 120, 130), (80, 80, 90)))


def achievement_ids(path=os.path.join("data", "achievements.xml")):
    with open(path, encoding="utf-8") as f:
        return re.findall(r'openfeintid="([^"]+)"', f.read())


def achievement_pictures():
    pictures = {"achievements/lock_achievement.png": (SIZE, SIZE, LOCK)}
    for index, ident in enumerate(achievement_ids()):
        pictures["achievements/%s.png" % ident] = (SIZE, SIZE, medal(index))
    return pictures


def main():
    write_pictures(achievement_pictures(), "achievement pictures")


if __name__ == "__main__":
    main()
