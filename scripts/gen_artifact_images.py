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
from drawing import LIGHT, PALETTE, blend, halo, hue, lit_sphere, lock, mix, over, smooth, write_pictures  # noqa: E402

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
    """A medallion: a bevelled rim, a lit face and the emblem raised on it (lit from the upper left,
    shadowed below right); a crafted one glows in the interface's warm light, a closed one is
    grey with the emblem sunk in as a dim silhouette."""
    colour = hue(index * 0.17 + 0.08, 0.65, 0.95)
    kind = index % 6
    e = 0.035  # the emboss's offset, in emblem units

    def pixel(x, y):
        dx, dy = (x - 0.5) / 0.46, (y - 0.5) / 0.46
        d = math.hypot(dx, dy)
        glow = halo(d, 0.86, 1.08, 0.8) if crafted else 0.0
        out = PALETTE["warm"] + (255 * glow,) if glow else (0, 0, 0, 0)
        if d > 0.88:
            return out
        edge = min(1.0, (0.88 - d) * 120)
        if d > 0.76:
            # the rim: a bevel, bright where it faces the light
            facing = -(dx * LIGHT[0] + dy * LIGHT[1]) / max(d, 1e-6)
            t = (d - 0.76) / 0.12
            bevel = (1 - 2 * t) * facing
            metal = (PALETTE["gold"] if crafted else (150, 150, 170))
            base = tuple(min(255.0, c * (0.8 + 0.45 * bevel)) for c in metal)
            return over(base + (255 * edge,), out)
        ux, uy = dx / 0.76, dy / 0.76
        if crafted:
            base = lit_sphere(blend(PALETTE["cream"], (240, 190, 90), d), ux * 0.6, uy * 0.6, ambient=0.55,
                              rim_strength=0.2)
        else:
            # frosted glass, unlit: a closed artifact does not shine yet, what lies under it shows through
            base = blend((170, 170, 190), (110, 110, 130), d)
        sx, sy = dx / 0.74, dy / 0.74  # the emblem fills the face, inside the rim
        inside = shape(kind, sx, sy)
        lit_edge = inside and not shape(kind, sx - e, sy - e)
        dark_edge = inside and not shape(kind, sx + e, sy + e)
        if inside:
            if crafted:
                light = 1.15 - 0.45 * (sy + 1) / 2
                base = tuple(min(255, c * light) for c in colour)
                if lit_edge:
                    base = mix(base, (255, 255, 255), 0.55)
                elif dark_edge:
                    base = tuple(c * 0.6 for c in base)
            else:
                base = (70, 66, 88)
                if dark_edge:
                    base = (150, 150, 170)  # sunk in: the light catches its lower edge
        elif crafted and shape(kind, sx - 2 * e, sy - 2 * e):
            base = tuple(c * 0.72 for c in base)  # the emblem's shadow on the face
        elif not crafted:
            return over(tuple(base) + (200,), out)
        return over(tuple(base) + (255,), out)

    return smooth(pixel, 2)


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
