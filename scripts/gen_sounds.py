#!/usr/bin/env python3
"""Writes the game's sounds into data/sounds/: every effect, voice line and music track the game asks
for by name, synthesised here (short mono Ogg Vorbis files), and the two tables that name them,
sounds.xml and music.xml with its play lists.

Run from the repository root: scripts/gen_sounds.py. It needs libsndfile (libsndfile1), through
which it encodes the files; it uses nothing but the Python standard library otherwise. Edit the
tables below, run it, and commit what it writes."""

import ctypes
import ctypes.util
import math
import os
import random
import struct
import sys
import zlib
from xml.sax.saxutils import escape, quoteattr

RATE = 22050
OUT = os.path.join("data", "sounds")

# ---------------------------------------------------------------- synthesis helpers


def envelope(n, attack=0.01, release=0.08):
    """Linear attack, exponential-ish release, as a list of n gains."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        if i > n - r:
            g *= max(0.0, (n - i) / r) ** 2
        out.append(g)
    return out


def tone(seconds, f0, f1=None, shape="sine", attack=0.01, release=0.08, vibrato=0.0):
    """A note gliding from f0 to f1 (Hz)."""
    n = int(seconds * RATE)
    f1 = f0 if f1 is None else f1
    env = envelope(n, attack, release)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 6 * i / RATE)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "saw":
            v = 0.8 * (((phase / (2 * math.pi)) % 1.0) * 2 - 1)
        else:  # "soft": a sine with two overtones
            v = 0.7 * math.sin(phase) + 0.2 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)
        out.append(v * env[i])
    return out


def noise(seconds, seed, low=0.0, release=0.1, attack=0.005):
    """Noise, smoothed by a one-pole low-pass (low 0: bright .. 0.98: dull)."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, release)
    y = 0.0
    out = []
    for i in range(n):
        y = low * y + (1 - low) * rnd.uniform(-1, 1)
        out.append(y * env[i])
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def gain(samples, g):
    return [v * g for v in samples]


def normalise(samples, peak=0.8):
    m = max(1e-9, max(abs(v) for v in samples))
    return [v * peak / m for v in samples]


def arpeggio(freqs, note, shape="soft"):
    return seq(*[tone(note, f, shape=shape, release=note * 0.5) for f in freqs])


def voice(syllables, pitch, seed):
    """A murmur of vowel-like syllables: a buzz shaped by two moving formants."""
    rnd = random.Random(seed)
    out = []
    for k in range(syllables):
        n = int(rnd.uniform(0.12, 0.2) * RATE)
        f = pitch * rnd.uniform(0.9, 1.15)
        form1, form2 = rnd.choice([(700, 1200), (400, 2000), (300, 800), (600, 1700)])
        env = envelope(n, 0.02, 0.06)
        phase = 0.0
        for i in range(n):
            phase += 2 * math.pi * f / RATE
            v = 0.0
            for h in range(1, 12):
                hf = h * f
                weight = math.exp(-((hf - form1) / 250) ** 2) + 0.6 * math.exp(-((hf - form2) / 350) ** 2)
                v += weight * math.sin(h * phase) / h
            out.append(v * env[i])
        out.extend(silence(0.03))
    return out


def melody(notes, beat, shape, bass=None):
    """notes: semitones above A3 (None rests), one per beat; an optional bass line under it."""
    def hz(semi):
        return 220.0 * 2 ** (semi / 12)
    line = seq(*[silence(beat) if s is None else tone(beat, hz(s), shape=shape, release=beat * 0.6) for s in notes])
    if bass:
        low = seq(*[tone(beat * 2, hz(s - 12), shape="sine", release=beat) for s in bass])
        line = mix(line, gain(low, 0.5))
    return line


# ---------------------------------------------------------------- the sounds
# name -> (recipe, preload, volume, variants); a variant list gives one file per recipe.

C, E, G, HI_C = 261.6, 329.6, 392.0, 523.3

