#!/usr/bin/env python3
"""Regenerates every generated file under data/, the one command for all of it: the content (the
elements, episodes and names), its texts, all the art of scripts/gen_art.py (the pictures, the
particles, the skeleton, the splash) and the sounds, side by side, the texts once the content they
read is written. Run from anywhere; it works in the repository root. Every script writes the same
bytes on every run, so after a run that changed no script `git status data` shows nothing.

    scripts/gen_all.py           # everything
    scripts/gen_all.py --list    # the scripts
    scripts/gen_all.py --check   # regenerates into a copy, lists what differs from data/
    scripts/gen_all.py --check gen_sounds.py ...   # the same for some scripts only

--check leaves data/ alone: it runs the scripts on a temporary copy of scripts/ and data/, names
every file whose hash came out different, new or gone, and exits with 1 when there is one.
$ZS_GEN_JOBS sets the drawing processes (scripts/drawing.py).
"""
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import gen_art  # noqa: E402  (its list of art scripts)

PYTHON = gen_art.PYTHON

# "gen_art.py" stands for its own scripts (gen_art.SCRIPTS).
SCRIPTS = [
    "gen_content.py",
    "gen_knowledge.py",
    "gen_quotes.py",
    "gen_art.py",
    "gen_sounds.py",
]
# The scripts that read files another one writes, with the one they wait for (listed before them).
# The others read only files no script writes, or import the content script's tables, and no two
# scripts write the same file: they all run side by side.
WAITS_FOR = {"gen_knowledge.py": "gen_content.py", "gen_quotes.py": "gen_content.py"}


def run(scripts):
    """Runs the scripts side by side, each once the one it waits for is done, and prints each one's
    output when it ends. The picture scripts take turns on the drawing processes (drawing.py), so
    together they use no more processors than one of them."""
    if "gen_art.py" in scripts:
        gen_art.bring_openmoji()
    names = [name for script in scripts for name in (gen_art.SCRIPTS if script == "gen_art.py" else [script])]
    printing = threading.Lock()
    started = {}

    def one(script):
        waited = started.get(WAITS_FOR.get(script))
        if waited is not None and waited.result() != 0:
            return None
        begun = time.monotonic()
        result = subprocess.run([PYTHON, os.path.join(ROOT, "scripts", script)], cwd=ROOT, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        with printing:
            print(result.stdout, end="", flush=True)
            if result.returncode != 0:
                print("gen_all: %s failed with exit code %d" % (script, result.returncode), file=sys.stderr, flush=True)
            else:
                print("gen_all: %s done in %.1f s" % (script, time.monotonic() - begun), flush=True)
        return result.returncode

    with tempfile.TemporaryDirectory(prefix="zs_gen_") as scratch:
        env = dict(os.environ, ZS_GEN_LOCK=os.path.join(scratch, "drawing.lock"))
        with concurrent.futures.ThreadPoolExecutor(max_workers=len(names) or 1) as pool:
            for script in names:
                started[script] = pool.submit(one, script)
        codes = [started[script].result() for script in names]
    failed = [code for code in codes if code]  # a script skipped for its failed one is None
    return failed[0] if failed else 0


def digests(folder):
    """The SHA-256 of every file under the folder, by its path in the folder."""
    found = {}
    for base, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        for name in files:
            with open(os.path.join(base, name), "rb") as f:
                found[os.path.relpath(os.path.join(base, name), folder)] = hashlib.sha256(f.read()).digest()
    return found


def differences(expected, actual):
    """The files of two folders that differ, as sorted (kind, path) pairs."""
    before, after = digests(expected), digests(actual)
    found = [("gone", path) for path in before.keys() - after.keys()]
    found += [("new", path) for path in after.keys() - before.keys()]
    found += [("changed", path) for path in before.keys() & after.keys() if before[path] != after[path]]
    return sorted(found, key=lambda kind_path: kind_path[1])


def check(scripts):
    data = os.path.join(ROOT, "data")
    if "gen_art.py" in scripts:
        # brought once into the real scripts/, and shared with the copy
        gen_art.bring_openmoji()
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
