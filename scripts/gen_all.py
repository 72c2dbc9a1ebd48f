#!/usr/bin/env python3
"""Regenerates every generated file under data/, the one command for all of it: the content first
(the elements, episodes and names the others read), then its texts, then all the art through
scripts/gen_art.py (the pictures, the particles, the skeleton, the splash), then the sounds. Run
from anywhere; it works in the repository root. Every script writes the same bytes on every run,
so after a run that changed no script `git status data` shows nothing.

    scripts/gen_all.py           # everything
    scripts/gen_all.py --list    # the scripts, in order
"""
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import gen_art  # noqa: E402  (its list of art scripts)

PYTHON = gen_art.PYTHON

# In order; "gen_art.py" stands for its own scripts (gen_art.SCRIPTS).
SCRIPTS = [
    "gen_content.py",
    "gen_knowledge.py",
    "gen_quotes.py",
    "gen_art.py",
    "gen_sounds.py",
]


def main():
    if "--list" in sys.argv[1:]:
        for script in SCRIPTS:
            print("\n".join(gen_art.SCRIPTS) if script == "gen_art.py" else script)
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