EFFECTS = {
    # the interface
    "sfx_btn_hover": ([lambda: tone(0.06, 1800, 2200, attack=0.002, release=0.04)], True, 0.5),
    "button_click": ([lambda: tone(0.05, 900, 600, shape="square", attack=0.001, release=0.03)], True, 0.7),
    "sfx_dlg_appear": ([lambda: mix(tone(0.25, 400, 900, release=0.15), gain(noise(0.25, 1, 0.9), 0.3))], True, 0.8),
    "sfx_dlg_dismiss": ([lambda: mix(tone(0.2, 900, 350, release=0.12), gain(noise(0.2, 2, 0.9), 0.3))], True, 0.8),
    "notification_appear": ([lambda: seq(tone(0.09, 1320), tone(0.14, 1760, release=0.1))], False, 1.0),
    # the main game screen
    "element_click": ([lambda: tone(0.07, 700, 500, attack=0.002, release=0.05),
                       lambda: tone(0.07, 760, 540, attack=0.002, release=0.05),
                       lambda: tone(0.07, 820, 600, attack=0.002, release=0.05)], True, 0.8),
    "wrong_click": ([lambda: tone(0.18, 160, 120, shape="square", release=0.1)], True, 0.7),
    "no": ([lambda: seq(tone(0.1, 300, shape="square"), tone(0.16, 220, shape="square", release=0.1))], True, 0.7),
    "flight": ([lambda: gain(noise(0.45, 3, 0.7, release=0.3, attack=0.15), 0.8)], True, 0.8),
    "flash": ([lambda: mix(noise(0.3, 4, 0.2, release=0.25), tone(0.3, 2000, 800, release=0.25))], True, 1.0),
    "group_open": ([lambda: seq(tone(0.07, C), tone(0.07, E), tone(0.12, G, release=0.1))], True, 0.8),
    "group_close": ([lambda: seq(tone(0.07, G), tone(0.07, E), tone(0.12, C, release=0.1))], True, 0.8),
    "new_element": ([lambda: seq(arpeggio([C, E, G], 0.08), tone(0.3, HI_C, shape="soft", release=0.25))], True, 1.0),
    "old_element": ([lambda: seq(tone(0.1, G, shape="soft"), tone(0.2, E, shape="soft", release=0.15)),
                     lambda: seq(tone(0.1, E, shape="soft"), tone(0.2, C, shape="soft", release=0.15))], True, 0.9),
    "synthesis_complete": ([lambda: mix(tone(0.5, C, shape="soft", release=0.4), tone(0.5, E, shape="soft", release=0.4),
                                        tone(0.5, G, shape="soft", release=0.4))], True, 0.9),
    "hint": ([lambda: seq(tone(0.1, 1046, vibrato=0.01), tone(0.25, 1568, release=0.2, vibrato=0.01))], True, 0.9),
    "encyclopedia_sorting_slide_0": ([lambda: gain(noise(0.25, 5, 0.85, release=0.2, attack=0.05), 0.9)], False, 0.7),
    "encyclopedia_sorting_slide_1": ([lambda: gain(noise(0.3, 6, 0.88, release=0.2, attack=0.05), 0.9)], False, 0.7),
    # screens, shop and mini-games
    "children_mode_on": ([lambda: arpeggio([G, HI_C, 659.3], 0.1)], False, 0.9),
    "credits_screen_whoosh": ([lambda: gain(noise(0.6, 7, 0.8, release=0.4, attack=0.2), 0.9)], False, 0.8),
    "hint_recharged": ([lambda: seq(tone(0.08, 880), tone(0.08, 1108), tone(0.2, 1318, release=0.15))], False, 0.9),
    "hint_buy": ([lambda: mix(seq(tone(0.06, 2637), tone(0.2, 3136, release=0.15)), gain(noise(0.26, 8, 0.3), 0.2))],
                 False, 0.9),
    "quest_intro_transition": ([lambda: mix(tone(0.7, 200, 800, shape="soft", attack=0.2, release=0.3),
                                            gain(noise(0.7, 9, 0.9, attack=0.2, release=0.3), 0.4))], False, 0.9),
    "match_blast": ([lambda: mix(noise(0.35, 10, 0.6, release=0.3), tone(0.35, 120, 50, release=0.3))], False, 1.0),
    "click": ([lambda: tone(0.04, 1200, 800, shape="soft", attack=0.001, release=0.03)], False, 0.7),
    "move": ([lambda: tone(0.06, 300, 360, shape="soft", attack=0.002, release=0.04)], False, 0.7),
    "wof_turn": ([lambda: seq(*[seq(tone(0.02, 2500, attack=0.001, release=0.015), silence(0.05)) for _ in range(6)])],
                 False, 0.8),
    "wof_win": ([lambda: seq(arpeggio([C, E, G, HI_C], 0.09), tone(0.35, 1046.5, shape="soft", release=0.3))], False, 1.0),
}

VOICES = {
    "miss": ([lambda: voice(2, 150, 11), lambda: voice(2, 140, 12)], 1.0),
    "new_element": ([lambda: voice(3, 180, 13), lambda: voice(2, 190, 14)], 1.0),
    "god_thanks": ([lambda: voice(3, 120, 15), lambda: voice(4, 115, 16)], 1.0),
    "teaser_intro_1": ([lambda: voice(4, 160, 17)], 1.0),
    "teaser_intro_2": ([lambda: voice(4, 170, 18)], 1.0),
    "teaser_intro_3": ([lambda: voice(5, 150, 19)], 1.0),
}

