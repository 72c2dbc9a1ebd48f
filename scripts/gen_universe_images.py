#!/usr/bin/env python3
"""The pictures of the cross-promotion (data/aspect/*/universe/universe.json) and of the featured
banners (data/featured/feature.xml), all under universe/: for the two invented games of the maker
(Zibble Mill, a windmill valley; Zibble Fiend, a little horned fiend) a banner, two logos, an icon
and three screenshots each; the store buttons; the platform icons in a small (pl_*) and a large
form (plb_*); and the two featured banners of the main menu.

Run from the repository root: scripts/gen_universe_images.py (writes only these pictures)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import blend, smooth, write_pictures  # noqa: E402

WHITE = (255, 255, 255)


def rounded(x, y, w, h, r):
    """Inside a w x h box (0..1 scaled by w and h) with corners of radius r, in the same units."""
    px, py = x * w, y * h
    cx = min(max(px, r), w - r)
    cy = min(max(py, r), h - r)
    return math.hypot(px - cx, py - cy) <= r


def panel(top, bottom, w, h, r=12, rim=(255, 215, 120), inner=None):
    """A rounded panel shaded from top to bottom with a light rim; inner(x, y) may paint over it."""
    def pixel(x, y):
        if not rounded(x, y, w, h, r):
            return (0, 0, 0, 0)
        if not rounded((x * w - 3) / (w - 6), (y * h - 3) / (h - 6), w - 6, h - 6, max(1, r - 3)):
            return rim + (255,)
        c = blend(top, bottom, y)
        if inner:
            got = inner(x, y)
            if got:
                c = got
        return c + (255,)
    return smooth(pixel)


# --- motifs: functions (x, y) -> colour or None, x and y in 0..1 of the picture ---

def windmill(cx, cy, size, turn=0.0, aspect=1.0):
    def motif(x, y):
        u, v = (x - cx) * aspect / size, (y - cy) / size
        if abs(u) <= 0.16 - 0.1 * (v - 0.1) and 0.1 <= v <= 1.0:
            return (236, 226, 206)  # the tower
        r = math.hypot(u, v)
        a = (math.atan2(v, u) + turn) % (math.pi / 2)
        if r <= 0.75 and abs(a - math.pi / 4) <= 0.18 + 0.04 / max(r, 0.05):
            return (150, 90, 50) if r > 0.1 else (90, 60, 40)
        return None
    return motif


def fiend(cx, cy, size, aspect=1.0):
    def motif(x, y):
        u, v = (x - cx) * aspect / size, (y - cy) / size
        horn = any(abs(u - s * (0.45 + 0.25 * (-v - 0.3))) <= 0.12 * (1 + v) and -0.95 <= v <= -0.3 for s in (-1, 1))
        if horn:
            return (250, 235, 200)
        d = math.hypot(u, v * 1.1)
        if d <= 0.62:
            if any(math.hypot(u - s * 0.22, v + 0.1) <= 0.11 for s in (-1, 1)):
                return (255, 240, 90)
            if abs(v - 0.3 + 0.6 * u * u) <= 0.05 and abs(u) <= 0.3:  # the grin
                return (60, 10, 40)
            return blend((230, 80, 120), (150, 30, 90), d / 0.62)
        return None
    return motif


def hills(base, light):
    def motif(x, y):
        h = 0.72 + 0.06 * math.sin(x * 9.0) + 0.04 * math.sin(x * 23.0 + 1)
        if y >= h:
            return blend(light, base, (y - h) * 3)
        return None
    return motif


def stars(seed):
    places = [((math.sin(i * 12.9898 + seed) * 43758.5453) % 1.0, (math.sin(i * 78.233 + seed) * 12345.678) % 0.6)
              for i in range(18)]

    def motif(x, y):
        for sx, sy in places:
            if math.hypot((x - sx) * 3, y - sy) <= 0.012:
                return (255, 250, 220)
        return None
    return motif


def layered(*motifs):
    def motif(x, y):
        for m in motifs:
            got = m(x, y)
            if got:
                return got
        return None
    return motif


def sky(top, bottom, *motifs):
    inner = layered(*motifs)

    def pixel(x, y):
        got = inner(x, y)
        return (got or blend(top, bottom, y)) + (255,)
    return smooth(pixel)


MILL_SKY = ((120, 190, 250), (255, 230, 170))
FIEND_SKY = ((40, 20, 70), (160, 60, 120))


def mill_scene(shift, turn, w, h):
    return sky(*MILL_SKY, windmill(0.3 + shift, 0.42, 0.3, turn, w / h), windmill(0.75 - shift, 0.5, 0.18, turn + 0.4, w / h),
               hills((60, 140, 60), (140, 210, 100)))


def fiend_scene(shift, w, h):
    return sky(*FIEND_SKY, stars(shift * 10), fiend(0.5 + shift, 0.5, 0.32, w / h),
               hills((50, 20, 50), (110, 50, 110)))


def logo(colour, motif_of):
    """A wide badge: a round emblem on the left and a band of light to the right."""
    w, h = 280, 80

    def inner(x, y):
        got = motif_of(x, y)
        if got:
            return got
        if 0.34 <= x <= 0.94 and abs(y - 0.5) <= 0.08:
            return blend(WHITE, colour, abs(y - 0.5) / 0.08)
        return None
    return (w, h, panel(blend(colour, WHITE, 0.3), colour, w, h, 16, inner=inner))


def button(top, bottom, glyph, w, h, at=0.5):
    """A store button with its glyph centred at the fraction at of its width (the big one keeps
    its right part for the caption the layout sets over it)."""
    def inner(x, y):
        return WHITE if glyph((x - at) * w / h, y - 0.5) else None
    return (w, h, panel(top, bottom, w, h, min(14, h / 2 - 1), inner=inner))


def g_arrow(u, v):
    # a download arrow: a shaft and a head, then a tray
    return (abs(u) <= 0.06 and -0.32 <= v <= 0.05) or (v >= 0.0 and v <= 0.2 and abs(u) <= 0.2 - v) or \
        (abs(v - 0.3) <= 0.04 and abs(u) <= 0.3)


def g_globe(u, v):
    r = math.hypot(u, v)
    return 0.28 <= r <= 0.34 or (r <= 0.34 and (abs(u) <= 0.03 or abs(v) <= 0.03 or abs(math.hypot(u * 2.2, v) - 0.33) <= 0.03))


PLATFORMS = {
    # name: (colour, glyph)
    "windows": ((60, 130, 220), lambda u, v: abs(u) <= 0.32 and abs(v) <= 0.32 and abs(u) >= 0.03 and abs(v) >= 0.03),
    "mac": ((150, 150, 160), lambda u, v: math.hypot(u, v + 0.04) <= 0.3 and not math.hypot(u - 0.28, v + 0.04) <= 0.12
            or math.hypot(u - 0.06, v + 0.38) <= 0.08),
    "linux": ((240, 180, 40), lambda u, v: math.hypot(u, (v - 0.08) * 0.8) <= 0.3 and not
              (math.hypot(u, v - 0.12) <= 0.18) or any(math.hypot(u - s * 0.1, v + 0.12) <= 0.05 for s in (-1, 1))),
    "steam": ((40, 60, 90), lambda u, v: 0.18 <= math.hypot(u - 0.12, v + 0.08) <= 0.26 or math.hypot(u + 0.2, v - 0.16) <= 0.1
              or abs((u + 0.2) - (v - 0.16) * -1.3) <= 0.05 and -0.2 <= u <= 0.1),
    "itch": ((250, 90, 90), lambda u, v: abs(v + 0.12) <= 0.08 and abs(u) <= 0.34 or abs(v - 0.1) <= 0.2 and abs(u) <= 0.28
             and not (abs(u) <= 0.06 and v >= 0.1)),
    "web": ((60, 170, 130), g_globe),
}


def platform_icon(colour, glyph, size):
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d > 0.48:
            return (0, 0, 0, 0)
        if d > 0.43:
            return (255, 215, 120, 255)
        if glyph(x - 0.5, y - 0.5):
            return WHITE + (255,)
        return blend(blend(colour, WHITE, 0.25), colour, y) + (255,)
    return (size, size, smooth(pixel))


def featured(scene, title_colour):
    """A featured banner: the game's scene in a gold frame with a ribbon along the foot."""
    w, h = 360, 120

    def pixel(x, y):
        if not rounded(x, y, w, h, 14):
            return (0, 0, 0, 0)
        if not rounded((x * w - 4) / (w - 8), (y * h - 4) / (h - 8), w - 8, h - 8, 10):
            return (255, 210, 100, 255)
        if y >= 0.78:
            return blend(title_colour, (20, 20, 30), (y - 0.78) * 3) + (255,)
        return scene(x, y)
    return (w, h, smooth(pixel))


