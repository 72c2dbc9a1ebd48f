#!/usr/bin/env python3
"""Writes the particle effects of the game into every resolution folder: the emitter files (*.ps)
and their sprites under particles/, drawn at the folder's pixel scale. Run from the repository
root and commit what it writes."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import encode_png, write_file  # noqa: E402

# Resolution folder and its pixels per design unit.
FOLDERS = {"512x384": 0.5, "683x384": 0.5, "1024x768": 1, "1366x768": 1, "2048x1536": 2, "2732x1536": 2}


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), 0..255."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(c))) for c in pixel(x, y)))
    write_file(path, encode_png(width, height, rows))


def spot(size):
    """A soft white disc."""
    c = (size - 1) / 2
    def pixel(x, y):
        d = math.hypot(x - c, y - c) / (size / 2)
        return (255, 255, 255, 255 * max(0.0, 1 - d) ** 1.5)
    return pixel


def spark(size):
    """A bright core with a four-point glint."""
    c = (size - 1) / 2
    def pixel(x, y):
        dx, dy = abs(x - c) / (size / 2), abs(y - c) / (size / 2)
        core = max(0.0, 1 - math.hypot(dx, dy) * 2.2)
        glint = max(0.0, 1 - dx * 8) * max(0.0, 1 - dy) + max(0.0, 1 - dy * 8) * max(0.0, 1 - dx)
        return (255, 250, 220, 255 * min(1.0, core + glint * 0.8))
    return pixel


def star(size, turn=0.0):
    """A five-pointed star, turned by `turn` radians."""
    c = (size - 1) / 2
    def pixel(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy) / (size / 2)
        a = math.atan2(dy, dx) + turn
        edge = 0.45 + 0.5 * abs(math.cos(a * 2.5)) ** 3
        alpha = max(0.0, min(1.0, (edge - r) * size / 3))
        return (255, 235, 140, 255 * alpha)
    return pixel


def strip(size, frames, make):
    """frames square frames side by side, frame i drawn by make(size, i)."""
    drawers = [make(size, i) for i in range(frames)]
    return lambda x, y: drawers[x // size](x % size, y)


def emitter(name, general, visual, moving, physics, shapes=None):
    attrs = lambda d: " ".join('%s="%s"' % (k, v) for k, v in d.items())
    text = '  <ParticleEmitter>\n'
    text += '    <GeneralSettings name="%s" %s/>\n' % (name, attrs(general))
    text += '    <VisualParams %s/>\n' % attrs(visual)
    text += '    <MovingAandDynamic %s/>\n' % attrs(moving)
    if shapes:
        text += '    <GravityAndPhisic %s>\n      <collisionList size="%d">\n' % (attrs(physics), len(shapes))
        for shape in shapes:
            text += '        <Shape size="%d">' % len(shape)
            text += "".join('<Point x="%g" y="%g"/>' % p for p in shape) + "</Shape>\n"
        text += "      </collisionList>\n    </GravityAndPhisic>\n"
    else:
        text += '    <GravityAndPhisic %s/>\n' % attrs(physics)
    return text + '  </ParticleEmitter>\n'


def colours(c1, c2, c3, dt_color=0.5, dt_alpha=0.3):
    out = {}
    for i, c in enumerate((c1, c2, c3), 1):
        for k, v in zip("RGBA", c):
            out["color%d%s" % (i, k)] = v
    out.update(dtColor=dt_color, dtAlpha=dt_alpha)
    return out


def visual(part_type, sprite, sizes, end, resp, blend, cols, frames=1, **extra):
    v = {"partType": part_type, "posX": 0, "posY": 0, "startSize0": sizes[0], "startSize1": sizes[1],
         "endSize": end, "typeResp": resp[0], "quadRespSizeX": resp[1], "quadRespSizeY": resp[2],
         "sphereRespRad": resp[3], "respMaskName": "", "spriteName": sprite, "numAnimFrame": frames,
         "animSpeed": extra.pop("animSpeed", 8), "bRndStartFrame": extra.pop("bRndStartFrame", 0),
         "blendType": blend}
    v.update(cols)
    v.update(extra)
    return v


def moving(angle, spread, speed, speed_spread, accel=0, accel_spread=0, spin=0, rotate=0):
    return {"startAngleMove0": angle, "startAngleMove1": spread, "startSpeed0": speed,
            "startSpeed1": speed_spread, "acceleration0": accel, "acceleration1": accel_spread,
            "posType": 1, "speedRotation": spin, "bRotateMoveVector": rotate}


def physics(gravity=0, wind=(1, 0, 0), destroy=0):
    return {"gravityForce": gravity, "windDirX": wind[0], "windDirY": wind[1], "windForce": wind[2],
            "bDestroyForCollision": destroy}


def general(max_particles, interval, per_burst, life):
    return {"maxParticles": max_particles, "timeForGenerate": interval, "numGenerateParticle": per_burst,
            "minLifeTime": life[0], "maxLifeTime": life[1]}


TWO_PI = 6.28
EFFECTS = {
    # the burst where two elements react
    "particles/reaction_sparks.ps": [
        emitter("sparks", general(300, 0.02, 12, (0.5, 1.1)),
                visual(1, "data/particles/gfx_spark_01.png", (10, 22), 2, (1, 0, 0, 12), 1,
                       colours((1, 0.95, 0.7, 1), (1, 0.6, 0.2, 1), (0.8, 0.2, 0.1, 0), 0.4, 0.6)),
                moving(0, TWO_PI, 90, 120, -0.2, 0.1), physics(gravity=12)),
        emitter("glow", general(40, 0.05, 2, (0.4, 0.7)),
                visual(1, "data/particles/gfx_spot_01.png", (40, 70), 90, (1, 0, 0, 4), 1,
                       colours((1, 1, 0.8, 0.9), (1, 0.7, 0.3, 0.6), (1, 0.5, 0.2, 0), 0.5, 0.3)),
                moving(0, TWO_PI, 5, 10), physics()),
    ],
    # a new element appears: a ring of turning stars and a soft flash
    "particles/new_element.ps": [
        emitter("stars", general(120, 0.04, 4, (0.8, 1.4)),
                visual(1, "data/particles/gfx_star_01.png", (14, 26), 4, (1, 0, 0, 30), 2,
                       colours((1, 1, 0.6, 1), (1, 0.85, 0.3, 1), (1, 0.6, 0.2, 0), 0.5, 0.7)),
                moving(0, TWO_PI, 30, 50, 0, 0, 3), physics(gravity=3)),
        emitter("flash", general(20, 0.1, 1, (0.6, 0.9)),
                visual(1, "data/particles/gfx_spot_01.png", (60, 80), 120, (0, 2, 2, 0), 1,
                       colours((1, 1, 1, 0.8), (0.9, 0.9, 1, 0.4), (0.8, 0.8, 1, 0), 0.5, 0.2)),
                moving(1.57, 0, 0, 0), physics()),
    ],
    # twinkling stars drifting up (an animated strip)
    "particles/stars.ps": [
        emitter("twinkle", general(60, 0.15, 2, (1.5, 2.5)),
                visual(2, "data/particles/gfx_star_strip.png", (12, 24), 10, (0, 160, 40, 0), 2,
                       colours((1, 1, 0.9, 0), (1, 0.9, 0.5, 1), (1, 0.8, 0.4, 0), 0.5, 0.3),
                       4, animSpeed=6, bRndStartFrame=1),
                moving(1.3955556, 0.3488889, 10, 20), physics()),
    ],
    # the trail behind a flying element icon
    "particles/element_trail.ps": [
        emitter("trail", general(200, 0.02, 2, (0.3, 0.6)),
                visual(1, "data/particles/gfx_spot_01.png", (12, 20), 2, (1, 0, 0, 3), 1,
                       colours((0.9, 0.95, 1, 0.9), (0.5, 0.7, 1, 0.6), (0.3, 0.4, 1, 0), 0.5, 0.4)),
                moving(0, TWO_PI, 5, 10), physics()),
    ],
    # an item bought in the shop: coins of light falling onto a shelf
    "shop/win8_buy_in_shop.ps": [
        emitter("coins", general(200, 0.03, 6, (0.7, 1.2)),
                visual(1, "data/particles/gfx_spark_01.png", (10, 18), 4, (1, 0, 0, 20), 2,
                       colours((1, 0.95, 0.5, 1), (1, 0.8, 0.2, 1), (0.9, 0.6, 0.1, 0), 0.5, 0.6)),
                moving(1.57, 1.0, 80, 60), physics(gravity=25),
                shapes=[[(-60, 40), (60, 40)]]),
    ],
}

SPRITES = {  # name: (design size, frames, drawer)
    "particles/gfx_spot_01.png": (32, 1, lambda s: spot(s)),
    "particles/gfx_spark_01.png": (32, 1, lambda s: spark(s)),
    "particles/gfx_star_01.png": (32, 1, lambda s: star(s)),
    "particles/gfx_star_strip.png": (32, 4, lambda s: strip(s, 4, lambda z, i: star(z, i * 0.3))),
}


def main():
    for folder, scale in FOLDERS.items():
        base = os.path.join("data", "resolution", folder)
        for name, emitters in EFFECTS.items():
            path = os.path.join(base, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write('<ParticleSystem mandatory="0">\n' + "".join(emitters) + "</ParticleSystem>\n")
        for name, (size, frames, drawer) in SPRITES.items():
            px = max(4, int(size * scale))
            png(os.path.join(base, name), px * frames, px, drawer(px))


if __name__ == "__main__":
    main()
