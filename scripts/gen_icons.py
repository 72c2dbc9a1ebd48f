#!/usr/bin/python3
"""Writes the art of the game's content into data/resolution/: a picture for every element and
group the content script defines (scripts/gen_content.py, so an element added there gets one
too), cut from atlas sheets that elements/elements.xml and groups/groups.xml describe; the element
frames of every style with their caption colours; the group sketches (groups/sketch/<group>.png);
the new-element badges (interface/new1.png to new3.png), the group
selection halo (interface/group_select.png) and the toolbar's tap light (toolbar/tap.png).

Pictures come from OpenMoji's colour SVGs (scripts/vector.py: the npm package pinned in
scripts/package.json, CC BY-SA 4.0) where an emoji says what the element is; the few without one
are drawn as SVG of our own (a badge with the element's initials in DejaVu Sans Bold, or a
picture of the thing). Every picture is rendered by rsvg-convert at each resolution folder's own
pixel size (design units times the folder's scale), never enlarged from a smaller bitmap. Needs
Debian's python3-pil and librsvg2-bin, hence the system Python.

Run from the repository root: scripts/gen_icons.py [output data folder, default data]"""

import os
import sys
import zlib
from xml.sax.saxutils import quoteattr

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import gen_content  # noqa: E402
import vector  # noqa: E402
from drawing import PALETTE  # noqa: E402

BOLD_FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "fonts", "DejaVuSans-Bold.ttf")
BOLD_FALLBACK = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# folder -> pixels per design unit
FOLDERS = {"2732x1536": 2.0, "2048x1536": 2.0, "1366x768": 1.0, "1024x768": 1.0, "683x384": 0.5, "512x384": 0.5}

OPENMOJI_VERSION = "17.0.0"  # scripts/package.json pins it
PICTURE = 64             # an element's picture, design units square
FRAME_W, FRAME_H = 88, 104  # the frame around it, with room for the caption below the picture
GROUP = 96               # a group's picture, square
SKETCH = 192             # a group's sketch, square
COLUMNS = 16

