"""Vector pictures for the art scripts: OpenMoji's colour SVGs (the npm package pinned in
scripts/package.json, CC BY-SA 4.0) and SVG documents of our own, rendered by librsvg's
rsvg-convert (Debian's librsvg2-bin) at the exact pixel size each picture needs, so no picture
is ever enlarged from a smaller bitmap. Rendering is deterministic: the same SVG and size give
the same pixels.

Install what it needs from the repository root: scripts/install-deps.sh, then
npm ci --prefix scripts (gen_all.py does both checks)."""

import os
import re
import subprocess
import sys
from io import BytesIO

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
OPENMOJI = os.path.join(HERE, "node_modules", "openmoji", "color", "svg")
OPENMOJI_UNITS = 72  # the side of every OpenMoji picture's view box

_bbox_cache = {}
_render_cache = {}


def require():
    """Exits with what to install when the renderer or the emoji are missing."""
    if subprocess.run(["sh", "-c", "command -v rsvg-convert"], capture_output=True).returncode != 0:
        sys.exit("art: rsvg-convert is missing; run scripts/install-deps.sh (Debian's librsvg2-bin)")
    if not os.path.isdir(OPENMOJI):
        sys.exit("art: %s is missing; run: npm ci --prefix scripts" % OPENMOJI)


def render(svg, width, height):
    """The SVG text rendered into a width x height RGBA image, stretched to its view box."""
    key = (svg, width, height)
    if key not in _render_cache:
        out = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
                             input=svg.encode("utf-8"), capture_output=True, check=True).stdout
        image = Image.open(BytesIO(out)).convert("RGBA")
        if image.size != (width, height):
            sys.exit("art: rsvg-convert drew %s at %s, not %dx%d" % (svg[:60], image.size, width, height))
        _render_cache[key] = image
    return _render_cache[key].copy()


def emoji_file(text):
    """The OpenMoji SVG of an emoji's text, or None when OpenMoji has none."""
    code = "-".join("%X" % ord(c) for c in text if ord(c) != 0xFE0F)
    for name in (code, code + "-FE0F"):
        path = os.path.join(OPENMOJI, name + ".svg")
        if os.path.exists(path):
            return path
    return None


def emoji_source(text):
    """The emoji's SVG text, or None."""
    path = emoji_file(text) if text else None
    if path is None:
        return None
    with open(path, encoding="utf-8") as f:
        return f.read()


def _bbox(svg):
    """The box (x0, y0, x1, y1) in view-box units that the picture covers."""
    if svg not in _bbox_cache:
        probe = 8  # pixels per unit: fine enough to crop within an eighth of a unit
        side = OPENMOJI_UNITS * probe
        box = render(svg, side, side).getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
        box = box or (0, 0, side, side)
        _bbox_cache[svg] = tuple(v / probe for v in box)
    return _bbox_cache[svg]


def cropped(svg, margin=0.02):
    """The SVG with its view box narrowed to a square around what it covers (margin: of the side)."""
    x0, y0, x1, y1 = _bbox(svg)
    side = max(x1 - x0, y1 - y0) * (1 + 2 * margin)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    box = 'viewBox="%.3f %.3f %.3f %.3f"' % (cx - side / 2, cy - side / 2, side, side)
    return re.sub(r'viewBox="[^"]*"', box, svg, count=1)


def emoji(text, px, margin=0.02):
    """The emoji filling a px square, rendered from its SVG; None when OpenMoji has none."""
    svg = emoji_source(text)
    return render(cropped(svg, margin), px, px) if svg else None


def inner(svg):
    """The SVG's content and view box, to nest it in a document of our own: (view box, body)."""
    view = re.search(r'viewBox="([^"]*)"', svg).group(1)
    body = re.sub(r"^.*?<svg[^>]*>", "", svg, count=1, flags=re.S)
    body = body[:body.rindex("</svg>")]
    return view, body


def nested(svg, x, y, w, h):
    """The picture as a nested <svg> placed at (x, y, w, h) of the outer document's units."""
    view, body = inner(svg)
    return '<svg x="%g" y="%g" width="%g" height="%g" viewBox="%s">%s</svg>' % (x, y, w, h, view, body)


def document(body, width=100, height=100, defs=""):
    """An SVG document of our own around its body, in a width x height view box."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %g %g" width="%g" height="%g">'
            "<defs>%s</defs>%s</svg>" % (width, height, width, height, defs, body))


def hexc(colour):
    """"#rrggbb" of a colour's first three channels."""
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in colour[:3])
