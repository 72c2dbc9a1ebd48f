"""The drawing helpers the picture scripts share (gen_images.py and the gen_*_images.py beside it).

A picture is a function pixel(x, y) -> (r, g, b, a) with x, y in 0..1 of the picture, listed by
its path under a resolution folder with its size in design units; write_pictures writes a list of
them into every resolution folder at the folder's pixel scale. Standard library only."""

import contextlib
import fcntl
import math
import multiprocessing
import os
import struct
import zlib

# The resolution folders and their pixels per design unit: every picture stands in each at its own
# size, so none is drawn enlarged from a smaller folder's.
FOLDERS = {"2732x1536": 2.0, "2048x1536": 2.0, "1366x768": 1.0, "1024x768": 1.0, "683x384": 0.5, "512x384": 0.5}
# The folders of each aspect, for pictures as large as their aspect's screen.
LANDSCAPE_FOLDERS = {"2732x1536": 2.0, "1366x768": 1.0, "683x384": 0.5}
PORTRAIT_FOLDERS = {"2048x1536": 2.0, "1024x768": 1.0, "512x384": 0.5}


def clamp(v):
    v = int(round(v))
    return 0 if v < 0 else 255 if v > 255 else v


def encode_png(w, h, rows, rgb=False):
    """The bytes of a w x h PNG file: rows is the raw image data, each row a filter byte and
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


def _row(pixel, j, w, h, n):
    """Row j of the picture: its w pixels, 4 bytes each (RGBA), sampled at the pixels' centres."""
    row = []
    y = (j + 0.5) / h
    for i in range(w):
        if n == 1:
            r, g, b, a = pixel((i + 0.5) / w, y)
        else:
            r, g, b, a = _averaged(pixel, i, j, w, h, n)
        row += (clamp(r), clamp(g), clamp(b), clamp(a))
    return bytes(row)


def _rows(pixel, w, h, j0, j1):
    """Rows j0 up to j1 of the picture as a PNG stores them: each its filter byte, 2 (PNG's "Up"),
    then its difference from the row above, so smooth pictures pack far smaller."""
    n = getattr(pixel, "samples", 1)
    previous = _row(pixel, j0 - 1, w, h, n) if j0 > 0 else bytes(w * 4)
    rows = bytearray()
    for j in range(j0, j1):
        row = _row(pixel, j, w, h, n)
        rows.append(2)
        rows += bytes((c - p) & 255 for c, p in zip(row, previous))
        previous = row
    return rows


def png(path, w, h, pixel):
    """Writes a w x h RGBA PNG of pixel(x, y), sampled at the pixels' centres. No time or other
    varying chunk: the same picture gives the same bytes."""
    write_file(path, encode_png(w, h, _rows(pixel, w, h, 0, h)))


_OFFSETS = {}  # samples a side: where in its pixel each sample lies


def _averaged(pixel, i, j, w, h, n):
    """The n x n samples of one pixel, averaged with their alpha as weight (smooth edges)."""
    tr = tg = tb = ta = 0.0
    offsets = _OFFSETS.get(n) or _OFFSETS.setdefault(n, [(u + 0.5) / n for u in range(n)])
    for dy in offsets:
        y = (j + dy) / h
        for dx in offsets:
            r, g, b, a = pixel((i + dx) / w, y)
            tr += r * a
            tg += g * a
            tb += b * a
            ta += a
    if ta <= 0:
        return (0, 0, 0, 0)
    return (tr / ta, tg / ta, tb / ta, ta / (n * n))


def smooth(pixel, samples=3):
    """The picture sampled samples x samples times a pixel, so its hard edges come out smooth."""
    pixel.samples = samples
    return pixel


# Pixel samples in one band of rows: small enough that the largest picture splits over every worker,
# large enough that sending a band back costs little beside drawing it.
BAND_SAMPLES = 100_000

_pictures = []  # (width, height, pixel) of the running write_all; the forked workers inherit them


def _band(task):
    index, j0, j1 = task
    w, h, pixel = _pictures[index]
    return index, j0, _rows(pixel, w, h, j0, j1)


def workers():
    """The processes a picture script draws on: $ZS_GEN_JOBS, else all processors but one, at most 8."""
    jobs = os.environ.get("ZS_GEN_JOBS", "")
    return max(1, int(jobs)) if jobs.isdigit() else max(1, min(8, (os.cpu_count() or 2) - 1))


@contextlib.contextmanager
def _turn():
    """While gen_all.py runs the scripts side by side, one picture script at a time draws on the
    workers ($ZS_GEN_LOCK, a file every script locks), so they never add up to more processes."""
    lock = os.environ.get("ZS_GEN_LOCK")
    if not lock:
        yield
        return
    with open(lock, "a") as f:
        fcntl.flock(f, fcntl.LOCK_EX)
        try:
            yield
        finally:
            fcntl.flock(f, fcntl.LOCK_UN)