# element -> emoji; one each, so no two elements share a picture
EMOJI = {
    "Air": "\U0001F4A8", "Airplane": "\u2708", "Ale": "\U0001F37A", "Ash": "\u26B1", "Astronomer": "\U0001F9D0",
    "Atom": "\u269B", "Baker": "\U0001F950", "Bank": "\U0001F3E6", "Battery": "\U0001F50B", "Beast": "\U0001F43A",
    "Bee": "\U0001F41D", "Beehive": "\U0001FABA", "Bell": "\U0001F514", "Bird": "\U0001F426",
    "Blizzard": "\U0001F32C", "Boat": "\u26F5", "Book": "\U0001F4D6", "Bread": "\U0001F35E", "Brick": "\U0001F9F1",
    "Bridge": "\U0001F309", "Cactus": "\U0001F335", "Car": "\U0001F697", "Cart": "\U0001F6D2", "Castle": "\U0001F3F0",
    "Chip": "\U0001F4BE", "Christmas tree": "\U0001F384", "City": "\U0001F3D9", "Clay": "\U0001F3FA",
    "Cloud": "\u2601", "Coin": "\U0001FA99", "Cold": "\U0001F321", "Comet": "\u2604", "Computer": "\U0001F4BB",
    "Constellation": "\U0001F31F", "Crystal": "\U0001F48E", "Day": "\U0001F305", "Dough": "\U0001FAD3",
    "Dragon": "\U0001F409", "Drought": "\U0001F3DC", "Drum": "\U0001F941", "Dust": "\U0001F9F9",
    "Earth": "\U0001F30D", "Egg": "\U0001F95A", "Electricity": "\u26A1", "Elixir": "\U0001F9EA",
    "Energy": "\U0001F4A5", "Engine": "\U0001F682", "Factory": "\U0001F3ED", "Farmer": "\U0001F69C",
    "Feast": "\U0001F357", "Fir": "\U0001F332", "Fire": "\U0001F525", "Firecracker": "\U0001F9E8",
    "Firework": "\U0001F386", "Fish": "\U0001F41F", "Flour": "\U0001F963", "Flower": "\U0001F338",
    "Fog": "\U0001F32B", "Forest": "\U0001F3D5", "Forge": "\U0001F6E0", "Frost": "\U0001F976", "Fruit": "\U0001F34E",
    "Galaxy": "\U0001F30C", "Garden": "\U0001F337", "Garland": "\U0001F38A", "Gear": "\u2699", "Ghost": "\U0001F47B",
    "Gift": "\U0001F381", "Glacier": "\U0001F5FB", "Glass": "\U0001FA9F", "Gold": "\U0001F947", "Golem": "\U0001F5FF",
    "Grass": "\U0001F33F", "Guitar": "\U0001F3B8", "Gunpowder": "\U0001F4A3", "Hangover": "\U0001F974",
    "Honey": "\U0001F36F", "Horse": "\U0001F40E", "Hourglass": "\u231B", "House": "\U0001F3E0",
    "Human": "\U0001F9CD", "Hunter": "\U0001F3F9", "Ice": "\U0001F9CA", "Iceberg": "\U0001F3D4",
    "Igloo": "\U0001F6D6", "Internet": "\U0001F310", "Jam": "\U0001F353", "Knight": "\u2694",
    "Laboratory": "\U0001F52C", "Lamp": "\U0001F4A1", "Lantern": "\U0001F3EE", "Lens": "\U0001F50D",
    "Life": "\U0001F9EC", "Lightning": "\U0001F329", "Lizard": "\U0001F98E", "Magnet": "\U0001F9F2",
    "Metal": "\U0001F529", "Meteor": "\U0001F320", "Miner": "\u26CF", "Money": "\U0001F4B0", "Moon": "\U0001F319",
    "Moss": "\U0001F340", "Mountain": "\u26F0", "Mud": "\U0001F7E4", "Mushroom": "\U0001F344", "Night": "\U0001F303",
    "Omelette": "\U0001F373", "Orb": "\U0001F52E", "Orchestra": "\U0001F3BB", "Ornament": "\U0001F380",
    "Owl": "\U0001F989", "Paper": "\U0001F4C4", "Park": "\u26F2", "Penguin": "\U0001F427", "Phoenix": "\U0001F985",
    "Piano": "\U0001F3B9", "Pie": "\U0001F967", "Plankton": "\U0001F9A0", "Potion": "\u2697",
    "Pressure": "\U0001F5DC", "Radio": "\U0001F4FB", "Rail": "\U0001F6E4", "Rain": "\U0001F327",
    "Rainbow": "\U0001F308", "River": "\U0001F3DE", "Road": "\U0001F6E3", "Robot": "\U0001F916",
    "Rocket": "\U0001F680", "Sailor": "\u2693", "Salt": "\U0001F9C2", "Salute": "\U0001F389", "Sand": "\U0001F3D6",
    "Satellite": "\U0001F6F0", "Scientist": "\U0001F97C", "Sea": "\U0001F30A", "Seed": "\U0001F330",
    "Sheep": "\U0001F411", "Sky": "\U0001F324", "Skyscraper": "\U0001F3E2", "Sled": "\U0001F6F7", "Smith": "\u2692",
    "Snow": "\U0001F328", "Snowflake": "\u2744", "Snowman": "\u26C4", "Song": "\U0001F3B5", "Sound": "\U0001F50A",
    "Soup": "\U0001F372", "Space": "\U0001FA90", "Spark": "\u2728", "Sparkler": "\U0001F387", "Spell": "\U0001F4DC",
    "Sprout": "\U0001F331", "Star": "\u2B50", "Steam": "\u2668", "Stone": "\U0001FAA8", "Storm": "\u26C8",
    "Sun": "\u2600", "Telescope": "\U0001F52D", "Time": "\u23F0", "Tool": "\U0001F528", "Tower": "\U0001F5FC",
    "Train": "\U0001F686", "Tree": "\U0001F333", "Unicorn": "\U0001F984", "Village": "\U0001F3D8",
    "Void": "\U0001F573", "Volcano": "\U0001F30B", "Wall": "\U0001F6A7", "Wand": "\U0001FA84", "Water": "\U0001F4A7",
    "Wheat": "\U0001F33E", "Wheel": "\U0001F6DE", "Wind": "\U0001F343", "Wine": "\U0001F377", "Wire": "\U0001F50C",
    "Wizard": "\U0001F9D9", "Wood": "\U0001FAB5", "Worm": "\U0001FAB1",
}

