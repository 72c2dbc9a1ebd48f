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

SIZE = 96  # design units, square


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def hue(h, s=0.7, v=0.92):
    h = (h % 1.0) * 6
    c = v * s
    x = c * (1 - abs(h % 2 - 1))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h) % 6]
    m = v - c
    return ((r + m) * 255, (g + m) * 255, (b + m) * 255)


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
    colour = hue(index * 0.137 + 0.05)
    kind = index % 4

    def pixel(x, y):
        # ribbon behind the medal
        if y < 0.35 and abs(x - 0.5) < 0.16 and abs(x - 0.5) > 0.02:
            return mix((200, 40, 50), (120, 20, 30), y / 0.35) + (255,)
        dx, dy = (x - 0.5) / 0.38, (y - 0.6) / 0.38
        d = math.hypot(dx, dy)
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.86:
            return mix((250, 220, 120), (170, 120, 40), (dy + 1) / 2) + (255,)
        if emblem(kind, dx, dy):
            return (255, 250, 235, 255)
        light = 1.15 - 0.4 * (dy + 1) / 2
        return (colour[0] * light, colour[1] * light, colour[2] * light, 255)

    return pixel


def lock(x, y):
    dx, dy = (x - 0.5) / 0.42, (y - 0.55) / 0.42
    if math.hypot(dx, dy) > 1:
        return (0, 0, 0, 0)
    shackle = 0.22 <= math.hypot(dx, (dy + 0.25) * 1.1) <= 0.38 and dy < -0.2
    body = abs(dx) <= 0.45 and -0.2 <= dy <= 0.5
    hole = math.hypot(dx, dy - 0.1) <= 0.09 or (abs(dx) <= 0.04 and 0.1 <= dy <= 0.32)
    if (shackle or body) and not hole:
        return mix((235, 235, 240), (150, 150, 160), (dy + 1) / 2) + (255,)
    if math.hypot(dx, dy) > 0.9:
        return (70, 70, 80, 255)
    return mix((120, 120, 130), (80, 80, 90), (dy + 1) / 2) + (255,)


def achievement_ids(path=os.path.join("data", "achievements.xml")):
    with open(path, encoding="utf-8") as f:
        return re.findall(r'openfeintid="([^"]+)"', f.read())


def achievement_pictures():
    pictures = {"achievements/lock_achievement.png": (SIZE, SIZE, lock)}
    for index, ident in enumerate(achievement_ids()):
        pictures["achievements/%s.png" % ident] = (SIZE, SIZE, medal(index))
    return pictures


def main():
    import gen_images

    root = os.path.join("data", "resolution")
    for folder, scale in gen_images.FOLDERS.items():
        for name, (w, h, pixel) in achievement_pictures().items():
            gen_images.png(os.path.join(root, folder, name), max(1, round(w * scale)), max(1, round(h * scale)), pixel)
    print("wrote %d achievement pictures into %d folders" % (len(achievement_pictures()), len(gen_images.FOLDERS)))


if __name__ == "__main__":
    main()
