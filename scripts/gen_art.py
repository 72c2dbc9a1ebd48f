#!/usr/bin/python3
"""Regenerates all the game's art in data/: every picture of every resolution folder, the element
and group sheets with their descriptions, the particle effects, the skeleton's page, and the
OpenMoji licence and attribution. Running it again leaves data/ byte for byte the same.

Brings OpenMoji's SVGs first when they are missing (npm ci --prefix scripts, as pinned by
scripts/package-lock.json); the Debian packages come from scripts/install-deps.sh. Runs under
the system Python (Debian's python3-pil).

Run from the repository root: scripts/gen_art.py"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# in order: gen_icons reads nothing the others write, gen_skeleton pages every folder there is
SCRIPTS = ["gen_images.py", "gen_menu_images.py", "gen_options_images.py", "gen_screen_images.py",
           "gen_landscape_images.py", "gen_splash.py", "gen_icons.py", "gen_skeleton.py"]


def main():
    root = os.path.dirname(HERE)
    if not os.path.isdir(os.path.join(HERE, "node_modules", "openmoji")):
        subprocess.run(["npm", "ci", "--prefix", HERE, "--no-audit", "--no-fund"], check=True, cwd=root)
    for script in SCRIPTS:
        print("--", script, flush=True)
        subprocess.run([sys.executable, os.path.join(HERE, script)], check=True, cwd=root)


if __name__ == "__main__":
    main()
