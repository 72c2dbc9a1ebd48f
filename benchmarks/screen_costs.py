#!/usr/bin/env python3
"""What a screen costs once settled, for two builds side by side in one run: the Release program
under an Xvfb of its own (benchmarks/window_frames.py's), drawn by Mesa. Not a test: it prints
figures and checks nothing.

  CPU, cores    CPU of the whole process (all threads, the driver's too) over 10 s from /proc, once
                the screen settled: the main menu, the shop (its gift box closed), the groups screen
                with a group open (100 found elements), Zozeride settled and VuvurIzed playing
  peak RSS MB   VmHWM of the process at the end of that window (the main menu's, and after each
                door: the screen's own)
  libraries     shared objects mapped at the main menu (/proc/PID/maps)
  --version     CPU ms of `program --version` (user + system, median of 9)

Usage: benchmarks/screen_costs.py --before OTHER/zibblesky [--program build/rel/zibblesky] [--runs N]
Run it from the source folder (the program reads data/ of its start folder).
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_frames as wf  # noqa: E402

SECONDS = 10.0


def screens():
    shop, shown = wf.through_planet(wf.SHOP_PLANET)
    shop += wf.click(shown, 683, 566)  # the first visit's gift box closed
    vuvu = wf.click(60, 683, 340) + wf.click(270, 200, 526) + wf.click(480, 658, 474)
    vuvu += wf.click(640, 683, 300) + wf.click(680, 683, 300) + wf.click(720, 683, 300)
    return [
        ("main menu", "", 300, None),
        ("shop", shop, shown + 300, None),
        ("groups", wf.INTO_THE_FIRST_EPISODE + wf.open_group_click(560, 100), 800,
         {"main_game_1_save.xml": wf.found_save(100)}),
        ("zozeride", wf.click(60, 683, 340) + wf.click(270, 200, 526) + wf.click(480, 1098, 474), 1000, None),
        ("vuvurized", vuvu, 800, None),
    ]


def status_kb(pid, key):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith(key + ":"):
            return int(line.split()[1])
    return 0


def libraries(pid):
    names = set()
    for line in open(f"/proc/{pid}/maps"):
        parts = line.split()
        if len(parts) >= 6 and ".so" in os.path.basename(parts[5]):
            names.add(parts[5])
    return len(names)


def settled(program, script, at, save, keep=None, extra=()):
    """(cores, peak RSS MB, libraries) of the screen from frame `at` on."""
    folder = tempfile.mkdtemp(prefix="zs-screen-costs-")
    try:
        os.symlink(os.path.join(wf.SOURCE, "data"), os.path.join(folder, "data"))
        os.makedirs(os.path.join(folder, "config", "Quenlix"))
        with open(os.path.join(folder, "config", "Quenlix", "zs.cfg"), "w") as f:
            f.write("Windowed=1\n")
        os.makedirs(os.path.join(folder, "temp", "default"))
        for name, text in (save or {}).items():
            with open(os.path.join(folder, "temp", "default", name), "w") as f:
                f.write(text)
        with open(os.path.join(folder, "input.txt"), "w") as f:
            f.write(script)
        shot = os.path.join(folder, "settled.png")
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   ZIBBLESKY_SAVE_FOLDER=os.path.join(folder, "temp"))
        with wf.Xvfb() as x:
            env["DISPLAY"] = x.display
            process = subprocess.Popen(
                [program, "--test-after-splash", "--test-input-frames", "--test-input", os.path.join(folder, "input.txt"),
                 "--test-screenshot", f"{at}:{shot}", "--test-frames", "100000000", *extra],
                cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "err.txt"), "w"))
            try:
                deadline = time.time() + 900
                while not os.path.exists(shot) and time.time() < deadline and process.poll() is None:
                    time.sleep(0.1)
                time.sleep(1.0)
                if process.poll() is not None:
                    raise RuntimeError(f"{program} ended early: {open(os.path.join(folder, 'err.txt')).read()[-500:]}")
                start, t0 = wf.cpu_ticks(process.pid), time.time()
                time.sleep(SECONDS)
                end, t1 = wf.cpu_ticks(process.pid), time.time()
                cores = (end - start) / os.sysconf("SC_CLK_TCK") / (t1 - t0)
                if keep:
                    os.makedirs(os.path.dirname(os.path.abspath(keep)), exist_ok=True)
                    shutil.copyfile(shot, keep)
                return cores, status_kb(process.pid, "VmHWM") / 1024, libraries(process.pid)
            finally:
                process.kill()
                process.wait()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def version_cpu_ms(program, times=9):
    values = []
    for _ in range(times):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run([program, "--version"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=dict(os.environ, DISPLAY=""))
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        values.append(1000 * (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime))
    return statistics.median(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(wf.SOURCE, "build", "rel", "zibblesky"))
    parser.add_argument("--before", required=True)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--only", default="", help="screens to measure, by name, comma separated")
    parser.add_argument("--shots", default="", help="a folder to keep each screen's settled screenshot in")
    args = parser.parse_args()
    only = [n.strip() for n in args.only.split(",") if n.strip()]
    programs = [("before", os.path.abspath(args.before)), ("after", os.path.abspath(args.program))]
    figures = {label: {} for label, _ in programs}

    def add(label, key, value):
        figures[label].setdefault(key, []).append(value)

    for _ in range(args.runs):
        for label, program in programs:
            add(label, "--version CPU ms", version_cpu_ms(program))
            for name, script, at, save in screens():
                if only and name not in only:
                    continue
                keep = os.path.join(args.shots, f"{label}_{name.replace(' ', '_')}.png") if args.shots else None
                try:
                    cores, rss, libs = settled(program, script, at, save, keep)
                except RuntimeError as error:
                    print(f"({label} {name}: {str(error)[:300]})")
                    continue
                add(label, f"{name}: CPU, cores", cores)
                add(label, f"{name}: peak RSS MB", rss)
                if name == "main menu":
                    add(label, "main menu: shared libraries", libs)
    keys = []
    for label, _ in programs:
        for key in figures[label]:
            if key not in keys:
                keys.append(key)
    print(f"load {os.getloadavg()[0]:.1f}")
    print(f"{'':<34}" + "".join(f"{label:>24}" for label, _ in programs))
    for key in keys:
        print(f"{key:<34}" + "".join(f"{wf.spread(figures[label].get(key, []), digits=2):>24}" for label, _ in programs))


if __name__ == "__main__":
    main()