GROUP_EMOJI = {
    "Elements": "\U0001F300", "Weather": "\u26C5", "Heavens": "\U0001F320", "Minerals": "\U0001F48E",
    "Metals": "\U0001F529", "Plants": "\U0001F33F", "Animals": "\U0001F43E", "Food": "\U0001F37D",
    "Tavern": "\U0001F37B", "Tools": "\U0001F9F0", "People": "\U0001F465", "Buildings": "\U0001F3D8",
    "Winter": "\u2603", "Machines": "\u2699", "Science": "\U0001F52C", "Sorcery": "\U0001FA84",
    "Streets": "\U0001F6A6", "Music": "\U0001F3BC", "Holiday": "\U0001F386",
}

# caption colours of the frame styles, and the default of the Layout: dark ink on the cream cards;
# an icon drawn without its card (the falling-blocks game's queue and bonus) stands on the
# interface's dark panels, so its caption takes the frames' cream
CAPTION = "ff3a2a1a"
BARE_CAPTION = "ff%02x%02x%02x" % PALETTE["cream"]
FRAME_STYLES = [
    # tag, file, caption colour
    ("Solid", "elements/border_solid.png", CAPTION),
    ("NoPair", "elements/border_dotted.png", CAPTION),
    ("Final", "elements/border_gray.png", "ff505050"),
    ("Ghost", "elements/border_orange.png", "ffb05008"),
    ("Dublicate", "elements/border_gray.png", "ff505050"),
    ("Transparency", None, BARE_CAPTION),
    ("Shadow", "elements/border_shadow.png", None),
    ("SelectBorder", "elements/border_select.png", None),
    ("Substrate", "elements/substrate.png", CAPTION),
    ("Overflow", "elements/border_overflow.png", None),
]

def bold_font(size):
    path = BOLD_FONT if os.path.exists(BOLD_FONT) else BOLD_FALLBACK
    return ImageFont.truetype(path, size)


def hue_colour(hue, saturation=0.6, value=0.85):
    h = (hue % 1.0) * 6
    c = value * saturation
    x = c * (1 - abs(h % 2 - 1))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h) % 6]
    m = value - c
    return tuple(int(round((v + m) * 255)) for v in (r, g, b))


def initials(name):
    words = name.split()
    return ((words[0][0] + words[1][0]) if len(words) > 1 else name[:2]).upper()


def shade(colour, factor):
    return tuple(min(255, int(c * factor)) for c in colour)


# ---------------------------------------------------------------- drawn pictures, as SVG (100 units)
def badge_svg(name, colour):
    """A round badge in the group's colour with the name's initials, for an element without emoji."""
    dark, light = vector.hexc(shade(colour, 0.55)), vector.hexc(shade(colour, 1.25))
    defs = ('<radialGradient id="b" cx="0.38" cy="0.32" r="0.75"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>' % (light, vector.hexc(colour)))
    text = initials(name)
    return vector.document(
        '<circle cx="50" cy="50" r="45" fill="url(#b)" stroke="%s" stroke-width="4"/>'
        '<ellipse cx="50" cy="27" rx="30" ry="15" fill="#ffffff" fill-opacity="0.28"/>'
        '<text x="51.5" y="64.5" font-family="DejaVu Sans" font-weight="bold" font-size="38" '
        'text-anchor="middle" fill="#28190a" fill-opacity="0.75">%s</text>'
        '<text x="50" y="63" font-family="DejaVu Sans" font-weight="bold" font-size="38" '
        'text-anchor="middle" fill="#fffcf0">%s</text>' % (dark, text, text), defs=defs)


