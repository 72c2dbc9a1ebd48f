#!/usr/bin/env python3
"""Regenerates every generated file under data/, the one command for all of it: the content first
(the elements, episodes and names the others read), then its texts, then all the art through
scripts/gen_art.py (the pictures, the particles, the skeleton, the splash), then the sounds. Run
from anywhere; it works in the repository root. Every script writes the same bytes on every run,
so after a run that changed no script `git status data` shows nothing.

    scripts/gen_all.py           # everything
    scripts/gen_all.py --list    # the scripts, in order
    scripts/gen_all.py --check   # regenerates into a copy, lists what differs from data/
    scripts/gen_all.py --check gen_sounds.py ...   # the same for some scripts only

--check leaves data/ alone: it runs the scripts on a temporary copy of scripts/ and data/, names
every file that came out different, new or gone, and exits with 1 when there is one.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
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


def run(scripts):
    for script in scripts:
        started = time.monotonic()
        result = subprocess.run([PYTHON, os.path.join(ROOT, "scripts", script)], cwd=ROOT)
        if result.returncode != 0:
            print("gen_all: %s failed with exit code %d" % (script, result.returncode), file=sys.stderr)
            return result.returncode
        print("gen_all: %s done in %.1f s" % (script, time.monotonic() - started), flush=True)
    return 0


def files_under(folder):
    found = set()
    for base, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        for name in files:
            found.add(os.path.relpath(os.path.join(base, name), folder))
    return found


def differences(expected, actual):
    """The files of two folders that differ, as sorted (kind, path) pairs."""
    before, after = files_under(expected), files_under(actual)
    found = [("gone", path) for path in before - after] + [("new", path) for path in after - before]
    found += [("changed", path) for path in before & after
              if not filecmp.cmp(os.path.join(expected, path), os.path.join(actual, path), shallow=False)]
    return sorted(found, key=lambda kind_path: kind_path[1])


def check(scripts):
    data = os.path.join(ROOT, "data")
    if "gen_art.py" in scripts and not os.path.isdir(os.path.join(ROOT, "scripts", "node_modules", "openmoji")):
        # brought once into the real scripts/, as gen_art.py would, and shared with the copy
        subprocess.run(["npm", "ci", "--prefix", os.path.join(ROOT, "scripts"), "--no-audit", "--no-fund"],
                       check=True, cwd=ROOT)
    with tempfile.TemporaryDirectory(prefix="zs_gen_check_") as copy:
        shutil.copytree(os.path.join(ROOT, "scripts"), os.path.join(copy, "scripts"), symlinks=True,
                        ignore=shutil.ignore_patterns("__pycache__", "node_modules"))
        if os.path.isdir(os.path.join(ROOT, "scripts", "node_modules")):
            os.symlink(os.path.join(ROOT, "scripts", "node_modules"), os.path.join(copy, "scripts", "node_modules"))
        shutil.copytree(data, os.path.join(copy, "data"), symlinks=True)
        command = [PYTHON, os.path.join(copy, "scripts", "gen_all.py")] + scripts
        if subprocess.run(command, cwd=copy).returncode != 0:
            print("gen_all --check: the regeneration failed", file=sys.stderr)
            return 2
        found = differences(data, os.path.join(copy, "data"))
    for kind, path in found:
        print("gen_all --check: %s data/%s" % (kind, path))
    if found:
        print("gen_all --check: %d files differ from a fresh regeneration; run scripts/gen_all.py and commit "
              "data/ with the scripts" % len(found), file=sys.stderr)
        return 1
    print("gen_all --check: data/ is what the scripts make, byte for byte")
    return 0


def main():
    args = sys.argv[1:]
    if "--list" in args:
        for script in SCRIPTS:
            print("\n".join(gen_art.SCRIPTS) if script == "gen_art.py" else script)
        return 0
    named = [a for a in args if not a.startswith("--")]
    unknown = [a for a in named if a not in SCRIPTS]
    if unknown:
        print("gen_all: not one of its scripts: %s (see --list)" % " ".join(unknown), file=sys.stderr)
        return 2
    scripts = [s for s in SCRIPTS if s in named] if named else SCRIPTS
    return check(scripts) if "--check" in args else run(scripts)


if __name__ == "__main__":
    sys.exit(main())
