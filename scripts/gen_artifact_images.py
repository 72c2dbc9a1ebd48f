#!/usr/bin/env python3
"""The pictures of the artifacts, drawn like those of gen_images.py (which lists them too): for each
artifact of data/artifacts.xml its crafted picture (a coloured emblem on a glowing disc) and its
closed one (the same emblem as a dim silhouette), the check mark of a crafted artifact, the lock of
one not yet available and the notification icon "artifacts_menu/lock_notif.png".

Run from the repository root: scripts/gen_artifact_images.py (writes only these pictures)."""

import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import blend, hue, lock, write_pictures  # noqa: E402

SIZE = 128  # design units, square


def shape(kind, dx, dy):
    """True inside the emblem; dx, dy in -1..1 around the picture's centre."""
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    if kind == 0:  # whistle: a tube with a round chamber
        return (abs(dy) <= 0.16 and -0.7 <= dx <= 0.2) or math.hypot(dx - 0.3, dy) <= 0.34
    if kind == 1:  # amulet: a drop on a ring
        return 0.5 <= math.hypot(dx, dy + 0.45) <= 0.6 and dy < -0.3 or math.hypot(dx, dy - 0.15) <= 0.45
    if kind == 2:  # star map: a scroll with a star
        star = r <= 0.22 + 0.2 * abs(math.cos(2.5 * a + math.pi / 2))
        return star or (abs(dx) <= 0.72 and abs(dy) <= 0.5 and not (abs(dx) <= 0.62 and abs(dy) <= 0.4))
    if kind == 3:  # twin lens: two rings and a bridge
        return 0.2 <= math.hypot(dx - 0.36, dy) <= 0.32 or 0.2 <= math.hypot(dx + 0.36, dy) <= 0.32 or (
            abs(dx) <= 0.06 and abs(dy) <= 0.05)
    if kind == 4:  # bell
        return (dy >= -0.55 and dy <= 0.45 and abs(dx) <= 0.22 + 0.5 * (dy + 0.55) / 1.0) or math.hypot(dx, dy - 0.55) <= 0.12
    # crown: a band with three points
    band = abs(dx) <= 0.62 and 0.1 <= dy <= 0.42
    points = dy <= 0.1 and dy >= -0.55 and min(abs(dx), abs(dx - 0.5), abs(dx + 0.5)) <= 0.16 * (dy + 0.55) / 0.65
    return band or points


def artifact(index, crafted):
    colour = hue(index * 0.17 + 0.08, 0.65, 0.95)
    kind = index % 6

    def pixel(x, y):
        dx, dy = (x - 0.5) / 0.46, (y - 0.5) / 0.46
        d = math.hypot(dx, dy)
        if d > 1:
            return (0, 0, 0, 0)
        if shape(kind, dx, dy):
            if crafted:
                light = 1.15 - 0.45 * (dy + 1) / 2
                return (min(255, colour[0] * light), min(255, colour[1] * light), min(255, colour[2] * light), 255)
            return (70, 66, 88, 255)
        if crafted:
            return blend((255, 246, 200), (240, 190, 90), d) + (int(255 * (1 - d * 0.4)),)
        return blend((170, 170, 190), (110, 110, 130), d) + (200,)

    return pixel


def check(x, y):
    dx, dy = (x - 0.5) / 0.48, (y - 0.5) / 0.48
    if math.hypot(dx, dy) > 1:
        return (0, 0, 0, 0)
    # a tick from (-0.5, 0) down to (-0.1, 0.4) and up to (0.55, -0.4)
    def near(ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((dx - ax) * vx + (dy - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(dx - ax - t * vx, dy - ay - t * vy) <= 0.13
    if near(-0.5, 0.0, -0.1, 0.4) or near(-0.1, 0.4, 0.55, -0.4):
        return (255, 255, 255, 255)
    return (40, 170, 60, 255) if math.hypot(dx, dy) <= 0.92 else (20, 100, 30, 255)


# gold on violet, for an artifact not yet available
LOCK = lock(((250, 220, 120), (190, 140, 40)), (90, 60, 120), ((150, 110, 190), (100, 70, 140)))


def artifact_ids(path=os.path.join("data", "artifacts.xml")):
    with open(path, encoding="utf-8") as f:
        return re.findall(r'<Artifact id="([^"]+)"', f.read())


def artifact_pictures():
    pictures = {
        "artifacts/check.png": (32, 32, check),
        "artifacts/lock.png": (SIZE, SIZE, LOCK),
        "artifacts_menu/lock_notif.png": (64, 64, LOCK),
    }
    for index, ident in enumerate(artifact_ids()):
        if ident == "artifact_promo":
            continue
        pictures["artifacts/%s.png" % ident] = (SIZE, SIZE, artifact(index, True))
        pictures["artifacts/%s_closed.png" % ident] = (SIZE, SIZE, artifact(index, False))
    return pictures


def main():
    write_pictures(artifact_pictures(), "artifact pictures")


if __name__ == "__main__":
    main()
