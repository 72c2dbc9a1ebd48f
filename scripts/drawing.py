"""The drawing helpers the picture scripts share (gen_images.py and the gen_*_images.py beside it).

A picture is a function pixel(x, y) -> (r, g, b, a) with x, y in 0..1 of the picture, listed by
its path under a resolution folder with its size in design units; write_pictures writes a list of
them into every resolution folder at the folder's pixel scale. Standard library only."""

import math
import os
import struct
import zlib

# The resolution folders and their pixels per design unit (the large folders fall back to these).
FOLDERS = {"1366x768": 1.0, "1024x768": 1.0, "683x384": 0.5, "512x384": 0.5}


def clamp(v):
    return max(0, min(255, int(round(v))))


def encode_png(w, h, rows, rgb=False):
    """The bytes of a w x h PNG file: rows is the raw image data, each row a 0 (no filter) byte and
    its pixels, 4 bytes each (RGBA), or 3 (RGB) when rgb is true. Compressed at level 9."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 2 if rgb else 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def write_file(path, data):
    """Writes the bytes to path, making its folders."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def png(path, w, h, pixel):
    """Writes a w x h RGBA PNG of pixel(x, y), sampled at the pixels' centres."""
    rows = bytearray()
    for j in range(h):
        rows.append(0)
        for i in range(w):
            r, g, b, a = pixel((i + 0.5) / w, (j + 0.5) / h)
            rows += bytes((clamp(r), clamp(g), clamp(b), clamp(a)))
    write_file(path, encode_png(w, h, rows))


def write_pictures(pictures, what, root=os.path.join("data", "resolution")):
    """pictures: {path: (width, height, pixel)} in design units; what names them in the summary."""
    for folder, scale in FOLDERS.items():
        for name, (w, h, pixel) in pictures.items():
            png(os.path.join(root, folder, name), max(1, round(w * scale)), max(1, round(h * scale)), pixel)
    print("wrote %d %s into %d folders" % (len(pictures), what, len(FOLDERS)))


def mix(a, b, t):
    """Each channel from a towards b by t, unclamped."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def blend(a, b, t):
    """The colour (three channels, whole numbers) from a towards b by t, t held to 0..1."""
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def hue(h, s, v):
    """The colour of hue h (turns), saturation s and value v, channels 0..255."""
    h = (h % 1.0) * 6
    c = v * s
    x = c * (1 - abs(h % 2 - 1))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h) % 6]
    m = v - c
    return ((r + m) * 255, (g + m) * 255, (b + m) * 255)


def lock(metal, rim, inside):
    """A padlock on a round badge: metal, inside: (top, bottom) colours; rim: the badge's edge."""

    def pixel(x, y):
        dx, dy = (x - 0.5) / 0.42, (y - 0.55) / 0.42
        if math.hypot(dx, dy) > 1:
            return (0, 0, 0, 0)
        shackle = 0.22 <= math.hypot(dx, (dy + 0.25) * 1.1) <= 0.38 and dy < -0.2
        body = abs(dx) <= 0.45 and -0.2 <= dy <= 0.5
        hole = math.hypot(dx, dy - 0.1) <= 0.09 or (abs(dx) <= 0.04 and 0.1 <= dy <= 0.32)
        if (shackle or body) and not hole:
            return blend(metal[0], metal[1], (dy + 1) / 2) + (255,)
        if math.hypot(dx, dy) > 0.9:
            return rim + (255,)
        return blend(inside[0], inside[1], (dy + 1) / 2) + (255,)

    return pixel
