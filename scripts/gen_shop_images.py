#!/usr/bin/env python3
"""The pictures of the goods (data/shop/commodities.xml): one round badge per good, in a small
(shop/goods/<name>.png) and a large size (shop/goods/<name>_big.png), and the notification icons
of a recharged hint (hint/hint_1_recharged.png ... hint_3_recharged.png). Drawn like those of
gen_images.py: a lit disc in the good's colours with a light glyph on it. Also the shop screen's
own pictures: the item panel (shop/item9.png, a nine-part frame), the item buttons in their
states (shop/button_*.png), the glow behind an active good (shop/glow.png) and the splash on the
status bar when a good arrives (shop/wah.png). The rewards' pictures (shop_money/): the bonus
list's type icons (type_<word>.png), its fall-backs sign_viewads.png and energy_slot_free.png, and
the reward box's rays and unlimited mana. The bank's pictures (shop_money/): the star that carries a
tile's sale percent (sale_star.png), the red stroke over an old price (cross_out.png), the ribbon
of the running sale (sale_badge.png) and the panel of the offer boxes (offer_panel9.png). The chest's pictures: closed (shop/chest_closed.png, on the main
menu and its box) and open (shop/chest_open.png).

Run from the repository root: scripts/gen_shop_images.py (writes only these pictures)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import blend, bolt_edge, halo, smooth, write_pictures  # noqa: E402

GLYPH = (255, 250, 235)
SHADOW = (30, 20, 40)


def disc(x, y):
    return (x - 0.5) / 0.42, (y - 0.5) / 0.42


# --- glyphs: functions (u, v) -> bool, u and v in -1..1 of the disc ---

def g_bolt(u, v):
    # mana: the price tags' bolt, its drawn part centred on the disc, in the rim's gold as theirs is
    return "ribbon" if bolt_edge(u / 1.125 + 0.42, (v + 0.75) / 1.5, 24, 32) >= 0 else False


def g_lamp(dots):
    def glyph(u, v):
        bulb = math.hypot(u, v + 0.2) <= 0.42
        base = abs(u) <= 0.2 and 0.25 <= v <= 0.5
        marks = any(math.hypot(u - (i - (dots - 1) / 2) * 0.32, v - 0.72) <= 0.1 for i in range(dots))
        return bulb or base or marks
    return glyph


def g_half(u, v):
    ring = 0.45 <= math.hypot(u, v) <= 0.62
    return ring or (math.hypot(u, v) < 0.45 and u < 0)


def g_group(u, v):
    return any(abs(u - cx) <= 0.2 and abs(v - cy) <= 0.2 for cx in (-0.27, 0.27) for cy in (-0.27, 0.27))


def g_star(points, inner):
    def glyph(u, v):
        r = math.hypot(u, v)
        a = math.atan2(v, u) + math.pi / 2
        sector = (2 * math.pi / points)
        t = abs(((a % sector) / sector) * 2 - 1)  # 1 at a point, 0 between two
        return r <= inner + (0.62 - inner) * t
    return glyph


def g_key(u, v):
    ring = 0.12 <= math.hypot(u + 0.35, v) <= 0.3
    shaft = -0.08 <= v <= 0.08 and -0.08 <= u <= 0.62
    teeth = (0.35 <= u <= 0.45 or 0.52 <= u <= 0.62) and 0.08 <= v <= 0.25
    return ring or shaft or teeth


def g_undo(u, v):
    r = math.hypot(u, v + 0.05)
    a = math.degrees(math.atan2(v + 0.05, u))
    arc = 0.32 <= r <= 0.48 and not (-120 < a < -40)
    head = (u + 0.42) >= 0 and abs(v + 0.45) <= (u + 0.42) * 0.9 and u <= -0.1
    return arc or head


def g_frame(dotted):
    def glyph(u, v):
        edge = max(abs(u), abs(v))
        if not 0.42 <= edge <= 0.58:
            return False
        if not dotted:
            return True
        along = u if abs(v) > abs(u) else v
        return int((along + 1) * 5) % 2 == 0
    return glyph


def g_no(inner):
    def glyph(u, v):
        r = math.hypot(u, v)
        ring = 0.5 <= r <= 0.64
        bar = abs(u + v) / math.sqrt(2) <= 0.08 and r < 0.5
        return ring or bar or bool(inner and inner(u / 0.7, v / 0.7))
    return glyph


def g_clover(u, v):
    leaves = any(math.hypot(u - cx, v - cy) <= 0.24 for cx, cy in ((0, -0.25), (0.25, 0), (-0.25, 0), (0, 0.02)))
    stem = abs(u - v * 0.3 - 0.05) <= 0.05 and 0.1 <= v <= 0.62
    return leaves or stem


def g_sun(rays):
    def glyph(u, v):
        r = math.hypot(u, v)
        a = math.atan2(v, u)
        return r <= 0.3 or (r <= 0.6 and math.cos(a * rays) > 0.7)
    return glyph


def g_loop(u, v):
    return min(abs(math.hypot(u + 0.27, v) - 0.25), abs(math.hypot(u - 0.27, v) - 0.25)) <= 0.07


def g_gift(u, v):
    box = abs(u) <= 0.5 and -0.1 <= v <= 0.55
    lid = abs(u) <= 0.58 and -0.28 <= v <= -0.1
    ribbon = abs(u) <= 0.07
    bow = math.hypot(u - 0.15, v + 0.4) <= 0.12 or math.hypot(u + 0.15, v + 0.4) <= 0.12
    if ribbon and -0.28 <= v <= 0.55:
        return "ribbon"
    return box or lid or bow


def g_ad(u, v):
    # a small screen with a cross through it
    m = max(abs(u) / 0.62, abs(v) / 0.45)
    frame = 0.8 <= m <= 1
    cross = (abs(u - v * 1.3) <= 0.1 or abs(u + v * 1.3) <= 0.1) and m < 0.8
    return frame or cross


def badge(top, bottom, glyph, accent=(255, 210, 90)):
    def pixel(x, y):
        u, v = disc(x, y)
        r = math.hypot(u, v)
        if r > 1.08:
            return (0, 0, 0, 0)
        if r > 1.0:
            return SHADOW + (int(255 * (1.08 - r) / 0.08),)
        if r > 0.9:
            return blend(accent, (150, 110, 40), (r - 0.9) / 0.1) + (255,)
        mark = glyph(u * 1.05, v * 1.05)
        base = blend(top, bottom, (v + 1) / 2)
        # a soft highlight at the upper left
        shine = max(0.0, 1 - math.hypot(u + 0.35, v + 0.45) / 0.6) * 0.35
        base = blend(base, (255, 255, 255), shine)
        if mark == "ribbon":
            return accent + (255,)
        if mark:
            return blend(GLYPH, (230, 220, 200), (v + 1) / 2) + (255,)
        # the glyph's shadow, down and right
        if glyph(u * 1.05 - 0.06, v * 1.05 - 0.06):
            return blend(base, SHADOW, 0.45) + (255,)
        return base + (255,)
    return pixel


GOODS = {
    "mana": badge((90, 140, 255), (30, 40, 150), g_bolt),
    "hint1": badge((255, 200, 90), (200, 110, 20), g_lamp(1)),
    "hint2": badge((255, 170, 90), (190, 80, 20), g_lamp(2)),
    "hint3": badge((255, 140, 100), (180, 50, 30), g_lamp(3)),
    "ha_fifty_fifty": badge((150, 220, 160), (30, 120, 70), g_half),
    "ha_show_group": badge((120, 210, 200), (20, 110, 120), g_group),
    "ha_show_ele": badge((170, 230, 120), (60, 130, 30), g_star(5, 0.27)),
    "key": badge((230, 190, 120), (140, 90, 30), g_key),
    "undo1": badge((170, 180, 230), (70, 80, 150), g_undo),
    "dotted": badge((200, 150, 240), (100, 50, 160), g_frame(True)),
    "gray": badge((180, 180, 190), (90, 90, 105), g_frame(False)),
    "disable_repetitions_frame": badge((250, 140, 150), (160, 40, 70), g_no(g_frame(False))),
    "disable_repetitions": badge((240, 110, 120), (140, 20, 50), g_no(None)),
    "luck": badge((130, 230, 120), (30, 130, 40), g_clover),
    "light1": badge((110, 80, 170), (50, 35, 100), g_sun(8)),
    "light2": badge((130, 90, 200), (60, 40, 130), g_sun(12)),
    "light3": badge((80, 100, 200), (30, 35, 110), g_loop),
    "pentagram_power": badge((150, 90, 200), (60, 30, 110), g_star(5, 0.24)),
    "bonuspack": badge((240, 110, 160), (150, 30, 90), g_gift),
    "noads_com": badge((120, 190, 240), (30, 90, 160), g_ad),
}


def recharged(dots):
    lamp = badge((255, 200, 90), (200, 110, 20), g_lamp(dots))

    def pixel(x, y):
        # the lamp badge with a green tick in the lower right
        d = math.hypot(x - 0.78, y - 0.78)
        if d <= 0.2:
            u, v = (x - 0.78) / 0.2, (y - 0.78) / 0.2
            tick = (abs(v - (u * 0.8 + 0.3)) <= 0.2 and -0.5 <= u <= 0.0) or (abs(v + u * 1.2 - 0.2) <= 0.2 and 0.0 <= u <= 0.6)
            if d > 0.17:
                return (255, 255, 255, 255)
            return (255, 255, 255, 255) if tick else (60, 170, 70, 255)
        return lamp(x / 0.92, y / 0.92) if x < 0.92 and y < 0.92 else (0, 0, 0, 0)

    return pixel


def rounded(x, y, w, h, r):
    """Signed distance (in units of the shorter side) outside a w x h rectangle with corner radius
    r, x and y in 0..1 of that rectangle; negative inside."""
    px, py = (x - 0.5) * w, (y - 0.5) * h
    qx, qy = abs(px) - (w / 2 - r), abs(py) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return outside / min(w, h)


def panel(x, y):
    # a dusk-blue panel with a thin gold rim and a lighter top, for the nine-part item frame
    d = rounded(x, y, 48, 48, 12)
    if d > 0.02:
        return (0, 0, 0, 0)
    if d > -0.02:
        return (214, 176, 96, 255 if d < 0 else int(255 * (0.02 - d) / 0.02))
    if d > -0.045:
        return (120, 92, 48, 255)
    return blend((52, 66, 112), (28, 34, 66), y) + (238,)


def button(top, bottom, rim, stripes=False):
    def pixel(x, y):
        d = rounded(x, y, 136, 52, 16)
        if d > 0.03:
            return (0, 0, 0, 0)
        if d > -0.03:
            a = 255 if d < 0 else int(255 * (0.03 - d) / 0.03)
            return rim + (a,)
        base = blend(top, bottom, y)
        if stripes and int((x * 136 + y * 52) / 10) % 2 == 0:
            base = blend(base, (255, 230, 120), 0.22)
        if y < 0.45:
            base = blend(base, (255, 255, 255), 0.18 * (1 - y / 0.45))
        return base + (255,)
    return smooth(pixel)


def glow(x, y):
    d = math.hypot(x - 0.5, y - 0.5) * 2
    return (255, 224, 140, int(255 * halo(d, 0.35, 1.0, 0.85)))


def wah(x, y):
    # an eight-pointed burst of light fading outwards
    u, v = x - 0.5, y - 0.5
    d = math.hypot(u, v) * 2
    a = math.atan2(v, u)
    ray = abs(math.cos(a * 4)) ** 6
    alpha = halo(d, 0.15, 0.5 + 0.5 * ray, 1.0)
    return blend((255, 250, 220), (255, 190, 80), min(1.0, d)) + (int(255 * alpha),)


def screen_pictures():
    return {
        "shop/item9.png": (48, 48, smooth(panel)),
        "shop/button_buy.png": (136, 52, button((110, 200, 90), (40, 120, 40), (20, 70, 20))),
        "shop/button_buy_down.png": (136, 52, button((80, 160, 70), (30, 90, 30), (20, 70, 20))),
        "shop/button_discount.png": (136, 52, button((255, 150, 70), (200, 60, 40), (120, 30, 20), True)),
        "shop/button_disabled.png": (136, 52, button((150, 150, 160), (95, 95, 110), (60, 60, 70))),
        "shop/button_sell.png": (136, 52, button((110, 160, 240), (40, 70, 170), (20, 40, 100))),
        "shop/button_timer.png": (136, 52, button((180, 130, 230), (90, 50, 150), (50, 30, 90))),
        "shop/glow.png": (96, 96, glow),
        "shop/wah.png": (96, 96, wah),
    }


def shop_pictures():
    pictures = screen_pictures()
    for name, pixel in GOODS.items():
        pictures["shop/goods/%s.png" % name] = (64, 64, pixel)
        pictures["shop/goods/%s_big.png" % name] = (128, 128, pixel)
    for i in (1, 2, 3):
        pictures["hint/hint_%d_recharged.png" % i] = (48, 48, recharged(i))
    return pictures


# --- the rewards' pictures ---

def g_letter_f(u, v):
    stem = -0.22 <= u <= -0.02 and -0.5 <= v <= 0.62
    top = -0.22 <= u <= 0.38 and -0.62 <= v <= -0.44 and not (u > 0.18 and v > -0.5)
    bar = -0.42 <= u <= 0.28 and -0.08 <= v <= 0.1
    return stem or top or bar


def g_bird(u, v):
    body = math.hypot(u / 0.55, (v - 0.1) / 0.35) <= 1
    head = math.hypot(u - 0.35, v + 0.22) <= 0.2
    wing = math.hypot((u + 0.1) / 0.45, (v + 0.25) / 0.22) <= 1 and u < 0.15
    return body or head or wing


def g_plus_g(u, v):
    r = math.hypot(u + 0.18, v)
    a = math.degrees(math.atan2(v, u + 0.18))
    ring = 0.26 <= r <= 0.42 and not (-60 < a < 5)
    bar = -0.1 <= u <= 0.24 and -0.02 <= v <= 0.12
    plus = (abs(u - 0.48) <= 0.06 and abs(v + 0.3) <= 0.2) or (abs(v + 0.3) <= 0.06 and abs(u - 0.48) <= 0.2)
    return ring or bar or plus


def g_mail(u, v):
    frame = abs(u) <= 0.58 and abs(v) <= 0.4
    inside = abs(u) <= 0.48 and abs(v) <= 0.3
    flap = abs(v + 0.3 - (0.48 - abs(u)) * 0.75) <= 0.07 and abs(u) <= 0.48
    return (frame and not inside) or flap


def g_arrow_down(u, v):
    shaft = abs(u) <= 0.12 and -0.6 <= v <= 0.1
    head = v >= 0.0 and v <= 0.45 and abs(u) <= (0.45 - v) * 0.9
    tray = 0.5 <= v <= 0.62 and abs(u) <= 0.55
    return shaft or head or tray


def g_globe(u, v):
    r = math.hypot(u, v)
    ring = 0.5 <= r <= 0.62
    meridian = abs(math.hypot(u / 0.28, v / 0.56) - 1) <= 0.12 and r < 0.56
    parallels = (abs(v) <= 0.05 or abs(abs(v) - 0.3) <= 0.05) and r < 0.52
    return ring or meridian or parallels


def g_paper(u, v):
    sheet = abs(u) <= 0.42 and abs(v) <= 0.56
    inside = abs(u) <= 0.32 and abs(v) <= 0.46
    lines = abs(u) <= 0.24 and any(abs(v - y) <= 0.04 for y in (-0.25, -0.05, 0.15, 0.35))
    return (sheet and not inside) or lines


def g_infinity(u, v):
    drop = abs(u) / 0.5 + abs(v + 0.2) / 0.55 <= 1
    loop = min(abs(math.hypot(u + 0.22, v - 0.42) - 0.17), abs(math.hypot(u - 0.22, v - 0.42) - 0.17)) <= 0.06
    return ("ribbon" if loop else False) or drop


def rays(x, y):
    # a soft golden sunburst behind the goods, fading out at the edge
    u, v = (x - 0.5) * 2, (y - 0.55) * 2
    r = math.hypot(u, v)
    if r > 1:
        return (0, 0, 0, 0)
    a = math.atan2(v, u)
    ray = 0.5 + 0.5 * math.cos(a * 14)
    alpha = int(120 * ray * (1 - r) ** 1.2)
    return (255, 214, 110, alpha)


REWARD_BADGES = {
    "shop_money/type_facebook.png": badge((90, 120, 220), (30, 50, 140), g_letter_f),
    "shop_money/type_twitter.png": badge((110, 200, 250), (30, 120, 200), g_bird),
    "shop_money/type_googleplus.png": badge((240, 110, 90), (170, 40, 30), g_plus_g),
    "shop_money/type_subscribe.png": badge((250, 200, 110), (190, 120, 30), g_mail),
    "shop_money/type_viewoffers.png": badge((140, 220, 130), (40, 140, 60), g_arrow_down),
    "shop_money/type_site.png": badge((120, 200, 220), (30, 110, 150), g_globe),
    "shop_money/type_news.png": badge((220, 180, 240), (120, 70, 170), g_paper),
    "shop_money/sign_viewads.png": badge((200, 200, 215), (110, 110, 130), g_ad),
    "shop_money/energy_slot_free.png": badge((240, 110, 160), (150, 30, 90), g_gift),
    "shop_money/mana_unlimited.png": badge((110, 160, 255), (30, 40, 150), g_infinity),
}


def reward_pictures():
    pictures = {name: (64, 64, pixel) for name, pixel in REWARD_BADGES.items()}
    pictures["shop_money/mana_unlimited.png"] = (128, 128, REWARD_BADGES["shop_money/mana_unlimited.png"])
    pictures["shop_money/bonus_rays.png"] = (300, 200, rays)
    return pictures


# --- the bank's pictures ---
def sale_star(x, y):
    # a twelve-pointed red-orange seal with a light rim; the percent is written over it
    u, v = (x - 0.5) * 2, (y - 0.5) * 2
    r = math.hypot(u, v)
    a = math.atan2(v, u)
    edge = 0.86 + 0.12 * (0.5 + 0.5 * math.cos(a * 12))
    if r > edge:
        return (0, 0, 0, 0)
    if r > edge - 0.08:
        return (255, 236, 170, 255)
    return blend((250, 110, 60), (200, 40, 40), (v + 1) / 2) + (255,)


def cross_out(x, y):
    # a red stroke from low left to high right, soft at its ends
    d = abs((1 - y) - x) * 0.55
    t = 1 - abs(x - 0.5) * 2
    if d > 0.09 or t < 0:
        return (0, 0, 0, 0)
    return (235, 50, 40, int(255 * min(1.0, t * 6) * (1 - max(0.0, d - 0.05) / 0.04)))


def sale_badge(x, y):
    # a ribbon with cut ends, golden on red
    notch = 0.12 * (1 - abs(y - 0.5) * 2)
    if x < notch or x > 1 - notch:
        return (0, 0, 0, 0)
    if y < 0.1 or y > 0.9:
        return (255, 214, 110, 255)
    return blend((230, 60, 50), (160, 20, 40), y) + (255,)


def offer_panel(x, y):
    # the offer boxes' paper: deep violet with a golden rim, for a nine-part frame
    d = rounded(x, y, 48, 48, 12)
    if d > 0.02:
        return (0, 0, 0, 0)
    if d > -0.03:
        return (240, 196, 90, 255 if d < 0 else int(255 * (0.02 - d) / 0.02))
    return blend((92, 52, 140), (44, 22, 80), y) + (250,)


def bank_pictures():
    return {
        "shop_money/sale_star.png": (96, 96, smooth(sale_star)),
        "shop_money/cross_out.png": (100, 24, smooth(cross_out)),
        "shop_money/sale_badge.png": (240, 60, smooth(sale_badge)),
        "shop_money/offer_panel9.png": (48, 48, smooth(offer_panel)),
    }


# --- the fortune wheel's pictures (fortune/) ---

# The wedges' colours, clockwise from the top; each light enough to glow, dark enough for white text.
WHEEL_COLOURS = [(226, 62, 82), (243, 140, 40), (214, 168, 30), (70, 170, 80),
                 (30, 160, 176), (60, 110, 220), (140, 80, 210), (214, 70, 160)]
# A wedge's middle lies this far clockwise of its sector's angle (45 degrees a sector): the wheel
# stops from 10 degrees before to 30 degrees past a sector's angle, so its middle is under the arrow.
WEDGE_SHIFT = 10.0
GOLD_LIGHT, GOLD_DARK = (255, 222, 130), (160, 110, 30)


def edge(d, width):
    """Coverage 0..1 of a shape whose signed distance (negative inside) is d, over an edge of width."""
    return max(0.0, min(1.0, 0.5 - d / width))


def wheel_disc(x, y, size=480.0):
    # Eight wedges with gold dividers, a gold rim with pegs at the dividers and a dark inner ring.
    u, v = (x - 0.5) * 2, (y - 0.5) * 2
    r = math.hypot(u, v)
    aa = 2.5 / size
    cover = edge(r - 1.0, aa)
    if cover <= 0:
        return (0, 0, 0, 0)
    theta = math.degrees(math.atan2(u, -v)) % 360  # clockwise from the top
    rel = (theta - WEDGE_SHIFT + 22.5) % 360
    k = int(rel // 45) % 8
    light = (-u * 0.4 - v * 0.7) / max(r, 1e-6)  # lit from the upper left
    if r > 0.915:
        # the rim, with pegs where the dividers meet it
        colour = blend(GOLD_DARK, GOLD_LIGHT, 0.5 + 0.5 * light)
        colour = blend(colour, (255, 250, 220), max(0.0, 1 - abs(r - 0.96) / 0.03) * 0.35)
        nearest = round((theta - WEDGE_SHIFT - 22.5) / 45.0) * 45.0 + WEDGE_SHIFT + 22.5
        pa = math.radians(nearest)
        peg = math.hypot(u - 0.958 * math.sin(pa), v + 0.958 * math.cos(pa))
        if peg < 0.032:
            colour = blend((255, 255, 245), (190, 190, 200), peg / 0.032)
        inner = edge(0.93 - r, aa)
        return blend((40, 24, 30), colour, inner) + (int(255 * cover),)
    base = WHEEL_COLOURS[k]
    # brighter towards the rim and at each wedge's middle, a little darker at the hub
    middle = 1 - abs((rel % 45) - 22.5) / 22.5
    colour = blend(blend(base, (20, 10, 30), 0.35 * (1 - r)), (255, 255, 255), 0.10 * middle + 0.08 * r)
    # the gold divider, of a constant width
    off = abs((rel % 45) - 0) if (rel % 45) < 22.5 else abs(45 - (rel % 45))
    dist = r * math.sin(math.radians(off))
    colour = blend(colour, blend(GOLD_DARK, GOLD_LIGHT, 0.6), edge(dist - 0.012, aa))
    # a thin dark shadow inside the rim and a dark ring round the hub
    if r > 0.88:
        colour = blend(colour, (30, 16, 30), min(1.0, (r - 0.88) / 0.035) * 0.5)
    colour = blend(colour, (40, 24, 40), edge(r - 0.24, aa) * 0.8)
    return colour + (int(255 * cover),)


def wheel_arrow(x, y):
    # a red pointer hanging from a gold pin, its tip down; the pin (the turning point) at (24, 18)
    px, py = x * 48, y * 76
    pin = math.hypot(px - 24, py - 18)
    half = 15 * max(0.0, (72 - py) / 54) if py >= 18 else 15
    body_d = max(abs(px - 24) - half, py - 72, 18 - py)
    body = edge(min(body_d, pin - 15), 1.2)
    rim = edge(min(body_d, pin - 15) + 2.5, 1.2)
    if rim <= 0:
        return (0, 0, 0, 0)
    shade = 0.5 + 0.5 * max(-1.0, min(1.0, (24 - px) / 15))
    red = blend((150, 20, 35), (250, 80, 80), shade)
    colour = blend(GOLD_DARK, red, body)
    if pin < 7:
        colour = blend(GOLD_LIGHT, GOLD_DARK, pin / 7)
    return colour + (int(255 * rim),)


def g_chest(u, v):
    body = abs(u) <= 0.6 and -0.05 <= v <= 0.5
    lid = abs(u) <= 0.6 and -0.42 <= v <= -0.1 and math.hypot(u / 0.6, (v + 0.1) / 0.32) <= 1
    band = abs(u) <= 0.6 and -0.1 <= v <= -0.02
    lock = abs(u) <= 0.1 and -0.12 <= v <= 0.12
    if band or lock:
        return "ribbon"
    return body or lid


def g_spin(u, v):
    # a round arrow, nearly a full turn, with its head
    r = math.hypot(u, v)
    a = math.degrees(math.atan2(v, u))
    arc = 0.34 <= r <= 0.52 and not (-80 < a < -35)
    hx, hy = u - 0.27, v + 0.42
    head = hy >= -0.22 and hy <= 0.12 and abs(hx + hy * 0.2) <= (0.12 - hy) * 0.7 and u > 0.0
    return arc or head


def star_radius(u, v, inner=0.48):
    """The outline radius of a five-pointed star (points 1, straight edges) in the direction of (u, v),
    a point at the top."""
    alpha = math.pi / 5
    a = (math.atan2(v, u) + math.pi / 2) % (2 * alpha)
    phi = a if a <= alpha else 2 * alpha - a  # angle from the nearest point
    return inner * math.sin(alpha) / (inner * math.sin(alpha) * math.cos(phi) + (1 - inner * math.cos(alpha)) * math.sin(phi))


def g_fat_star(u, v):
    return math.hypot(u, v + 0.04) <= 0.64 * star_radius(u, v + 0.04)


def star_picture(full):
    def pixel(x, y):
        u, v = (x - 0.5) * 2.1, (y - 0.53) * 2.1
        r = math.hypot(u, v)
        d = r - star_radius(u, v)
        cover = edge(d, 0.05)
        if cover <= 0:
            return (0, 0, 0, 0)
        rim = 1 - edge(d + 0.1, 0.05)
        if full:
            colour = blend((255, 246, 180), (236, 150, 20), (v + 1) / 2)
            colour = blend(colour, (170, 100, 10), rim * 0.85)
        else:
            colour = blend((50, 46, 80), (210, 190, 130), rim)
        return colour + (int(255 * cover),)
    return pixel


def wide_button(w, h, top, bottom, rim):
    def pixel(x, y):
        d = rounded(x, y, w, h, h * 0.42)
        if d > 0.03:
            return (0, 0, 0, 0)
        if d > -0.04:
            a = 255 if d < 0 else int(255 * (0.03 - d) / 0.03)
            return rim + (a,)
        base = blend(top, bottom, y)
        if y < 0.45:
            base = blend(base, (255, 255, 255), 0.22 * (1 - y / 0.45))
        return base + (255,)
    return smooth(pixel)


def wheel_glow(x, y):
    d = math.hypot(x - 0.5, y - 0.5) * 2
    a = math.atan2(y - 0.5, x - 0.5)
    ray = 0.6 + 0.4 * abs(math.cos(a * 8)) ** 3
    return (255, 214, 120, int(150 * halo(d, 0.55, 1.0, 1.0) * ray))


def panel_flash(x, y):
    # the jackpot panel's flash: golden light, strongest at the middle, fading to the rounded edge
    d = rounded(x, y, 580, 290, 40)
    inside = min(1.0, max(0.0, -d / 0.25))
    centre = 1 - min(1.0, math.hypot((x - 0.5) * 1.4, (y - 0.5)) * 1.6)
    return (255, 226, 140, int(255 * inside * (0.35 + 0.45 * max(0.0, centre))))


def wheel_icon(x, y):
    # the bank's wheel button: a small wheel with its pointer
    u, v = (x - 0.5) / 0.46, (y - 0.54) / 0.46
    if v < -0.92 and abs(u) < 0.25:
        tip = (-v - 0.92) / 0.16
        if abs(u) <= 0.25 * (1 - tip) + 0.02 and tip <= 1:
            return (235, 60, 70, 255)
    r = math.hypot(u, v)
    if r > 1.0:
        return (0, 0, 0, 0)
    return wheel_disc(0.5 + u / 2, 0.5 + v / 2, 96.0)


def bank_wheel_button():
    # the bank's way to the wheel: a violet button with the small wheel at its left end
    back = wide_button(200, 64, (150, 110, 240), (80, 50, 170), (40, 24, 100))

    def pixel(x, y):
        px, py = x * 200, y * 64
        if 4 <= px <= 64 and 2 <= py <= 62:
            icon = wheel_icon((px - 4) / 60, (py - 2) / 60)
            if icon[3] > 0:
                base = back(x, y)
                t = icon[3] / 255
                return blend(base[:3], icon[:3], t) + (max(base[3], icon[3]),)
        return back(x, y)
    return pixel


def fortune_pictures():
    return {
        "fortune/wheel.png": (480, 480, wheel_disc),
        "fortune/arrow.png": (48, 76, smooth(wheel_arrow)),
        "fortune/hub.png": (112, 112, badge((255, 214, 110), (190, 120, 30), g_fat_star, (255, 240, 190))),
        "fortune/jackpot.png": (64, 64, badge((255, 220, 90), (210, 120, 10), g_fat_star)),
        "fortune/chest.png": (64, 64, badge((190, 130, 80), (110, 60, 30), g_chest)),
        "fortune/spin.png": (64, 64, badge((110, 200, 250), (30, 100, 190), g_spin)),
        "fortune/star_full.png": (64, 64, smooth(star_picture(True))),
        "fortune/star_empty.png": (64, 64, smooth(star_picture(False))),
        "fortune/flash.png": (580, 290, panel_flash),
        "fortune/button_spin.png": (260, 76, wide_button(260, 76, (255, 170, 70), (214, 84, 30), (130, 50, 20))),
        "fortune/button_free.png": (260, 76, wide_button(260, 76, (120, 214, 100), (40, 140, 50), (20, 80, 30))),
        "fortune/button_disabled.png": (260, 76, wide_button(260, 76, (150, 150, 165), (95, 95, 112), (60, 60, 72))),
        "fortune/glow.png": (640, 640, wheel_glow),
        "fortune/wheel_button.png": (96, 96, smooth(wheel_icon)),
        "fortune/bank_button.png": (200, 64, bank_wheel_button()),
    }


# --- the chest's pictures ---

WOOD_LIGHT, WOOD_DARK = (176, 112, 58), (104, 60, 28)
GOLD, GOLD_DARK = (250, 206, 96), (170, 118, 36)


def chest(opened):
    """A wooden chest with gold bands and a lock, seen from the front; opened, its lid stands up
    behind a glow of coins."""
    def pixel(x, y):
        # body: x 0.12..0.88, y 0.48..0.9; lid: a rounded top over it (or raised when open)
        if 0.12 <= x <= 0.88 and 0.5 <= y <= 0.9:
            if abs(x - 0.3) <= 0.04 or abs(x - 0.7) <= 0.04 or y >= 0.85:
                return blend(GOLD, GOLD_DARK, (y - 0.5) / 0.4) + (255,)
            if abs(x - 0.5) <= 0.06 and 0.5 <= y <= 0.66:
                keyhole = math.hypot(x - 0.5, y - 0.57) <= 0.018 or (abs(x - 0.5) <= 0.008 and 0.57 <= y <= 0.62)
                return (40, 24, 10, 255) if keyhole else GOLD + (255,)
            plank = 0.12 * (int((y - 0.5) / 0.1) % 2)
            return blend(WOOD_LIGHT, WOOD_DARK, (y - 0.5) / 0.4 + plank) + (255,)
        if opened:
            # the raised lid, leaning back, and the glow of what is inside
            if 0.16 <= x <= 0.84 and 0.14 <= y <= 0.34:
                if abs(x - 0.3) <= 0.04 or abs(x - 0.7) <= 0.04 or y <= 0.18:
                    return GOLD_DARK + (255,)
                return blend(WOOD_DARK, WOOD_LIGHT, (y - 0.14) / 0.2) + (255,)
            d = math.hypot((x - 0.5) / 0.38, (y - 0.5) / 0.14)
            if d <= 1 and y <= 0.5:
                # a heap of coins: rims where two rows of discs meet
                cx, cy = (x * 14) % 1 - 0.5, (y * 20 + (int(x * 14) % 2) * 0.5) % 1 - 0.5
                rim = 0.32 <= math.hypot(cx, cy) <= 0.5
                return (GOLD_DARK if rim else (255, 232, 140)) + (255,)
            if d <= 1.7 and y < 0.5 and 0.14 <= x <= 0.86:
                return (255, 236, 150, int(170 * (1.7 - d) / 0.7))
            return (0, 0, 0, 0)
        # the closed lid: a half cylinder from y 0.3 to 0.5
        if 0.12 <= x <= 0.88 and 0.26 <= y < 0.5:
            top = 0.5 - 0.22 * math.sqrt(max(0.0, 1 - ((x - 0.5) / 0.38) ** 2))
            if y < top:
                return (0, 0, 0, 0)
            if abs(x - 0.3) <= 0.04 or abs(x - 0.7) <= 0.04 or y >= 0.47:
                return blend(GOLD, GOLD_DARK, (y - top) / 0.25) + (255,)
            return blend(WOOD_LIGHT, WOOD_DARK, (y - top) / 0.3) + (255,)
        return (0, 0, 0, 0)
    return smooth(pixel)


def chest_pictures():
    return {
        "shop/chest_closed.png": (128, 128, chest(False)),
        "shop/chest_open.png": (128, 128, chest(True)),
    }


def main():
    write_pictures(shop_pictures(), "shop pictures")
    write_pictures(reward_pictures(), "reward pictures")
    write_pictures(bank_pictures(), "bank pictures")
    write_pictures(fortune_pictures(), "fortune wheel pictures")
    write_pictures(chest_pictures(), "chest pictures")


if __name__ == "__main__":
    main()
