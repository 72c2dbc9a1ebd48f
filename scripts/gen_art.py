#!/usr/bin/python3
"""Regenerates all the game's art in data/: every picture of every resolution folder, the element
and group sheets with their descriptions, the particle effects, the skeleton's page, the splash,
and the OpenMoji licence and attribution. Running it again leaves data/ byte for byte the same.
scripts/gen_all.py runs it between the content and the sounds; run alone, it needs the content
that is already in data/.

Brings OpenMoji's SVGs first when they are missing (npm ci --prefix scripts, as pinned by
scripts/package-lock.json); the Debian packages come from scripts/install-deps.sh. Runs under
the system Python (Debian's python3-pil).

    scripts/gen_art.py           # every art script
    scripts/gen_art.py --list    # the scripts, in order
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Debian's interpreter, which sees Debian's python3-pil (packages.txt), whatever python3 is first
# on the path.
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable

# In order. gen_images.py also writes the pictures of gen_hint_images.py, gen_achievement_images.py,
# gen_statusbar_images.py, gen_tutorial_images.py and gen_artifact_images.py, which it imports;
# gen_skeleton.py pages every resolution folder there is.
SCRIPTS = [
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
]


def bring_openmoji():
    """Installs OpenMoji's SVGs into scripts/node_modules when they are missing, from npm's cache
    when an earlier install left them there."""
    if not os.path.isdir(os.path.join(HERE, "node_modules", "openmoji")):
        subprocess.run(["npm", "ci", "--prefix", HERE, "--prefer-offline", "--no-audit", "--no-fund"], check=True,
                       cwd=os.path.dirname(HERE))


def main():
    if "--list" in sys.argv[1:]:
        print("\n".join(SCRIPTS))
        return 0
    root = os.path.dirname(HERE)
    bring_openmoji()
    for script in SCRIPTS:
        print("gen_art:", script, flush=True)
        result = subprocess.run([PYTHON, os.path.join(HERE, script)], cwd=root)
        if result.returncode != 0:
            print("gen_art: %s failed with exit code %d" % (script, result.returncode), file=sys.stderr)
            return result.returncode
    return 0


if __name__ == "__main__":
    sys.exit(main())