def lava_svg():
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ff7814" '
            'stop-opacity="0.7"/><stop offset="1" stop-color="#ff7814" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="p" cx="0.5" cy="0.45" r="0.55"><stop offset="0" stop-color="#ffeb78"/>'
            '<stop offset="0.35" stop-color="#ffaa28"/><stop offset="0.7" stop-color="#eb5014"/>'
            '<stop offset="1" stop-color="#96200a"/></radialGradient>')
    bubbles = "".join(
        '<circle cx="%g" cy="%g" r="%g" fill="#f05a14" stroke="#961e0a" stroke-width="1.5"/>'
        '<circle cx="%g" cy="%g" r="%g" fill="#ffdc82"/>' % (x, y, r, x - r * 0.3, y - r * 0.35, r * 0.3)
        for x, y, r in ((50, 38, 10), (32, 30, 6), (66, 24, 5), (56, 12, 3.5)))
    return vector.document('<ellipse cx="50" cy="72" rx="48" ry="28" fill="url(#g)"/>'
                           '<ellipse cx="50" cy="70" rx="42" ry="20" fill="url(#p)" stroke="#6e1405" '
                           'stroke-width="2"/>' + bubbles, defs=defs)


def obsidian_svg():
    defs = ('<linearGradient id="o" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#5a4678"/>'
            '<stop offset="1" stop-color="#0a0814"/></linearGradient>')
    return vector.document('<polygon points="50,8 82,35 72,90 28,90 18,35" fill="url(#o)" stroke="#000000" '
                           'stroke-width="2.5" stroke-linejoin="round"/>'
                           '<polygon points="50,12 62,40 45,55" fill="#c8beff" fill-opacity="0.6"/>'
                           '<polygon points="28,88 40,60 72,88" fill="#000000" fill-opacity="0.25"/>', defs=defs)


def ore_svg():
    rock = vector.emoji_source("\U0001FAA8")
    gold = "".join('<circle cx="%g" cy="%g" r="4.5" fill="#ffc828" stroke="#966400" stroke-width="1"/>'
                   '<circle cx="%g" cy="%g" r="1.5" fill="#fff5c8"/>' % (x, y, x - 1.3, y - 1.3)
                   for x, y in ((35, 55), (55, 45), (62, 65), (45, 70), (70, 50)))
    return vector.document(vector.nested(vector.cropped(rock), 0, 0, 100, 100) + gold)


def rust_svg():
    bolt = vector.emoji_source("\U0001F529")
    # grey made from the picture's light, then multiplied by the rust's colour
    defs = ('<filter id="r" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="'
            '0.22 0.44 0.08 0 0.02  0.10 0.21 0.04 0 0.01  0.04 0.07 0.01 0 0  0 0 0 1 0"/></filter>')
    spots = "".join('<circle cx="%g" cy="%g" r="5" fill="#78320f" fill-opacity="0.8"/>' % (x, y)
                    for x, y in ((30, 30), (50, 55), (65, 40), (40, 70)))
    return vector.document('<g filter="url(#r)">%s</g>%s' % (vector.nested(vector.cropped(bolt), 0, 0, 100, 100),
                                                             spots), defs=defs)