# name -> (notes, beat seconds, shape, bass, volume); a few seconds each, loopable phrases.
MUSIC = {
    "menu_theme": ([0, 4, 7, 12, 7, 4, 2, 5, 9, 14, 9, 5, 0, 4, 7, None], 0.25, "soft", [0, 0, 5, 5, 7, 7, 0, 0], 0.7),
    "game_theme_1": ([7, None, 9, 11, 12, None, 11, 9, 7, None, 4, 5, 7, None, None, None], 0.22, "soft",
                     [0, 5, 7, 0, 0, 5, 7, 0], 0.6),
    "game_theme_2": ([0, 2, 4, None, 4, 5, 7, None, 7, 9, 7, 5, 4, 2, 0, None], 0.22, "sine", [0, 2, 4, 5, 7, 5, 4, 0], 0.6),
    "game_theme_3": ([12, 11, 9, 7, 9, 11, 12, None, 7, 5, 4, 2, 4, 5, 7, None], 0.22, "soft",
                     [0, 7, 5, 7, 0, 7, 5, 7], 0.6),
    "minigame_theme": ([0, 0, 7, 7, 9, 9, 7, None, 5, 5, 4, 4, 2, 2, 0, None], 0.18, "square", [0, 0, 5, 0, 7, 5, 0, 0], 0.5),
    "puzzle_theme": ([0, None, 3, None, 7, None, 10, None, 8, None, 7, None, 3, None, None, None], 0.25, "sine",
                     [0, 0, 8, 8, 5, 5, 7, 7], 0.6),
    "dialog_theme": ([12, 7, 4, 7, 12, 7, 4, 7, 11, 7, 2, 7, 11, 7, 2, 7], 0.2, "sine", None, 0.5),
    "teaser_theme": ([0, 4, 7, 11, 12, 11, 7, 4, 2, 5, 9, 12, 14, 12, 9, 5, 0, None, None, None], 0.25, "soft",
                     [0, 0, 5, 5, 2, 2, 0, 0, 0, 0], 0.7),
}

# list id -> (type, [(track, min, max)]); the layouts and dialogs switch to these ids.
PLAY_LISTS = {
    "menu": ("", [("menu_theme", 1, 1)]),
    "game": ("shuffle", [("game_theme_1", 1, 2), ("game_theme_2", 1, 2), ("game_theme_3", 1, 1)]),
    "minigame": ("", [("minigame_theme", 1, 1)]),
    "puzzle": ("", [("puzzle_theme", 1, 1), ("game_theme_2", 1, 1)]),
    "dialog": ("", [("dialog_theme", 1, 1)]),
    "quest": ("", [("teaser_theme", 1, 1), ("game_theme_3", 1, 2)]),
    "teaser": ("", [("teaser_theme", 1, 1)]),
}
CROSSFADE_SECONDS = 1.0

# ---------------------------------------------------------------- writing through libsndfile


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


SFM_WRITE = 0x20
SF_FORMAT_OGG = 0x200000
SF_FORMAT_VORBIS = 0x0060
SFC_SET_VBR_ENCODING_QUALITY = 0x1300


def load_sndfile():
    name = ctypes.util.find_library("sndfile") or "libsndfile.so.1"
    try:
        lib = ctypes.CDLL(name)
    except OSError:
        sys.exit("gen_sounds: libsndfile is missing (apt-get install libsndfile1)")
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    lib.sf_command.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    lib.sf_writef_float.restype = ctypes.c_int64
    lib.sf_writef_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int64]
    lib.sf_close.argtypes = [ctypes.c_void_p]
    lib.sf_strerror.restype = ctypes.c_char_p
    lib.sf_strerror.argtypes = [ctypes.c_void_p]
    return lib


def write_ogg(lib, path, samples, quality=0.15):
    info = SfInfo(0, RATE, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0, 0)
    handle = lib.sf_open(path.encode(), SFM_WRITE, ctypes.byref(info))
    if not handle:
        sys.exit("gen_sounds: cannot write %s: %s" % (path, lib.sf_strerror(None).decode()))
    q = ctypes.c_double(quality)
    lib.sf_command(handle, SFC_SET_VBR_ENCODING_QUALITY, ctypes.byref(q), ctypes.sizeof(q))
    data = (ctypes.c_float * len(samples))(*samples)
    lib.sf_writef_float(handle, data, len(samples))
    lib.sf_close(handle)
    fix_serial(path)


