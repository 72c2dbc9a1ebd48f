#!/usr/bin/python3
"""Writes the art of the game's content into data/resolution/: a picture for every element and
group the content script defines (scripts/gen_content.py, so an element added there gets one
too), cut from atlas sheets that elements/elements.xml and groups/groups.xml describe; the element
frames of every style with their caption colours; the group sketches (groups/sketch/<group>.png);
the new-element badges (interface/new1.png to new3.png), the group
selection halo (interface/group_select.png) and the toolbar's tap light (toolbar/tap.png).

Pictures come from the Noto Color Emoji font (Debian's fonts-noto-color-emoji, SIL Open Font
License) where an emoji says what the element is; the few without one get a drawn badge with the
element's initials in DejaVu Sans Bold. Every size is in design units and written at each
resolution folder's pixel scale. Needs Debian's python3-pil, hence the system Python.

Run from the repository root: scripts/gen_icons.py [output data folder, default data]"""

import os
import sys
import zlib
from xml.sax.saxutils import quoteattr

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import gen_content  # noqa: E402

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
BOLD_FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "fonts", "DejaVuSans-Bold.ttf")
BOLD_FALLBACK = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# folder -> pixels per design unit
FOLDERS = {"2732x1536": 2.0, "2048x1536": 2.0, "1366x768": 1.0, "1024x768": 1.0, "683x384": 0.5, "512x384": 0.5}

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

# caption colours of the frame styles, and the default of the Layout
CAPTION = "ff3a2a1a"
FRAME_STYLES = [
    # tag, file, caption colour
    ("Solid", "elements/border_solid.png", CAPTION),
    ("NoPair", "elements/border_dotted.png", CAPTION),
    ("Final", "elements/border_gray.png", "ff505050"),
    ("Ghost", "elements/border_orange.png", "ffb05008"),
    ("Dublicate", "elements/border_gray.png", "ff505050"),
    ("Transparency", None, CAPTION),
    ("Shadow", "elements/border_shadow.png", None),
    ("SelectBorder", "elements/border_select.png", None),
    ("Substrate", "elements/substrate.png", CAPTION),
    ("Overflow", "elements/border_overflow.png", None),
]

_emoji_cache = {}


def emoji_font():
    if not os.path.exists(EMOJI_FONT):
        sys.exit("gen_icons: %s is missing; install Debian's fonts-noto-color-emoji" % EMOJI_FONT)
    return ImageFont.truetype(EMOJI_FONT, 109)  # the font's one bitmap size


def bold_font(size):
    path = BOLD_FONT if os.path.exists(BOLD_FONT) else BOLD_FALLBACK
    return ImageFont.truetype(path, size)


def emoji_image(text):
    """The emoji's bitmap, cropped to what it covers; None when the font has no glyph for it."""
    if text in _emoji_cache:
        return _emoji_cache[text]
    font = emoji_font()
    canvas = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((12, 12), text, font=font, embedded_color=True)
    box = canvas.getchannel("A").getbbox()
    result = canvas.crop(box) if box else None
    if result is not None and len(set(result.getdata())) < 8:
        result = None  # the font's empty box for a missing glyph
    _emoji_cache[text] = result
    return result


