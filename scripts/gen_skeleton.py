#!/usr/bin/env python3
"""Writes the game's skeletal animations: the atlas page picture and atlas text in every resolution
folder (data/resolution/<W>x<H>/skeletons/), and the skeleton data once (data/skeletons/).

The mascot "zibble" is a small sky creature: a round body on a root bone, a head with an eye that
blinks, two wings that flap and a glow drawn additively behind it. Sizes are design units (the
1024x768 folder's pixels); each folder's page is drawn at its own scale (height / 768), so every
folder's atlas names the same regions. Run from the repository root; commit what it writes.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import encode_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
DESIGN_HEIGHT = 768
PAD = 2

# name: (design width, design height, painter)
def ellipse(fill, edge=None, edge_width=0.08):
    def paint(u, v):
        d = (u * 2 - 1) ** 2 + (v * 2 - 1) ** 2
        if d > 1:
            return (0, 0, 0, 0)
        if edge and d > (1 - edge_width) ** 2:
            return edge
        shade = 1.0 - 0.25 * v
        return (int(fill[0] * shade), int(fill[1] * shade), int(fill[2] * shade), fill[3])
    return paint


def eye(closed):
    def paint(u, v):
        d = (u * 2 - 1) ** 2 + (v * 2 - 1) ** 2
        if d > 1:
            return (0, 0, 0, 0)
        if closed:
            return (30, 20, 60, 255) if abs(v - 0.5) < 0.12 else (250, 210, 90, 255)
        if (u - 0.55) ** 2 + (v - 0.5) ** 2 < 0.06:
            return (20, 20, 40, 255)
        return (255, 255, 255, 255)
    return paint


def glow(u, v):
    d = math.sqrt((u * 2 - 1) ** 2 + (v * 2 - 1) ** 2)
    if d > 1:
        return (0, 0, 0, 0)
    a = int(255 * (1 - d) ** 1.5)
    return (255, 230, 150, a)


REGIONS = [
    ("glow", 220, 220, glow),
    ("body", 120, 100, ellipse((150, 90, 220, 255), (70, 30, 120, 255))),
    ("head", 80, 76, ellipse((250, 210, 90, 255), (160, 110, 30, 255))),
    ("wing", 110, 44, ellipse((120, 220, 250, 255), (40, 110, 170, 255), 0.12)),
    ("eye", 26, 26, eye(False)),
    ("eye_closed", 26, 26, eye(True)),
]


def png(width, height, rows):
    return encode_png(width, height, b"".join(b"\x00" + bytes(row) for row in rows))


def write_page(folder, scale):
    """One shelf-packed page; returns the atlas text."""
    placed = []
    x = y = PAD
    shelf = 0
    page_width = int(math.ceil(240 * scale)) + 2 * PAD
    page_width = max(page_width, 64)
    for name, w, h, painter in REGIONS:
        pw, ph = max(1, round(w * scale)), max(1, round(h * scale))
        if x + pw + PAD > page_width:
            x, y, shelf = PAD, y + shelf + PAD, 0
        placed.append((name, x, y, pw, ph, painter))
        x += pw + PAD
        shelf = max(shelf, ph)
    page_height = y + shelf + PAD
    pixels = [[0] * (page_width * 4) for _ in range(page_height)]
    for name, rx, ry, pw, ph, painter in placed:
        for j in range(ph):
            row = pixels[ry + j]
            for i in range(pw):
                r, g, b, a = painter((i + 0.5) / pw, (j + 0.5) / ph)
                row[(rx + i) * 4:(rx + i) * 4 + 4] = [r, g, b, a]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "zibble.png"), "wb") as f:
        f.write(png(page_width, page_height, pixels))
    lines = ["", "zibble.png", "size: %d, %d" % (page_width, page_height), "format: RGBA8888",
             "filter: Linear, Linear", "repeat: none"]
    for name, rx, ry, pw, ph, _ in placed:
        lines += [name, "  rotate: false", "  xy: %d, %d" % (rx, ry), "  size: %d, %d" % (pw, ph),
                  "  orig: %d, %d" % (pw, ph), "  offset: 0, 0", "  index: -1"]
    with open(os.path.join(folder, "zibble.atlas"), "w") as f:
        f.write("\n".join(lines) + "\n")


def skeleton():
    size = {name: (w, h) for name, w, h, _ in REGIONS}

    def region(name, **place):
        w, h = size[name]
        entry = {"width": w, "height": h}
        entry.update(place)
        return entry

    def keys(values, curve=None):
        frames = []
        for time, value in values:
            frame = {"time": time}
            frame.update(value)
            if curve is not None and time != values[-1][0]:
                frame["curve"] = curve
            frames.append(frame)
        return frames

    ease = [0.45, 0, 0.55, 1]
    return {
        "skeleton": {"width": 240, "height": 240},
        "bones": [
            {"name": "root"},
            {"name": "body", "parent": "root", "y": 10},
            {"name": "head", "parent": "body", "y": 62},
            {"name": "eye", "parent": "head", "x": 12, "y": 4},
            {"name": "wing_left", "parent": "body", "x": -40, "y": 20, "rotation": 160},
            {"name": "wing_right", "parent": "body", "x": 40, "y": 20, "rotation": 20},
        ],
        "slots": [
            {"name": "glow", "bone": "body", "attachment": "glow", "color": "ffffffb0", "blend": "additive"},
            {"name": "wing_left", "bone": "wing_left", "attachment": "wing"},
            {"name": "wing_right", "bone": "wing_right", "attachment": "wing"},
            {"name": "body", "bone": "body", "attachment": "body"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "eye", "bone": "eye", "attachment": "eye"},
        ],
        "skins": {"default": {
            "glow": {"glow": region("glow", y=20)},
            "wing_left": {"wing": region("wing", x=48)},
            "wing_right": {"wing": region("wing", x=48)},
            "body": {"body": region("body")},
            "head": {"head": region("head")},
            "eye": {"eye": region("eye"), "eye_closed": region("eye_closed")},
        }},
        "events": {"zibble_flap": {"string": "down"}},
        "animations": {
            "idle": {
                "bones": {
                    "body": {"translate": keys([(0, {"x": 0, "y": 0}), (1, {"x": 0, "y": 12}), (2, {"x": 0, "y": 0})], ease)},
                    "head": {"rotate": keys([(0, {"angle": -6}), (1, {"angle": 6}), (2, {"angle": -6})], ease)},
                    "wing_left": {"rotate": keys([(0, {"angle": 0}), (1, {"angle": -25}), (2, {"angle": 0})], ease)},
                    "wing_right": {"rotate": keys([(0, {"angle": 0}), (1, {"angle": 25}), (2, {"angle": 0})], ease)},
                },
                "slots": {
                    "eye": {"attachment": keys([(0, {"name": "eye"}), (1.7, {"name": "eye_closed"}), (1.85, {"name": "eye"})])},
                    "glow": {"color": keys([(0, {"color": "ffffffb0"}), (1, {"color": "ffd080ff"}), (2, {"color": "ffffffb0"})])},
                },
            },
            "flap": {
                "bones": {
                    "wing_left": {"rotate": keys([(0, {"angle": 0}), (0.2, {"angle": 60}), (0.4, {"angle": 0})])},
                    "wing_right": {"rotate": keys([(0, {"angle": 0}), (0.2, {"angle": -60}), (0.4, {"angle": 0})])},
                    "body": {"scale": keys([(0, {"x": 1, "y": 1}), (0.2, {"x": 1.05, "y": 0.95}), (0.4, {"x": 1, "y": 1})])},
                },
                "events": [{"time": 0.2, "name": "zibble_flap"}],
            },
            "wave": {
                "bones": {
                    "wing_right": {"rotate": keys([(0, {"angle": 0}), (0.5, {"angle": 70}), (1, {"angle": 0})], "stepped")},
                },
            },
        },
    }


def main():
    resolutions = os.path.join(ROOT, "resolution")
    for name in sorted(os.listdir(resolutions)):
        folder = os.path.join(resolutions, name)
        if not os.path.isdir(folder) or "x" not in name:
            continue
        height = int(name.split("x")[1])
        write_page(os.path.join(folder, "skeletons"), height / DESIGN_HEIGHT)
    os.makedirs(os.path.join(ROOT, "skeletons"), exist_ok=True)
    with open(os.path.join(ROOT, "skeletons", "zibble.json"), "w") as f:
        json.dump(skeleton(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
