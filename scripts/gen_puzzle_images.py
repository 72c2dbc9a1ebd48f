#!/usr/bin/python3
"""Writes the puzzles' pictures into data/resolution/: the win picture of every puzzle
("icons/<target>.png": the target element's own picture on a golden burst), the round buttons of
the puzzle screens ("puzzle/undo.png", "puzzle/undo_down.png", "puzzle/undo_off.png",
"puzzle/goal.png", "puzzle/goal_down.png") and the swirl behind an undo ("puzzle/undo_swirl.png"),
at each resolution folder's own pixel size. The element pictures come from scripts/gen_icons.py
(OpenMoji through scripts/vector.py), so a puzzle added to scripts/gen_content.py gets its picture.
Needs Debian's python3-pil and librsvg2-bin, hence the system Python.

Run from the repository root: scripts/gen_puzzle_images.py [output data folder, default data]"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import gen_content  # noqa: E402
import gen_icons  # noqa: E402
import vector  # noqa: E402

WIN = 160     # the win picture, design units square
BUTTON = 64   # a round button
SWIRL = 320   # the swirl behind an undo
SUPER = 4     # drawn this many times larger, then scaled down: smooth edges


def burst(px):
    """A golden disc with soft rays, transparent at the corners."""
    big = px * SUPER
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    c = big / 2
    for i in range(16):
        a0 = i * 2 * math.pi / 16
        a1 = a0 + math.pi / 16
        r = c * 0.98
        draw.polygon([(c, c), (c + math.cos(a0) * r, c + math.sin(a0) * r), (c + math.cos(a1) * r, c + math.sin(a1) * r)],
                     fill=(255, 214, 110, 110))
    rays = image.filter(ImageFilter.GaussianBlur(big / 80))
    disc = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(disc)
    steps = 24
    for k in range(steps):
        t = k / steps
        r = c * (0.72 - 0.72 * t)
        colour = (255, int(200 + 45 * t), int(110 + 110 * t), 255)
        d.ellipse([c - r, c - r, c + r, c + r], fill=colour)
    out = Image.alpha_composite(rays, disc)
    d = ImageDraw.Draw(out)
    r = c * 0.72
    d.ellipse([c - r, c - r, c + r, c + r], outline=(255, 245, 200, 255), width=max(1, big // 60))
    return out.resize((px, px), Image.LANCZOS)


def win_picture(name, colour, px):
    out = burst(px)
    inner = round(px * 0.62)
    picture = vector.render(gen_icons.element_svg(name, colour), inner, inner)
    out.alpha_composite(picture, ((px - inner) // 2, (px - inner) // 2))
    return out


def round_button(px, top, bottom, symbol, dim=False):
    big = px * SUPER
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    margin = big * 0.04
    for k in range(32):
        t = k / 31
        colour = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
        y0 = margin + (big - 2 * margin) * t
        draw.pieslice([margin, margin, big - margin, big - margin], 0, 360, fill=None)
        draw.chord([margin, margin, big - margin, big - margin], 0, 360, fill=None)
        draw.rectangle([0, y0, big, y0 + big / 31 + 1], fill=colour)
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).ellipse([margin, margin, big - margin, big - margin], fill=255)
    disc = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    disc.paste(image, (0, 0), mask)
    draw = ImageDraw.Draw(disc)
    draw.ellipse([margin, margin, big - margin, big - margin], outline=(255, 255, 255, 200), width=big // 28)
    ink = (150, 150, 160, 255) if dim else (255, 255, 255, 255)
    symbol(draw, big, ink)
    return disc.resize((px, px), Image.LANCZOS)


def undo_symbol(draw, big, ink):
    """A curved arrow turning back to the left."""
    c = big / 2
    r = big * 0.22
    width = max(2, big // 11)
    draw.arc([c - r, c - r * 0.9, c + r, c + r * 1.1], 200, 80, fill=ink, width=width)
    # the arrow head at the arc's start (200 degrees), pointing up and left
    a = math.radians(200)
    tip = (c + math.cos(a) * r - big * 0.02, c + math.sin(a) * r * 1.0 + big * 0.1)
    draw.polygon([(tip[0] - big * 0.12, tip[1] - big * 0.02), (tip[0] + big * 0.08, tip[1] - big * 0.14),
                  (tip[0] + big * 0.06, tip[1] + big * 0.1)], fill=ink)


def goal_symbol(draw, big, ink):
    """A target: two rings and a centre."""
    c = big / 2
    width = max(2, big // 16)
    for r in (big * 0.26, big * 0.15):
        draw.ellipse([c - r, c - r, c + r, c + r], outline=ink, width=width)
    r = big * 0.05
    draw.ellipse([c - r, c - r, c + r, c + r], fill=ink)


def swirl(px):
    """Faint arms turning into the centre."""
    big = px * 2
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    c = big / 2
    for arm in range(3):
        points = []
        for k in range(120):
            t = k / 119
            a = arm * 2 * math.pi / 3 + t * 2.2 * math.pi
            r = c * 0.95 * (1 - t)
            points.append((c + math.cos(a) * r, c + math.sin(a) * r))
        for k in range(len(points) - 1):
            alpha = int(40 + 150 * (k / len(points)))
            draw.line([points[k], points[k + 1]], fill=(170, 200, 255, alpha), width=max(2, big // 60))
    image = image.filter(ImageFilter.GaussianBlur(big / 200))
    return image.resize((px, px), Image.LANCZOS)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "data"
    vector.require()
    elements = gen_content.parse_elements()
    colours = gen_icons.group_colours()
    targets = sorted({p["target"] for p in gen_content.PUZZLES})
    for folder, scale in gen_icons.FOLDERS.items():
        base = os.path.join(root, "resolution", folder)
        for name in targets:
            picture = win_picture(name, colours[elements[name]["group"]], round(WIN * scale))
            gen_icons.save(picture, os.path.join(base, "icons", name.lower() + ".png"))
        bpx = round(BUTTON * scale)
        buttons = {
            "undo.png": round_button(bpx, (90, 150, 240), (40, 70, 170), undo_symbol),
            "undo_down.png": round_button(bpx, (60, 110, 200), (30, 50, 130), undo_symbol),
            "undo_off.png": round_button(bpx, (90, 96, 112), (56, 60, 72), undo_symbol, dim=True),
            "goal.png": round_button(bpx, (250, 200, 90), (200, 120, 40), goal_symbol),
            "goal_down.png": round_button(bpx, (220, 170, 70), (160, 90, 30), goal_symbol),
        }
        for file, image in buttons.items():
            gen_icons.save(image, os.path.join(base, "puzzle", file))
        gen_icons.save(swirl(round(SWIRL * scale)), os.path.join(base, "puzzle", "undo_swirl.png"))
    print("wrote %d win pictures and the puzzle buttons into %d folders" % (len(targets), len(gen_icons.FOLDERS)))


if __name__ == "__main__":
    main()
