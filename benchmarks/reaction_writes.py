#!/usr/bin/env python3
"""File writes of the main thread around a reaction: the Release program under an Xvfb of its own
(as benchmarks/window_frames.py runs it) and strace -f, on a fresh profile, into the first
tutorial and its first reaction (Fire onto Earth), then some 300 frames while the saves go. Every
write-like call (write, pwrite, writev, fsync, fdatasync, rename) on a file, not a socket, pipe or
device, is counted by the thread that made it: the main thread (the program's first) apart from
the others (the save worker among them). The same run without the reaction beside it shows what
the reaction adds. Not a test: it prints figures and checks nothing.

Usage: benchmarks/reaction_writes.py [--program build/release/zibblesky] [--before PROGRAM] [--runs N]
Run it from the source folder (the program reads data/ of its start folder).
"""

import argparse
import collections
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_frames as wf  # noqa: E402

CALLS = "write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,rename,renameat,renameat2"
LINE = re.compile(r"^(\d+)\s+(\w+)\((?:(\d+)<([^>]*)>)?(.*)$")


def script(react):
    s = wf.INTO_THE_FIRST_EPISODE + wf.click(560, 363, 364) + wf.click(720, 1003, 364)
    if react:
        s += wf.drag(900, 307, 208, 947, 208)
    return s + "1200 close\n"


def is_file(path):
    return bool(path) and path.startswith("/") and not path.startswith(("/dev/", "/proc/", "/sys/"))


def count(program, react):
    """{thread kind: Counter of (call, file name)} of one run."""
    trace = tempfile.mktemp(prefix="zs-reaction-writes-", suffix=".txt")
    try:
        wf.run(program, script(react), 1200,
               wrapper=["strace", "-f", "-qq", "-y", "-e", "trace=execve," + CALLS, "-o", trace])
        main = None
        kinds = {"main thread": collections.Counter(), "other threads": collections.Counter()}
        for line in open(trace, errors="replace"):
            m = LINE.match(line)
            if not m:
                continue
            tid, call, path = int(m.group(1)), m.group(2), m.group(4)
            if call == "execve":
                if os.path.basename(program) in line and "= 0" in line:
                    main = tid
                continue
            if call.startswith("rename"):
                names = re.findall(r'"([^"]*)"', m.group(5) or line)
                path = names[-1] if names else "?"
            elif not is_file(path):
                continue
            kinds["main thread" if tid == main else "other threads"][(call, os.path.basename(path))] += 1
        return kinds
    finally:
        if os.path.exists(trace):
            os.remove(trace)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default="build/release/zibblesky")
    parser.add_argument("--before", help="a build of the unchanged source, run in turn in the same run")
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    programs = ([("before", os.path.abspath(args.before))] if args.before else []) + \
               [("after", os.path.abspath(args.program))]
    for label, program in programs:
        for r in range(args.runs):
            for react in (False, True):
                kinds = count(program, react)
                title = f"{label} run {r + 1}, {'with' if react else 'without'} the reaction"
                print(f"{title}: main thread {sum(kinds['main thread'].values())} writes, "
                      f"other threads {sum(kinds['other threads'].values())}")
                for (call, name), n in sorted(kinds["main thread"].items()):
                    print(f"    main thread  {call:<10} {name:<40} {n}")


if __name__ == "__main__":
    main()