def snowball_svg():
    defs = ('<radialGradient id="s" cx="0.4" cy="0.35" r="0.65"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.6" stop-color="#e6f0fa"/><stop offset="1" stop-color="#a0b9d7"/></radialGradient>')
    flecks = "".join('<circle cx="%g" cy="%g" r="3" fill="#d2e1f0"/>' % (x, y)
                     for x, y in ((35, 35), (60, 30), (50, 55), (30, 60), (68, 58)))
    return vector.document('<ellipse cx="50" cy="92" rx="34" ry="5" fill="#506482" fill-opacity="0.3"/>'
                           '<circle cx="50" cy="50" r="40" fill="url(#s)" stroke="#7896be" stroke-width="2.5"/>'
                           + flecks, defs=defs)


def mill_svg():
    import math
    sails = ""
    for k in range(4):
        a = math.radians(45 + 90 * k)
        ca, sa, cn, sn = math.cos(a), math.sin(a), math.cos(a + math.pi / 2), math.sin(a + math.pi / 2)
        mid = (50 + ca * 10, 38 + sa * 10)
        tip = (50 + ca * 42, 38 + sa * 42)
        pts = [mid, tip, (tip[0] + cn * 7, tip[1] + sn * 7), (mid[0] + cn * 7, mid[1] + sn * 7)]
        sails += ('<polygon points="%s" fill="#f5f0e1" stroke="#6e4628" stroke-width="1.5" '
                  'stroke-linejoin="round"/>' % " ".join("%.2f,%.2f" % p for p in pts))
    defs = ('<linearGradient id="t" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#dcaa78"/>'
            '<stop offset="1" stop-color="#a0704a"/></linearGradient>')
    return vector.document('<polygon points="38,40 62,40 72,95 28,95" fill="url(#t)" stroke="#6e4628" '
                           'stroke-width="1.5" stroke-linejoin="round"/>'
                           '<rect x="45" y="75" width="10" height="20" rx="4" fill="#6e4628"/>'
                           + sails + '<circle cx="50" cy="38" r="5" fill="#5a3c23"/>', defs=defs)


# elements no emoji says well enough: drawn as vectors of our own
DRAWN = {"Lava": lava_svg, "Obsidian": obsidian_svg, "Ore": ore_svg, "Rust": rust_svg, "Snowball": snowball_svg,
         "Mill": mill_svg}


def element_svg(name, group_colour):
    """The element's picture as one SVG document, filling its square."""
    if name in DRAWN:
        return DRAWN[name]()
    source = vector.emoji_source(EMOJI.get(name, ""))
    return vector.cropped(source) if source else badge_svg(name, group_colour)


def element_picture(name, group_colour, px):
    return vector.render(element_svg(name, group_colour), px, px)


def rounded(size, radius, fill=None, outline=None, width=0):
    w, h = size
    image = Image.new("RGBA", (w * 4, h * 4), (0, 0, 0, 0))
    ImageDraw.Draw(image).rounded_rectangle((0, 0, w * 4 - 1, h * 4 - 1), radius * 4, fill=fill, outline=outline,
                                            width=width * 4)
    return image.resize((w, h), Image.LANCZOS)


def dotted_ring(size, radius, colour, width, dash):
    ring = rounded(size, radius, outline=colour, width=width)
    mask = Image.new("L", size, 0)
    draw = ImageDraw.Draw(mask)
    w, h = size
    for x in range(-h, w + h, dash * 2):
        draw.polygon([(x, 0), (x + dash, 0), (x + dash - h, h), (x - h, h)], fill=255)
    ring.putalpha(ImageChops.multiply(ring.getchannel("A"), mask))
    return ring