def ogg_crc(page):
    """The Ogg page checksum (CRC-32, polynomial 0x04C11DB7, not reflected, start 0)."""
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else (crc << 1)
            crc &= 0xFFFFFFFF
    return crc


def fix_serial(path):
    """libsndfile gives each stream a random serial number; this sets it, in every page, to one that
    comes from the file's name (and mends the pages' checksums), so a file comes out the same on
    every run."""
    serial = zlib.crc32(os.path.relpath(path, OUT).replace(os.sep, "/").encode()) & 0xFFFFFFFF
    with open(path, "rb") as f:
        data = bytearray(f.read())
    at = 0
    while at + 27 <= len(data) and data[at:at + 4] == b"OggS":
        segments = data[at + 26]
        length = 27 + segments + sum(data[at + 27:at + 27 + segments])
        struct.pack_into("<I", data, at + 14, serial)
        struct.pack_into("<I", data, at + 22, 0)
        struct.pack_into("<I", data, at + 22, ogg_crc(data[at:at + length]))
        at += length
    if at != len(data):
        sys.exit("gen_sounds: %s is not a whole Ogg stream" % path)
    with open(path, "wb") as f:
        f.write(data)


def main():
    if not os.path.isdir("data"):
        sys.exit("gen_sounds: run from the repository root")
    lib = load_sndfile()
    for folder in ("sfx", "voice", "music"):
        os.makedirs(os.path.join(OUT, folder), exist_ok=True)
    written = set()

    sound_lines = []
    for name, (recipes, preload, volume) in EFFECTS.items():
        for k, recipe in enumerate(recipes):
            rel = "sfx/%s%s.ogg" % (name, "" if len(recipes) == 1 else "_%d" % (k + 1))
            write_ogg(lib, os.path.join(OUT, rel), normalise(recipe()))
            written.add(rel)
            attrs = 'name=%s volume="%g"%s' % (quoteattr(name), volume, ' preload="1"' if preload else "")
            sound_lines.append("  <Sound %s>%s</Sound>" % (attrs, escape(rel)))
    for name, (recipes, volume) in VOICES.items():
        for k, recipe in enumerate(recipes):
            rel = "voice/%s%s.ogg" % (name, "" if len(recipes) == 1 else "_%d" % (k + 1))
            write_ogg(lib, os.path.join(OUT, rel), normalise(recipe(), 0.7))
            written.add(rel)
            sound_lines.append('  <Voice name=%s volume="%g">%s</Voice>' % (quoteattr(name), volume, escape(rel)))
    with open(os.path.join(OUT, "sounds.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!-- Written by scripts/gen_sounds.py. -->\n<Sounds>\n')
        f.write("\n".join(sound_lines) + "\n</Sounds>\n")

    music_lines = []
    for name, (notes, beat, shape, bass, volume) in MUSIC.items():
        rel = "music/%s.ogg" % name
        write_ogg(lib, os.path.join(OUT, rel), normalise(melody(notes, beat, shape, bass), 0.6), 0.1)
        written.add(rel)
        music_lines.append('  <Music name=%s volume="%g">%s</Music>' % (quoteattr(name), volume, escape(rel)))
    list_lines = []
    for list_id, (kind, items) in PLAY_LISTS.items():
        for track, _, _ in items:
            assert track in MUSIC, "play list %s names an unknown track %s" % (list_id, track)
        type_attr = ' type="%s"' % kind if kind else ""
        list_lines.append('    <List id=%s%s>' % (quoteattr(list_id), type_attr))
        for track, low, high in items:
            list_lines.append('      <Item name=%s min="%d" max="%d"/>' % (quoteattr(track), low, high))
        list_lines.append("    </List>")
    with open(os.path.join(OUT, "music.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!-- Written by scripts/gen_sounds.py. -->\n<Musics>\n')
        f.write("\n".join(music_lines) + "\n")
        f.write('  <PlayLists crossfade="%g">\n' % CROSSFADE_SECONDS)
        f.write("\n".join(list_lines) + "\n  </PlayLists>\n</Musics>\n")

    # Files of names no longer in the tables go.
    for folder in ("sfx", "voice", "music"):
        for entry in os.listdir(os.path.join(OUT, folder)):
            rel = "%s/%s" % (folder, entry)
            if rel not in written:
                os.remove(os.path.join(OUT, rel))
    print("gen_sounds: %d files in %s" % (len(written), OUT))


if __name__ == "__main__":
    main()