def universe_pictures():
    p = {}
    # the banners' scenes made once, not for every sample
    mill_view, fiend_view = mill_scene(0, 0.2, 300, 130), fiend_scene(0, 300, 130)
    p["universe/mill_banner.png"] = (300, 130, panel((0, 0, 0), (0, 0, 0), 300, 130, 14,
                                                     inner=lambda x, y: mill_view(x, y)[:3]))
    p["universe/fiend_banner.png"] = (300, 130, panel((0, 0, 0), (0, 0, 0), 300, 130, 14,
                                                      inner=lambda x, y: fiend_view(x, y)[:3]))
    p["universe/mill_logo.png"] = logo((70, 150, 70), windmill(0.16, 0.42, 0.4, 0.3, 280 / 80))
    p["universe/mill_logo2.png"] = logo((200, 140, 60), windmill(0.16, 0.42, 0.4, 0.9, 280 / 80))
    p["universe/fiend_logo.png"] = logo((150, 40, 110), fiend(0.16, 0.55, 0.4, 280 / 80))
    p["universe/fiend_logo2.png"] = logo((80, 40, 140), fiend(0.16, 0.55, 0.4, 280 / 80))
    p["universe/mill_icon.png"] = (96, 96, panel(*MILL_SKY, 96, 96, 18, inner=windmill(0.5, 0.45, 0.42)))
    p["universe/fiend_icon.png"] = (96, 96, panel(*FIEND_SKY, 96, 96, 18, inner=fiend(0.5, 0.55, 0.42)))
    for i in range(3):
        p["universe/mill_shot%d.png" % (i + 1)] = (240, 150, mill_scene(0.1 * (i - 1), 0.5 * i, 240, 150))
        p["universe/fiend_shot%d.png" % (i + 1)] = (240, 150, fiend_scene(0.12 * (i - 1), 240, 150))
    p["universe/btn_get.png"] = button((120, 210, 90), (40, 140, 40), g_arrow, 120, 44)
    p["universe/btn_get_big.png"] = button((120, 210, 90), (40, 140, 40), g_arrow, 200, 64, 0.15)
    p["universe/btn_site.png"] = button((110, 170, 240), (40, 90, 180), g_globe, 120, 44)
    for name, (colour, glyph) in PLATFORMS.items():
        p["universe/pl_%s.png" % name] = platform_icon(colour, glyph, 40)
        p["universe/plb_%s.png" % name] = platform_icon(colour, glyph, 64)
    p["universe/featured_mill.png"] = featured(mill_scene(0, 0.2, 360, 120), (70, 150, 70))
    p["universe/featured_fiend.png"] = featured(fiend_scene(0, 360, 120), (150, 40, 110))
    return p


def main():
    write_pictures(universe_pictures(), "cross-promotion pictures")


if __name__ == "__main__":
    main()
