#!/usr/bin/env python3
"""Moves source files between folders under src/ and rewrites every include of them.

    scripts/move_headers.py            # applies the moves of MOVES below
    scripts/move_headers.py --check    # lists includes still written the old way; exit 1 if any

Each move names a file from src/ ("game/IApplication.h"); a moved header's .cpp of the same name
moves with it. Files already moved stay; includes are rewritten in src/, tests/, benchmarks/ and
fuzz/, so the script can run again after a rebase brings new includes of an old path.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# old path -> new path, both from src/
MOVES = {
    # the application's interfaces, which the interface and render layers use too
    "game/IApplication.h": "core/IApplication.h",
    "game/IAppInterface.h": "core/IAppInterface.h",
    "game/ICommodity.h": "core/ICommodity.h",
    "game/INotificationManager.h": "core/INotificationManager.h",
    # the save converters work on the game flow
    "game/SaveConverter.h": "GameFlow/SaveConverter.h",
    "game/SaveConverterCommon.h": "GameFlow/SaveConverterCommon.h",
    # the effector contract, widget-free, below the widget tree that dialogs and switches animate
    "anim/Effector.h": "anim/base/Effector.h",
    "anim/EffectorChain.h": "anim/base/EffectorChain.h",
    "anim/EffectorGroup.h": "anim/base/EffectorGroup.h",
}

SOURCE_FOLDERS = ("src", "tests", "benchmarks", "fuzz")
INCLUDE = re.compile(r'^(\s*#\s*include\s*")([^"]+)(")', re.M)


def move_file(old, new):
    old_path = os.path.join(ROOT, "src", old)
    new_path = os.path.join(ROOT, "src", new)
    if not os.path.exists(old_path):
        return
    os.makedirs(os.path.dirname(new_path), exist_ok=True)
    subprocess.run(["git", "mv", old_path, new_path], cwd=ROOT, check=True)


def rewrite(text, table):
    return INCLUDE.sub(lambda m: m.group(1) + table.get(m.group(2), m.group(2)) + m.group(3), text)


def sources():
    for folder in SOURCE_FOLDERS:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if name.endswith((".h", ".hpp", ".cpp", ".cc")):
                    yield os.path.join(base, name)


def main():
    check = "--check" in sys.argv[1:]
    table = dict(MOVES)
    if not check:
        for old, new in MOVES.items():
            move_file(old, new)
            if old.endswith(".h"):
                move_file(old[:-2] + ".cpp", new[:-2] + ".cpp")
    stale = []
    for path in sources():
        with open(path, encoding="utf-8", errors="surrogateescape") as f:
            text = f.read()
        changed = rewrite(text, table)
        if changed == text:
            continue
        if check:
            stale.append(os.path.relpath(path, ROOT))
            continue
        with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(changed)
    for path in stale:
        print(f"{path}: includes a moved header by its old path")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
