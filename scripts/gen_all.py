#!/usr/bin/env python3
"""Regenerates every generated file under data/ by running the generator scripts in order: the
content first (the elements, episodes and names the others read), then its texts, the pictures,
the particles, the skeleton, the splash and the sounds. Run from anywhere; it works in the
repository root. Every script writes the same bytes on every run, so after a run that changed no
script `git status data` shows nothing.

    scripts/gen_all.py           # everything
    scripts/gen_all.py --list    # the scripts, in order
"""
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Debian's interpreter, which sees Debian's python3-pil (packages.txt), whatever python3 is first
# on the path.
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable

# In order. gen_images.py also writes the pictures of gen_hint_images.py, gen_achievement_images.py,
# gen_statusbar_images.py, gen_tutorial_images.py and gen_artifact_images.py, which it imports.
SCRIPTS = [
    "gen_content.py",
    "gen_knowledge.py",
    "gen_quotes.py",
    "gen_images.py",
    "gen_icons.py",
    "gen_puzzle_images.py",
    "gen_landscape_images.py",
    "gen_menu_images.py",
    "gen_options_images.py",
    "gen_screen_images.py",
    "gen_shop_images.py",
    "gen_minigame_images.py",
    "gen_universe_images.py",
    "gen_particles.py",
    "gen_skeleton.py",
    "gen_splash.py",
    "gen_sounds.py",
]


def main():
    if "--list" in sys.argv[1:]:
        print("\n".join(SCRIPTS))
        return 0
    for script in SCRIPTS:
        started = time.monotonic()
        result = subprocess.run([PYTHON, os.path.join(ROOT, "scripts", script)], cwd=ROOT)
        if result.returncode != 0:
            print("gen_all: %s failed with exit code %d" % (script, result.returncode), file=sys.stderr)
            return result.returncode
        print("gen_all: %s done in %.1f s" % (script, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