def write_all(jobs):
    """Writes every (path, pixel width, pixel height, pixel function) job, on several processes (the
    pixel functions are closures: the forked workers inherit them). A picture asked at the same size
    in several folders is drawn once; a large one is drawn in bands of rows on several workers."""
    global _pictures
    paths = {}
    for path, w, h, pixel in jobs:
        paths.setdefault((id(pixel), w, h), (w, h, pixel, []))[3].append(path)
    _pictures = [(w, h, pixel) for w, h, pixel, _ in paths.values()]
    targets = [where for _, _, _, where in paths.values()]
    tasks = []
    for index, (w, h, pixel) in enumerate(_pictures):
        rows = max(1, BAND_SAMPLES // (w * getattr(pixel, "samples", 1) ** 2))
        tasks += [(index, j, min(h, j + rows)) for j in range(0, h, rows)]
    # the largest bands first, so no worker is left with a big one at the end
    tasks.sort(key=lambda t: -_pictures[t[0]][0] * (t[2] - t[1]) * getattr(_pictures[t[0]][2], "samples", 1) ** 2)
    bands = [{} for _ in _pictures]

    def done(index, j0, rows):
        bands[index][j0] = rows
        w, h, _ = _pictures[index]
        if sum(len(b) for b in bands[index].values()) == h * (w * 4 + 1):
            data = encode_png(w, h, b"".join(bands[index][j] for j in sorted(bands[index])))
            for path in targets[index]:
                write_file(path, data)
            bands[index] = None

    count = min(len(tasks), workers())
    if count <= 1:
        for task in tasks:
            done(*_band(task))
    else:
        with _turn(), multiprocessing.get_context("fork").Pool(count) as pool:
            for result in pool.imap_unordered(_band, tasks, chunksize=1):
                done(*result)
    _pictures = []


def write_pictures(pictures, what, root=os.path.join("data", "resolution"), folders=None):
    """pictures: {path: (width, height, pixel)} in design units; what names them in the summary;
    folders: {folder: pixels per unit}, every folder by default."""
    folders = folders or FOLDERS
    write_all((os.path.join(root, folder, name), max(1, round(w * scale)), max(1, round(h * scale)), pixel)
              for folder, scale in folders.items() for name, (w, h, pixel) in pictures.items())
    print("wrote %d %s into %d folders" % (len(pictures), what, len(folders)))


def mix(a, b, t):
    """Each channel from a towards b by t, unclamped."""
    if len(a) == 3 and len(b) == 3:  # most colours: spelt out, since every picture calls it per sample
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def blend(a, b, t):
    """The colour (three channels, whole numbers) from a towards b by t, t held to 0..1."""
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return (int(a[0] + (b[0] - a[0]) * t), int(a[1] + (b[1] - a[1]) * t), int(a[2] + (b[2] - a[2]) * t))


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


# ---------------------------------------------------------------- depth: light, rims, glow
# The interface's palette: the night sky, its rim light, the warm light of the pentagram and the
# cream of the frames; every lit picture takes its highlights and glows from here.
PALETTE = {
    "night": (20, 26, 66),
    "rim": (170, 190, 255),
    "gold": (255, 210, 100),
    "warm": (255, 240, 170),
    "cream": (250, 240, 215),
    "ink": (40, 25, 10),
}
# One light for every picture: from the upper left, a little towards the viewer.
LIGHT = (-0.45, -0.6, 0.66)


def sphere(dx, dy):
    """The light on a sphere at (dx, dy) of its unit disc (inside it): (diffuse 0..1, specular 0..1,
    rim 0..1), the rim being the glancing light along the edge."""
    nz = math.sqrt(max(0.0, 1 - dx * dx - dy * dy))
    lx, ly, lz = LIGHT
    diffuse = max(0.0, dx * lx + dy * ly + nz * lz)
    # the reflection of the light towards a viewer looking along z
    rz = 2 * diffuse * nz - lz
    specular = max(0.0, rz) ** 24 if diffuse > 0 else 0.0
    rim = (1 - nz) ** 3
    return diffuse, specular, rim


def lit_sphere(colour, dx, dy, ambient=0.28, rim_colour=None, rim_strength=0.55):
    """The colour of a lit, rim-lighted sphere at (dx, dy) of its unit disc."""
    diffuse, specular, rim = sphere(dx, dy)
    base = tuple(c * (ambient + (1.1 - ambient) * diffuse) for c in colour)
    base = mix(base, rim_colour or PALETTE["rim"], rim * rim_strength)
    return tuple(min(255.0, c + 255 * 0.7 * specular) for c in base)


def halo(d, inner, outer, strength=1.0):
    """A glow's alpha 0..1 at distance d: full at inner, gone at outer, soft in between."""
    if d <= inner:
        return strength
    if d >= outer:
        return 0.0
    t = 1 - (d - inner) / (outer - inner)
    return strength * t * t


def over(top, bottom):
    """top (r, g, b, a 0..255) laid over bottom, both straight alpha."""
    ta, ba = top[3] / 255.0, bottom[3] / 255.0
    a = ta + ba * (1 - ta)
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3)) + (a * 255,)


# The mana bolt's outline in fractions of its box's width and height: a broad zigzag in the left
# four fifths, since a price tag lays its figure over the rest of its picture.
BOLT = ((0.42, 0.02), (0.80, 0.02), (0.58, 0.38), (0.80, 0.38), (0.16, 0.98), (0.32, 0.52), (0.04, 0.52))


def bolt_edge(x, y, w, h):
    """The distance from (x, y), in fractions of a w x h box, to the bolt's outline in the box's
    units: positive inside the bolt, negative outside."""
    px, py = x * w, y * h
    inside, nearest = False, float("inf")
    for i, (ax, ay) in enumerate(BOLT):
        bx, by = BOLT[(i + 1) % len(BOLT)]
        ax, ay, bx, by = ax * w, ay * h, bx * w, by * h
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        nearest = min(nearest, math.hypot(px - ax - t * dx, py - ay - t * dy))
    return nearest if inside else -nearest