def fit(image, size):
    """image scaled to fit a size x size square, centred on a transparent one."""
    w, h = image.size
    scale = size / max(w, h)
    scaled = image.resize((max(1, round(w * scale)), max(1, round(h * scale))), Image.LANCZOS)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(scaled, ((size - scaled.width) // 2, (size - scaled.height) // 2))
    return out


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


def drawn_badge(name, colour, px):
    """A round badge in the group's colour with the name's initials, for an element without emoji."""
    big = px * 4
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    dark = tuple(int(c * 0.55) for c in colour)
    draw.ellipse((big * 0.06, big * 0.06, big * 0.94, big * 0.94), fill=colour + (255,), outline=dark + (255,),
                 width=max(1, big // 24))
    draw.ellipse((big * 0.2, big * 0.12, big * 0.8, big * 0.45), fill=(255, 255, 255, 70))
    font = bold_font(int(big * 0.38))
    text = initials(name)
    box = draw.textbbox((0, 0), text, font=font)
    at = ((big - (box[2] - box[0])) / 2 - box[0], (big - (box[3] - box[1])) / 2 - box[1])
    draw.text((at[0] + big * 0.02, at[1] + big * 0.02), text, font=font, fill=(40, 25, 10, 200))
    draw.text(at, text, font=font, fill=(255, 252, 240, 255))
    return image.resize((px, px), Image.LANCZOS)


def shaded_blob(big, points, top, bottom, outline):
    """A polygon filled with a vertical gradient from top to bottom colour."""
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).polygon(points, fill=255)
    gradient = Image.new("RGBA", (big, big))
    for y in range(big):
        t = y / (big - 1)
        gradient.paste(tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,), (0, y, big, y + 1))
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    image.paste(gradient, (0, 0), mask)
    ImageDraw.Draw(image).polygon(points, outline=outline + (255,), width=max(1, big // 40))
    return image


def lava(big):
    """A molten pool, bright in its middle, with bubbles rising from it."""
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    glow = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse((big * 0.05, big * 0.45, big * 0.95, big * 0.95), fill=(255, 120, 20, 150))
    image.alpha_composite(glow.filter(ImageFilter.GaussianBlur(big / 18)))
    draw = ImageDraw.Draw(image)
    for box, colour in (((0.08, 0.5, 0.92, 0.9), (150, 30, 10)), ((0.16, 0.54, 0.84, 0.85), (235, 80, 20)),
                        ((0.28, 0.6, 0.72, 0.79), (255, 170, 40)), ((0.4, 0.65, 0.6, 0.74), (255, 235, 120))):
        draw.ellipse(tuple(big * v for v in box), fill=colour + (255,))
    for x, y, r in ((0.5, 0.38, 0.1), (0.32, 0.3, 0.06), (0.66, 0.24, 0.05), (0.56, 0.12, 0.035)):
        draw.ellipse((big * (x - r), big * (y - r), big * (x + r), big * (y + r)), fill=(240, 90, 20, 255),
                     outline=(150, 30, 10, 255), width=max(1, big // 60))
        draw.ellipse((big * (x - r * 0.5), big * (y - r * 0.6), big * (x - r * 0.05), big * (y - r * 0.15)),
                     fill=(255, 220, 130, 255))
    return image


def obsidian(big):
    points = [(big * x, big * y) for x, y in ((0.5, 0.08), (0.82, 0.35), (0.72, 0.9), (0.28, 0.9), (0.18, 0.35))]
    image = shaded_blob(big, points, (90, 70, 120), (10, 8, 20), (0, 0, 0))
    ImageDraw.Draw(image).polygon([(big * 0.5, big * 0.12), (big * 0.62, big * 0.4), (big * 0.45, big * 0.55)],
                                  fill=(200, 190, 255, 150))
    return image


def ore(big):
    rock = emoji_image("\U0001FAA8")
    image = fit(rock, big) if rock is not None else shaded_blob(
        big, [(big * 0.1, big * 0.8), (big * 0.3, big * 0.3), (big * 0.7, big * 0.25), (big * 0.9, big * 0.8)],
        (170, 170, 170), (90, 90, 90), (50, 50, 50))
    draw = ImageDraw.Draw(image)
    for x, y in ((0.35, 0.55), (0.55, 0.45), (0.62, 0.65), (0.45, 0.7), (0.7, 0.5)):
        r = 0.045
        draw.ellipse((big * (x - r), big * (y - r), big * (x + r), big * (y + r)), fill=(255, 200, 40, 255),
                     outline=(150, 100, 0, 255))
    return image


def rust(big):
    bolt = emoji_image("\U0001F529")
    image = fit(bolt, big) if bolt is not None else Image.new("RGBA", (big, big), (0, 0, 0, 0))
    tint = Image.new("RGBA", image.size, (190, 90, 30, 255))
    rusty = ImageChops.multiply(image.convert("LA").convert("RGBA"), tint)
    rusty.putalpha(image.getchannel("A"))
    draw = ImageDraw.Draw(rusty)
    for x, y in ((0.3, 0.3), (0.5, 0.55), (0.65, 0.4), (0.4, 0.7)):
        r = 0.05
        draw.ellipse((big * (x - r), big * (y - r), big * (x + r), big * (y + r)), fill=(120, 50, 15, 200))
    return rusty


def snowball(big):
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse((big * 0.1, big * 0.1, big * 0.9, big * 0.9), fill=(200, 220, 240, 255), outline=(120, 150, 190, 255),
                 width=max(1, big // 40))
    draw.ellipse((big * 0.16, big * 0.13, big * 0.8, big * 0.74), fill=(250, 252, 255, 255))
    for x, y in ((0.35, 0.35), (0.6, 0.3), (0.5, 0.55), (0.3, 0.6), (0.68, 0.58)):
        r = 0.03
        draw.ellipse((big * (x - r), big * (y - r), big * (x + r), big * (y + r)), fill=(215, 230, 245, 255))
    return image


def mill(big):
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.polygon([(big * 0.38, big * 0.4), (big * 0.62, big * 0.4), (big * 0.72, big * 0.95), (big * 0.28, big * 0.95)],
                 fill=(200, 150, 100, 255), outline=(110, 70, 40, 255))
    draw.rectangle((big * 0.45, big * 0.75, big * 0.55, big * 0.95), fill=(110, 70, 40, 255))
    cx, cy = big * 0.5, big * 0.38
    import math
    for k in range(4):
        a = math.radians(45 + 90 * k)
        tip = (cx + math.cos(a) * big * 0.42, cy + math.sin(a) * big * 0.42)
        side = (math.cos(a + math.pi / 2) * big * 0.07, math.sin(a + math.pi / 2) * big * 0.07)
        mid = (cx + math.cos(a) * big * 0.1, cy + math.sin(a) * big * 0.1)
        draw.polygon([mid, tip, (tip[0] + side[0], tip[1] + side[1]), (mid[0] + side[0], mid[1] + side[1])],
                     fill=(245, 240, 225, 255), outline=(110, 70, 40, 255))
    draw.ellipse((cx - big * 0.05, cy - big * 0.05, cx + big * 0.05, cy + big * 0.05), fill=(90, 60, 35, 255))
    return image


# elements no emoji says well enough: drawn at 4x, then reduced
DRAWN = {"Lava": lava, "Obsidian": obsidian, "Ore": ore, "Rust": rust, "Snowball": snowball, "Mill": mill}


def element_picture(name, group_colour, px):
    if name in DRAWN:
        return DRAWN[name](px * 4).resize((px, px), Image.LANCZOS)
    emoji = EMOJI.get(name)
    image = emoji_image(emoji) if emoji else None
    if image is None:
        return drawn_badge(name, group_colour, px)
    return fit(image, px)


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
    lock = emoji_image("\U0001F512")
    if lock is not None:
        side = round(22 * scale)
        ghost.alpha_composite(fit(lock, side), (w - side - round(4 * scale), round(4 * scale)))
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


def group_picture(name, colour, px):
    """A card in the group's colour with its emoji in the upper two thirds; the name is drawn below it."""
    r = max(2, round(px * 0.14))
    light = tuple(min(255, int(c * 0.45 + 150)) for c in colour)
    dark = tuple(int(c * 0.6) for c in colour)
    card = rounded((px, px), r, fill=light + (255,), outline=dark + (255,), width=max(1, px // 32))
    band = rounded((px - px // 8, px // 3), r // 2, fill=(255, 255, 255, 150))
    card.alpha_composite(band, (px // 16, px - px // 3 - px // 16))
    image = emoji_image(GROUP_EMOJI.get(name, "")) if name in GROUP_EMOJI else None
    side = round(px * 0.56)
    picture = fit(image, side) if image is not None else drawn_badge(name, colour, side)
    card.alpha_composite(picture, ((px - side) // 2, round(px * 0.07)))
    return card


def sketch_picture(name, colour, px):
    image = emoji_image(GROUP_EMOJI.get(name, "")) if name in GROUP_EMOJI else None
    picture = fit(image, px) if image is not None else drawn_badge(name, colour, px)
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


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "data"
    elements = gen_content.parse_elements()
    check_unique(elements)
    colours = group_colours()
    drawn = [name for name in sorted(elements) if name in DRAWN or emoji_image(EMOJI.get(name, "")) is None]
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
    print("wrote %d element and %d group pictures into %d folders (%d drawn without emoji: %s)"
          % (len(elements), len(gen_content.GROUPS), len(FOLDERS), len(drawn), ", ".join(drawn)))


if __name__ == "__main__":
    main()