def frame_pictures(scale):
    """file -> image of every frame style, at the folder's scale."""
    w, h = round(FRAME_W * scale), round(FRAME_H * scale)
    r = max(2, round(12 * scale))
    line = max(1, round(3 * scale))
    card = (252, 246, 230, 255)
    brown = (120, 86, 52, 255)
    out = {}
    solid = rounded((w, h), r, fill=card, outline=brown, width=line)
    out["elements/border_solid.png"] = solid
    dotted = rounded((w, h), r, fill=card)
    dotted.alpha_composite(dotted_ring((w, h), r, brown, line, max(2, round(6 * scale))))
    out["elements/border_dotted.png"] = dotted
    out["elements/border_gray.png"] = rounded((w, h), r, fill=(226, 226, 222, 255), outline=(130, 130, 130, 255),
                                               width=line)
    ghost = rounded((w, h), r, fill=(255, 238, 214, 235), outline=(236, 130, 24, 255), width=line + 1)
    side = round(22 * scale)
    lock = vector.emoji("\U0001F512", side)
    if lock is not None:
        ghost.alpha_composite(lock, (w - side - round(4 * scale), round(4 * scale)))
    out["elements/border_orange.png"] = ghost
    shadow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    inner = rounded((w - 2 * line, h - 2 * line), r, fill=(40, 25, 10, 110))
    shadow.alpha_composite(inner, (line, line + max(1, round(2 * scale))))
    out["elements/border_shadow.png"] = shadow.filter(ImageFilter.GaussianBlur(max(1, 2 * scale)))
    out["elements/border_select.png"] = rounded((w, h), r, outline=(255, 200, 40, 255), width=line + 2)
    out["elements/substrate.png"] = rounded((w, h), r, fill=(255, 255, 255, 200))
    # a soft gloss over the card's top
    gloss = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    band = rounded((w - 4 * line, round(h * 0.3)), r, fill=(255, 255, 255, 60))
    gloss.alpha_composite(band, (2 * line, 2 * line))
    out["elements/border_overflow.png"] = gloss
    return out


