#!/usr/bin/python3
"""Writes the splash screen's pictures into data/resolution/: the full-screen evening sky with the
ringed planet and the game's name ("splash/zibble_splash.png", as large as the design size of the
folder's aspect: 1366x768 landscape, 1024x768 portrait, at each folder's pixel scale), and the
loading line the splash layout lays over it ("splash/progress_track.png", the groove, and
"splash/progress.png", the light that fills it). All are drawn as SVG and rendered by
rsvg-convert at each folder's own size (scripts/vector.py), in the interface's palette.

Run from the repository root: scripts/gen_splash.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import vector  # noqa: E402
from drawing import LANDSCAPE_FOLDERS, PORTRAIT_FOLDERS  # noqa: E402

NAME = "splash/zibble_splash.png"
TITLE = "Zibble Sky"
TRACK, LIGHT = "splash/progress_track.png", "splash/progress.png"
BAR_W, BAR_H = 520, 14  # the loading line, design units (the splash layouts place it)


def stars(w, h, count=90):
    """Small stars over the upper sky, the same for every scale (a fixed linear congruence)."""
    out, seed = [], 7
    for _ in range(count):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        x = seed % 10000 / 10000 * w
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        y = (seed % 10000 / 10000) ** 1.6 * h * 0.55
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        r = 0.6 + seed % 100 / 100 * 1.4
        out.append('<circle cx="%.1f" cy="%.1f" r="%.2f" fill="#fff8e0" fill-opacity="%.2f"/>'
                   % (x, y, r, 0.35 + (seed >> 8) % 60 / 100))
    return "".join(out)


def splash_svg(w, h):
    cx, cy, r = w / 2, h * 0.40, h * 0.2
    defs = (
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0c1030"/>'
        '<stop offset="0.45" stop-color="#2a2f6e"/><stop offset="0.8" stop-color="#a0507a"/>'
        '<stop offset="1" stop-color="#f29a52"/></linearGradient>'
        '<radialGradient id="planet" cx="0.36" cy="0.3" r="0.8"><stop offset="0" stop-color="#c8f0b4"/>'
        '<stop offset="0.35" stop-color="#78c86e"/><stop offset="0.75" stop-color="#2e7a52"/>'
        '<stop offset="1" stop-color="#123040"/></radialGradient>'
        '<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5"><stop offset="0.55" stop-color="#a0dcff" '
        'stop-opacity="0.45"/><stop offset="1" stop-color="#a0dcff" stop-opacity="0"/></radialGradient>'
        '<radialGradient id="rim" cx="0.5" cy="0.5" r="0.5"><stop offset="0.82" stop-color="#ffffff" '
        'stop-opacity="0"/><stop offset="0.97" stop-color="#d8f4ff" stop-opacity="0.55"/>'
        '<stop offset="1" stop-color="#d8f4ff" stop-opacity="0"/></radialGradient>'
        '<linearGradient id="ring" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#b08850"/>'
        '<stop offset="0.5" stop-color="#ffebb4"/><stop offset="1" stop-color="#b08850"/></linearGradient>'
        '<linearGradient id="title" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6c8"/>'
        '<stop offset="0.55" stop-color="#ffd46a"/><stop offset="1" stop-color="#f09a30"/></linearGradient>'
        '<filter id="glow" x="-20%%" y="-40%%" width="140%%" height="180%%"><feGaussianBlur stdDeviation="%.1f"/>'
        '</filter>'
        '<clipPath id="back"><rect x="0" y="0" width="%g" height="%g"/></clipPath>'
        '<clipPath id="front"><rect x="0" y="%g" width="%g" height="%g"/></clipPath>'
        % (h * 0.012, w, cy, cy, w, h - cy))
    ring = ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="url(#ring)" stroke-width="%g" '
            'stroke-opacity="0.9"/>' % (cx, cy, r * 1.85, r * 0.42, r * 0.16))
    ring_shadow = ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" stroke="#000000" stroke-width="%g" '
                   'stroke-opacity="0.25"/>' % (cx, cy + r * 0.05, r * 1.85, r * 0.42, r * 0.05))
    title_size = h * 0.12
    ty = h * 0.78
    title = ('<text x="%g" y="%g" font-family="DejaVu Sans" font-weight="bold" font-size="%g" '
             'text-anchor="middle" letter-spacing="%g"' % (cx, ty, title_size, title_size * 0.03))
    body = (
        '<rect width="%g" height="%g" fill="url(#sky)"/>' % (w, h) + stars(w, h)
        + '<circle cx="%g" cy="%g" r="%g" fill="url(#halo)"/>' % (cx, cy, r * 1.45)
        + '<g clip-path="url(#back)">%s</g>' % ring
        + '<circle cx="%g" cy="%g" r="%g" fill="url(#planet)"/>' % (cx, cy, r)
        # soft cloud bands across the planet, inside its disc
        + '<clipPath id="disc"><circle cx="%g" cy="%g" r="%g"/></clipPath>' % (cx, cy, r)
        + '<g clip-path="url(#disc)">%s</g>' % "".join(
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" fill-opacity="%g"/>'
            % (cx + dx * r, cy + dy * r, r * 1.2, r * ry, colour, alpha)
            for dx, dy, ry, colour, alpha in ((-0.1, -0.45, 0.08, "#e8ffd0", 0.25), (0.05, -0.05, 0.12, "#2e7a52", 0.3),
                                              (-0.05, 0.38, 0.09, "#ffffff", 0.18), (0.1, 0.62, 0.06, "#123040", 0.3)))
        + '<circle cx="%g" cy="%g" r="%g" fill="url(#rim)"/>' % (cx, cy, r)
        + '<g clip-path="url(#front)">%s%s</g>' % (ring_shadow, ring)
        + '%s fill="#ffb050" fill-opacity="0.6" filter="url(#glow)">%s</text>' % (title, TITLE)
        + '%s fill="#2a1a3a" fill-opacity="0.55" transform="translate(%g %g)">%s</text>'
        % (title, title_size * 0.03, title_size * 0.05, TITLE)
        + '%s fill="url(#title)" stroke="#5a2a10" stroke-width="%g">%s</text>' % (title, title_size * 0.025, TITLE))
    return vector.document(body, w, h, defs=defs)


def track_svg():
    h = BAR_H
    return vector.document('<rect x="0.5" y="0.5" width="%g" height="%g" rx="%g" fill="#0c1030" fill-opacity="0.55" '
                           'stroke="#fff0c8" stroke-opacity="0.6" stroke-width="1"/>'
                           % (BAR_W - 1, h - 1, (h - 1) / 2), BAR_W, h)


def light_svg():
    h = BAR_H
    defs = ('<linearGradient id="l" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6c8"/>'
            '<stop offset="0.5" stop-color="#ffd46a"/><stop offset="1" stop-color="#f09a30"/></linearGradient>')
    return vector.document('<rect x="2" y="2" width="%g" height="%g" rx="%g" fill="url(#l)"/>'
                           % (BAR_W - 4, h - 4, (h - 4) / 2), BAR_W, h, defs=defs)


def save(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)


def main():
    vector.require()
    root = os.path.join("data", "resolution")
    count = 0
    for folders, (w, h) in ((LANDSCAPE_FOLDERS, (1366, 768)), (PORTRAIT_FOLDERS, (1024, 768))):
        for folder, scale in folders.items():
            base = os.path.join(root, folder)
            # an opaque picture: three channels are enough
            save(vector.render(splash_svg(w, h), round(w * scale), round(h * scale)).convert("RGB"),
                 os.path.join(base, NAME))
            save(vector.render(track_svg(), round(BAR_W * scale), round(BAR_H * scale)), os.path.join(base, TRACK))
            save(vector.render(light_svg(), round(BAR_W * scale), round(BAR_H * scale)), os.path.join(base, LIGHT))
            count += 1
    print("wrote the splash pictures into %d folders" % count)


if __name__ == "__main__":
    main()