def mark_pictures(scale):
    out = {}
    side = round(28 * scale)
    for count, text in ((1, "1"), (2, "2"), (3, "3+")):
        big = side * 4
        image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        draw.ellipse((4, 4, big - 4, big - 4), fill=(214, 40, 40, 255), outline=(255, 255, 255, 255), width=big // 12)
        font = bold_font(int(big * (0.55 if len(text) == 1 else 0.42)))
        box = draw.textbbox((0, 0), text, font=font)
        draw.text(((big - (box[2] - box[0])) / 2 - box[0], (big - (box[3] - box[1])) / 2 - box[1]), text, font=font,
                  fill=(255, 255, 255, 255))
        out["interface/new%d.png" % count] = image.resize((side, side), Image.LANCZOS)
    # the halo: white, tinted with the group's colour when drawn
    halo_side = round(GROUP * 1.2 * scale)
    halo = Image.new("RGBA", (halo_side, halo_side), (255, 255, 255, 0))
    ring = Image.new("L", (halo_side, halo_side), 0)
    inset = round(GROUP * 0.08 * scale)
    ImageDraw.Draw(ring).rounded_rectangle((inset, inset, halo_side - inset, halo_side - inset),
                                           round(18 * scale), outline=255, width=max(2, round(8 * scale)))
    halo.putalpha(ring.filter(ImageFilter.GaussianBlur(max(1, 4 * scale))))
    out["interface/group_select.png"] = halo
    tap_side = round(72 * scale)
    tap = Image.new("RGBA", (tap_side, tap_side), (255, 250, 220, 0))
    glow = Image.new("L", (tap_side, tap_side), 0)
    ImageDraw.Draw(glow).ellipse((tap_side * 0.15, tap_side * 0.15, tap_side * 0.85, tap_side * 0.85), fill=200)
    tap.putalpha(glow.filter(ImageFilter.GaussianBlur(max(1, tap_side / 10))))
    out["toolbar/tap.png"] = tap
    return out


def group_svg(name, colour):
    """A card in the group's colour with its emoji in the upper two thirds and a lit strip below it for
    the name the screen writes there; 100 units square."""
    light = tuple(min(255, int(c * 0.45 + 150)) for c in colour)
    dark = shade(colour, 0.6)
    defs = ('<linearGradient id="c" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            % (vector.hexc(shade(light, 1.08)), vector.hexc(shade(light, 0.86))))
    source = vector.emoji_source(GROUP_EMOJI.get(name, ""))
    picture = vector.cropped(source) if source else badge_svg(name, colour)
    return vector.document(
        '<rect x="1.6" y="1.6" width="96.8" height="96.8" rx="14" fill="url(#c)" stroke="%s" stroke-width="3.2"/>'
        '<rect x="6" y="8" width="88" height="22" rx="10" fill="#ffffff" fill-opacity="0.22"/>'
        '<rect x="6.25" y="60.4" width="87.5" height="33.3" rx="7" fill="#ffffff" fill-opacity="0.59"/>%s'
        % (vector.hexc(dark), vector.nested(picture, 22, 7, 56, 56)), defs=defs)


def group_picture(name, colour, px):
    return vector.render(group_svg(name, colour), px, px)


def sketch_picture(name, colour, px):
    source = vector.emoji_source(GROUP_EMOJI.get(name, ""))
    picture = vector.render(vector.cropped(source) if source else badge_svg(name, colour), px, px)
    grey = picture.convert("LA").convert("RGBA")
    tint = Image.new("RGBA", grey.size, (112, 84, 50, 255))
    sepia = ImageChops.multiply(grey, tint)
    sepia.putalpha(picture.getchannel("A").point(lambda a: a * 45 // 100))
    return sepia


def save(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)


def atlas(pictures, px):
    """[(sheet image)], name -> (sheet, column, row)."""
    names = sorted(pictures)
    per_sheet = COLUMNS * COLUMNS
    sheets, places = [], {}
    for first in range(0, len(names), per_sheet):
        chunk = names[first:first + per_sheet]
        rows = (len(chunk) + COLUMNS - 1) // COLUMNS
        sheet = Image.new("RGBA", (min(len(chunk), COLUMNS) * px, rows * px), (0, 0, 0, 0))
        for i, name in enumerate(chunk):
            col, row = i % COLUMNS, i // COLUMNS
            sheet.alpha_composite(pictures[name], (col * px, row * px))
            places[name] = (len(sheets), col, row)
        sheets.append(sheet)
    return sheets, places


def description(px, places, sheet_name, colours=None, layout=""):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<Background>", '  <Size width="%d" height="%d"/>' % (px, px)]
    for name in sorted(places):
        sheet, col, row = places[name]
        colour = ' bgcolor="ff%02x%02x%02x"' % colours[name] if colours else ""
        lines.append('  <Layer name=%s x="%d" y="%d" path="%s"%s/>' % (quoteattr(name), col, row, sheet_name % sheet,
                                                                      colour))
    lines.append("</Background>")
    if layout:
        lines.append(layout)
    return "\n".join(lines) + "\n"


def frame_layout():
    lines = ['<Layout color="%s">' % CAPTION]
    for tag, image, colour in FRAME_STYLES:
        attrs = (' image="%s"' % image if image else "") + (' color="%s"' % colour if colour else "")
        lines.append("  <%s%s/>" % (tag, attrs))
    lines.append("</Layout>")
    return "\n".join(lines)


def group_colours():
    groups = list(gen_content.GROUPS)
    return {name: hue_colour(i / len(groups)) for i, name in enumerate(groups)}


def check_unique(elements):
    used = {}
    for name in elements:
        emoji = EMOJI.get(name)
        if emoji is None:
            continue
        if emoji in used:
            sys.exit("gen_icons: %s and %s share a picture" % (used[emoji], name))
        used[emoji] = name


def write_licence(root, elements):
    """OpenMoji's licence and what of it the pictures use, beside the pictures (CC BY-SA asks both)."""
    folder = os.path.join(root, "licenses")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(vector.HERE, "node_modules", "openmoji", "LICENSE.txt"), encoding="utf-8") as f:
        licence = f.read()
    with open(os.path.join(folder, "OpenMoji-CC-BY-SA-4.0.txt"), "w", encoding="utf-8") as f:
        f.write(licence)
    lines = ["Emoji pictures designed by OpenMoji (https://openmoji.org/), the open-source emoji and icon",
             "project, version %s; licence: CC BY-SA 4.0 (OpenMoji-CC-BY-SA-4.0.txt beside this file)." % OPENMOJI_VERSION,
             "",
             "The element and group pictures under resolution/*/elements and resolution/*/groups are rendered",
             "from these OpenMoji SVGs by scripts/gen_icons.py: cropped to what they cover and drawn at each",
             "folder's size; a group's emoji stands on a coloured card; Ore adds gold grains to the rock,",
             "Rust is the nut and bolt recoloured with spots; the sketches are sepia copies. These adapted",
             "pictures are shared under the same licence, CC BY-SA 4.0. The puzzles' win pictures under",
             "resolution/*/icons (scripts/gen_puzzle_images.py) put the target element's picture on a",
             "burst of our own; they are shared under the same licence too.",
             "",
             "element or group: OpenMoji file"]
    for name in sorted(elements):
        if name in DRAWN and name not in ("Ore", "Rust"):
            continue
        source = {"Ore": "\U0001FAA8", "Rust": "\U0001F529"}.get(name, EMOJI.get(name, ""))
        path = vector.emoji_file(source) if source else None
        if path:
            lines.append("%s: %s" % (name, os.path.basename(path)))
    for name in gen_content.GROUPS:
        path = vector.emoji_file(GROUP_EMOJI.get(name, ""))
        if path:
            lines.append("group %s: %s" % (name, os.path.basename(path)))
    lines.append("padlock of the ghost frame: %s" % os.path.basename(vector.emoji_file("\U0001F512")))
    with open(os.path.join(folder, "OpenMoji.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "data"
    elements = gen_content.parse_elements()
    check_unique(elements)
    colours = group_colours()
    vector.require()
    drawn = [name for name in sorted(elements) if name in DRAWN or vector.emoji_source(EMOJI.get(name, "")) is None]
    for folder, scale in FOLDERS.items():
        base = os.path.join(root, "resolution", folder)
        px = round(PICTURE * scale)
        pictures = {name: element_picture(name, colours[info["group"]], px) for name, info in elements.items()}
        sheets, places = atlas(pictures, px)
        for index, sheet in enumerate(sheets):
            save(sheet, os.path.join(base, "elements", "elements_%d.png" % index))
        with open(os.path.join(base, "elements", "elements.xml"), "w", encoding="utf-8") as f:
            f.write(description(px, places, "elements_%d.png", layout=frame_layout()))
        for path, image in frame_pictures(scale).items():
            save(image, os.path.join(base, path))

        gpx = round(GROUP * scale)
        groups = {name: group_picture(name, colours[name], gpx) for name in gen_content.GROUPS}
        sheets, places = atlas(groups, gpx)
        for index, sheet in enumerate(sheets):
            save(sheet, os.path.join(base, "groups", "groups_%d.png" % index))
        with open(os.path.join(base, "groups", "groups.xml"), "w", encoding="utf-8") as f:
            f.write(description(gpx, places, "groups_%d.png", colours=colours))
        for name in gen_content.GROUPS:
            # a faint one-tone drawing: 64 colours lose nothing that shows
            sketch = sketch_picture(name, colours[name], round(SKETCH * scale)).quantize(64, Image.FASTOCTREE)
            save(sketch, os.path.join(base, "groups", "sketch", name + ".png"))
        for path, image in mark_pictures(scale).items():
            save(image, os.path.join(base, path))
    write_licence(root, elements)
    print("wrote %d element and %d group pictures into %d folders (%d drawn without emoji: %s)"
          % (len(elements), len(gen_content.GROUPS), len(FOLDERS), len(drawn), ", ".join(drawn)))


if __name__ == "__main__":
    main()
