#!/usr/bin/env python3
"""Figures of the real program in a real GL window: the Release build under an Xvfb of its own on
a 1366 x 768 screen, drawn by Mesa. Not a test: it prints figures and checks nothing.

  start      ms from the program's start to its first frame and to the first frame after the
             splash (the main menu takes input from there), from the program's --test-report
  main menu  main-thread ms per frame (update + draw submission, and the buffer swap apart, in
             which Mesa does the drawing; and the main thread's CPU ms, which load does not
             lengthen), idle on the main menu
  groups     the same on the landscape groups screen of the first main episode with 100 found
             elements (a save written before the start), its groups listed and one group open
  reaction   the same on the reaction screen of the first tutorial's reaction (a fresh profile)
  zozeride   the same on Zozeride, the match-three screen, from the menus (a fresh profile): while its
             board falls in, then settled with the start-up text and its hint
  vuvurized  the same on VuvurIzed, the falling-blocks screen, from the menus (a fresh profile): its
             help frames, then playing, a piece dragged down every 150 frames
  shop       the same on the shop, through the main menu's carousel (a fresh profile): its goods
             settled once the first visit's gift box is closed, then while its list is dragged
  puzzle     the same on the first puzzle's screen, from the carousel's puzzles page (a fresh
             profile): its two panes' groups listed, then both groups open (the cards drawn)
  memory     peak resident memory (max RSS, /usr/bin/time) of each run

With --before PROGRAM (a build of the unchanged source) every figure below is taken of both
programs in turn, in the same run, each --runs times (min / median / max where repeated):

  first start, next start   ms to the first frame after the splash, on a copy of the data whose
             splash has no minimum time (a fresh save folder, then the same folder again)
  fsyncs     fsync and fdatasync calls of the first start up to 30 frames after the splash (strace -c)
  static CPU CPU of the whole process (all threads, the driver's too) over 10 s of the groups screen
             with one group open and nothing moving, from /proc; cores, 1.0 = one core
  groups N   the groups screen with N found elements (100, 500, 1,000; beyond the shipped 111 the
             copy of the data holds generated elements in the open group, drawn with shipped
             pictures, and 50 more left unfound, so that the episode is not complete and no result
             screen or reward box covers the screen) and that group open: main-thread ms per frame
             (update + draw submission, the buffer swap, and both), and GL draw calls per frame
             shown, counted by the preloaded benchmarks/gl_calls library (build/.../benchmarks/
             libzs_gl_calls.so); the program under --test-draw-every-frame where it has it, so that
             every frame is drawn
             and the main thread's own CPU ms per frame by its thread CPU clock (--test-frame-cpu),
             which a busy machine does not lengthen as it lengthens the wall-clock figures
  first frame, first interactive  ms to the first frame and to the first frame after the splash
             with the shipped splash (its minimum time) and without its minimum
  peak memory max RSS of each groups run, beside that of an empty freeglut window of the same size
             (build/.../benchmarks/empty_window) under the same Xvfb
  --shots FOLDER keeps a screenshot of the open group at 1,000 elements of each program there
  --figures  all of these for the program alone (no --before build)

  --shots FOLDER (without --before) keeps screenshots of the shop and the puzzle runs there

Usage: benchmarks/window_frames.py [--program build/release/zibblesky] [--before PROGRAM | --figures] [--runs N]
Run it from the source folder (the program reads data/ of its start folder).
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 1366, 768


def click(frame, x, y):
    return f"{frame} press {x} {y} 0\n{frame + 2} release {x} {y} 0\n"


def drag(frame, x0, y0, x1, y1):
    s = f"{frame} press {x0} {y0} 0\n"
    for i in range(1, 7):
        s += f"{frame + 2 * i} drag {x0 + (x1 - x0) * i // 6} {y0 + (y1 - y0) * i // 6}\n"
    return s + f"{frame + 14} release {x1} {y1} 0\n"


# Main menu -> Play -> the main game's entry -> the first episode's tile (frames after the splash).
INTO_THE_FIRST_EPISODE = click(60, 683, 340) + click(180, 200, 180) + click(300, 838, 198)

# The main menu's carousel: its next button (under the planets, right of their six dots) and the
# planet in front; the shop is five planets on, the puzzles page two.
NEXT_PLANET, FRONT_PLANET = (803, 628), (683, 340)
SHOP_PLANET, PUZZLES_PLANET = 5, 2


def through_planet(planet, frame=60):
    """Clicks turning the carousel to the planet and tapping it, from the frame; (script, the
    frame the tap's screen shows)."""
    script = "".join(click(frame + 100 * i, *NEXT_PLANET) for i in range(planet))
    tap = frame + 100 * planet + 40
    return script + click(tap, *FRONT_PLANET), tap + 180


def shot_option(shots, name, frame):
    return ["--test-screenshot", f"{frame}:{os.path.join(shots, name)}"] if shots else []


# Elements of the open group left unfound: with every element found the episode is complete, and its
# result screen and a reward box cover the groups screen.
SPARE = 50


def open_group_click(frame, count, data=None, group="Elements"):
    """A click on the group's picture in the list of found groups (in rows of four, by name) of the
    first `count` elements of the first main episode."""
    episode = os.path.join(data or os.path.join(SOURCE, "data"), "episodes", "main_game_1")
    groups = sorted({e.get("group") for e in list(ET.parse(os.path.join(episode, "elements.xml")).getroot())[:count]})
    i = groups.index(group)
    return click(frame, 219 + 96 * (i % 4), 268 + 96 * (i // 4))


def found_save(count, data=None):
    """The first main episode's save with its first `count` elements found (of the episode in
    data, the shipped data by default)."""
    episode = os.path.join(data or os.path.join(SOURCE, "data"), "episodes", "main_game_1")
    start = [e.text for e in ET.parse(os.path.join(episode, "episode.xml")).getroot().find("Start")]
    lines = ['<Save completed="0" save_version="2" episode_version="2" version="3.1.58">', "\t<ElementList>"]
    for element in list(ET.parse(os.path.join(episode, "elements.xml")).getroot())[:count]:
        name = element.text.strip()
        initial = 1 if name in start else 0
        consumable = 1 if element.get("consumable") == "yes" else 0
        required = 0 if element.get("requiredForWin") == "false" else 1
        lines += [
            f'\t\t<Element ghost_time="0" count="1" initial="{initial}" discovered="1" name="{name}" '
            f'tags="{element.get("tags", "")}" jsondata="">',
            f"\t\t\t<Final>0</Final><HasPair>1</HasPair><Consumable>{consumable}</Consumable>",
            f"\t\t\t<RequiredForWin>{required}</RequiredForWin><Adult>0</Adult><Quest>0</Quest><AsLast>0</AsLast>",
            f"\t\t\t<Group>{element.get('group')}</Group>",
            "\t\t</Element>",
        ]
    lines += ["\t</ElementList>", "</Save>", ""]
    return "\n".join(lines)


class Xvfb:
    def __enter__(self):
        # other programs start X servers of their own meanwhile: begin anywhere in a wide range
        first = 300 + (os.getpid() * 7 + int(time.time() * 1000)) % 600
        for number in list(range(first, 900)) + list(range(300, first)):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
                break
        self.display = f":{number}"
        self.process = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
            time.sleep(0.05)
        time.sleep(0.3)
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()


def run(program, script, frames, save=None, data=None, extra=(), preload=None, keep=None, wrapper=()):
    """One run in a fresh start folder: the report, the frame samples and the max RSS in kB (and
    the draw calls of each frame shown, with preload). data: a data folder in place of the shipped
    one; keep: a start folder to use and keep (its saves carry over to the next run in it)."""
    folder = keep or tempfile.mkdtemp(prefix="zs-window-frames-")
    os.makedirs(folder, exist_ok=True)
    try:
        if not os.path.exists(os.path.join(folder, "data")):
            os.symlink(data or os.path.join(SOURCE, "data"), os.path.join(folder, "data"))
        os.makedirs(os.path.join(folder, "config", "Quenlix"), exist_ok=True)
        with open(os.path.join(folder, "config", "Quenlix", "zs.cfg"), "w") as f:
            f.write("Windowed=1\n")
        if save:
            os.makedirs(os.path.join(folder, "temp", "default"), exist_ok=True)
            for name, text in save.items():
                with open(os.path.join(folder, "temp", "default", name), "w") as f:
                    f.write(text)
        with open(os.path.join(folder, "input.txt"), "w") as f:
            f.write(script)
        report, times = os.path.join(folder, "report.txt"), os.path.join(folder, "times.txt")
        cpu_file = os.path.join(folder, "cpu.txt")
        calls_file = os.path.join(folder, "calls.txt")
        if has_option(program, "--test-frame-cpu"):
            extra = list(extra) + ["--test-frame-cpu", cpu_file]
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   ZIBBLESKY_SAVE_FOLDER=os.path.join(folder, "temp"))
        if preload:
            env["LD_PRELOAD"] = preload
            env["ZS_GL_CALLS_FILE"] = calls_file
        with Xvfb() as x:
            env["DISPLAY"] = x.display
            done = subprocess.run(
                list(wrapper) + ["/usr/bin/time", "-v", program, "--test-report", report, "--test-frame-times", times,
                 "--test-after-splash", "--test-input-frames", "--test-input", os.path.join(folder, "input.txt"),
                 "--test-frames", str(frames)] + list(extra),
                cwd=folder, env=env, capture_output=True, text=True, timeout=900)
        if not os.path.exists(report):
            raise RuntimeError(f"no report of {program} (exit {done.returncode}): {done.stderr[-2000:]}")
        rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
        values = {"stderr": done.stderr}
        for line in open(report).read().splitlines():
            key, _, value = line.partition("=")
            values[key] = value
        samples = [tuple(float(v) for v in line.split()) for line in open(times).read().splitlines() if line]
        if os.path.exists(cpu_file):
            # the main thread's CPU ms of each frame, as a sixth column
            cpu = {int(line.split()[0]): float(line.split()[1]) for line in open(cpu_file).read().splitlines() if line}
            samples = [sample + (cpu.get(int(sample[0]), 0.0),) for sample in samples]
        calls = []
        if preload and os.path.exists(calls_file):
            calls = [int(line.split()[1]) for line in open(calls_file).read().splitlines() if line]
        values["calls"] = calls
        return values, samples, int(rss.group(1)) if rss else 0
    finally:
        if not keep:
            shutil.rmtree(folder, ignore_errors=True)


def window(samples, splash_frames, first, last):
    """(update, draw, swap) of the frames first..last counted from the end of the splash."""
    return [s[2:5] for s in samples if first <= s[0] - splash_frames <= last]


def cpu_window(samples, splash_frames, first, last):
    """The main thread's CPU ms of the same frames (none from a program without --test-frame-cpu)."""
    return [s[5] for s in samples if len(s) > 5 and first <= s[0] - splash_frames <= last]


def describe(name, rows, cpu=()):
    if not rows:
        print(f"{name:<28} no frames")
        return
    work = [u + d for u, d, _ in rows]
    swap = [s for _, _, s in rows]
    upd = [u for u, _, _ in rows]
    drw = [d for _, d, _ in rows]
    p95 = sorted(work)[int(0.95 * (len(work) - 1))]
    cpu_text = ""
    if cpu:
        cpu_text = (f"  main-thread CPU median {statistics.median(cpu):6.3f}"
                    f" p95 {sorted(cpu)[int(0.95 * (len(cpu) - 1))]:6.3f}")
    print(f"{name:<28} {len(rows):5d} frames  update+draw median {statistics.median(work):6.3f} ms"
          f"  p95 {p95:6.3f}  max {max(work):7.3f}  (update {statistics.median(upd):.3f}, draw "
          f"{statistics.median(drw):.3f})  swap median {statistics.median(swap):6.3f}{cpu_text}")


def describe_frames(name, samples, splash_frames, first, last):
    describe(name, window(samples, splash_frames, first, last), cpu_window(samples, splash_frames, first, last))


def run_again_once(*args, **kwargs):
    """run, tried once more when the program left no report (a busy machine's full disk)."""
    try:
        return run(*args, **kwargs)
    except RuntimeError as error:
        print(f"(tried again: {str(error)[:300]})")
        return run(*args, **kwargs)


def make_data(folder, extra_elements):
    """A copy of the shipped data (links to its files) whose splash has no minimum time and whose
    first main episode holds extra_elements generated elements more, in the Elements group, each
    drawn with the picture of a shipped element."""
    data = os.path.join(folder, "data")
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["cp", "-as", os.path.join(SOURCE, "data"), data], check=True)

    def replace(path, text):
        os.remove(path)
        with open(path, "w") as f:
            f.write(text)

    for aspect in os.listdir(os.path.join(data, "aspect")):
        splash = os.path.join(data, "aspect", aspect, "splash", "win_splash.xml")
        if os.path.exists(splash):
            replace(splash, re.sub(r'timeout="[0-9.]+"', 'timeout="0"', open(splash).read(), count=1))
    if extra_elements <= 0:
        return data
    names = [f"Gen{i:04d}" for i in range(extra_elements)]
    path = os.path.join(data, "episodes", "main_game_1", "elements.xml")
    text = open(path).read()
    added = "".join(f'\t<Element group="Elements">{n}</Element>\n' for n in names)
    replace(path, text.replace("</Elements>", added + "</Elements>"))
    for resolution in os.listdir(os.path.join(data, "resolution")):
        path = os.path.join(data, "resolution", resolution, "elements", "elements.xml")
        if not os.path.exists(path):
            continue
        text = open(path).read()
        layers = re.findall(r'<Layer name="[^"]*"( x="[^"]*" y="[^"]*" path="[^"]*")/>', text)
        added = "".join(f'  <Layer name="{n}"{layers[i % len(layers)]}/>\n' for i, n in enumerate(names))
        replace(path, text.replace("</Background>", added + "</Background>"))
    return data


def spread(values, unit="", digits=1):
    if not values:
        return "-"
    values = sorted(values)
    f = f"{{:.{digits}f}}"
    if len(values) == 1:
        return f.format(values[0]) + unit
    return f"{f.format(values[0])} / {f.format(statistics.median(values))} / {f.format(values[-1])}{unit}"


def cpu_ticks(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime of every thread


def static_cpu(program, data, seconds=10.0):
    """Cores used by the whole process over `seconds` of the groups screen with a group open."""
    folder = tempfile.mkdtemp(prefix="zs-window-frames-")
    try:
        os.symlink(data, os.path.join(folder, "data"))
        os.makedirs(os.path.join(folder, "config", "Quenlix"))
        with open(os.path.join(folder, "config", "Quenlix", "zs.cfg"), "w") as f:
            f.write("Windowed=1\n")
        os.makedirs(os.path.join(folder, "temp", "default"))
        with open(os.path.join(folder, "temp", "default", "main_game_1_save.xml"), "w") as f:
            f.write(found_save(100))
        with open(os.path.join(folder, "input.txt"), "w") as f:
            f.write(INTO_THE_FIRST_EPISODE + open_group_click(560, 100, data))
        shot = os.path.join(folder, "open.png")
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   ZIBBLESKY_SAVE_FOLDER=os.path.join(folder, "temp"))
        with Xvfb() as x:
            env["DISPLAY"] = x.display
            process = subprocess.Popen(
                [program, "--test-after-splash", "--test-input-frames", "--test-input", os.path.join(folder, "input.txt"),
                 "--test-screenshot", f"700:{shot}", "--test-frames", "100000000"],
                cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "err.txt"), "w"))
            try:
                deadline = time.time() + 600
                while not os.path.exists(shot) and time.time() < deadline and process.poll() is None:
                    time.sleep(0.1)
                time.sleep(1.0)  # the screenshot's own work
                if process.poll() is not None:
                    raise RuntimeError(f"{program} ended early: {open(os.path.join(folder, 'err.txt')).read()[-500:]}")
                start, t0 = cpu_ticks(process.pid), time.time()
                time.sleep(seconds)
                end, t1 = cpu_ticks(process.pid), time.time()
                return (end - start) / os.sysconf("SC_CLK_TCK") / (t1 - t0)
            finally:
                process.kill()
                process.wait()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def fsyncs_at_first_start(program, data):
    folder = tempfile.mkdtemp(prefix="zs-window-frames-")
    try:
        out = os.path.join(folder, "strace.txt")
        run_again_once(program, "", 30, data=data, wrapper=("strace", "-f", "-c", "-e", "trace=fsync,fdatasync", "-o", out),
            keep=os.path.join(folder, "start"))
        count = 0
        for line in open(out).read().splitlines():
            parts = line.split()
            if parts and parts[-1] in ("fsync", "fdatasync"):
                count += int(parts[3]) if len(parts) >= 5 else int(parts[-2])
        return count
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def empty_window_rss(program, frames=600):
    """Max RSS in kB of the empty freeglut window (benchmarks/empty_window.c) under the same Xvfb."""
    with Xvfb() as x:
        done = subprocess.run(["/usr/bin/time", "-v", program, str(frames)], env=dict(os.environ, DISPLAY=x.display),
                              capture_output=True, text=True, timeout=600)
    rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    return int(rss.group(1)) if rss else 0


def has_option(program, option):
    try:
        return option.encode() in open(program, "rb").read()
    except OSError:
        return False


def compare(programs, runs, preload, shots, empty_window=None):
    work = tempfile.mkdtemp(prefix="zs-window-data-")
    try:
        datas = {n: make_data(os.path.join(work, str(n)), max(0, n - 111 + SPARE) if n else 0) for n in (0, 500, 1000)}
        figures = {label: {} for label, _ in programs}

        def add(label, key, value):
            figures[label].setdefault(key, []).append(value)

        for r in range(runs):
            for label, program in programs:
                # the shipped data, with the splash's minimum time
                start = tempfile.mkdtemp(prefix="zs-window-frames-")
                try:
                    report, _, _ = run_again_once(program, "", 30, keep=start)
                    add(label, "first frame ms, splash minimum", float(report["firstFrameMs"]))
                    add(label, "first interactive ms, splash minimum", float(report["interactiveMs"]))
                finally:
                    shutil.rmtree(start, ignore_errors=True)
                # first start, then the next start in the same folder
                start = tempfile.mkdtemp(prefix="zs-window-frames-")
                try:
                    report, _, _ = run_again_once(program, "", 30, data=datas[0], keep=start)
                    add(label, "first frame ms", float(report["firstFrameMs"]))
                    add(label, "first start ms", float(report["interactiveMs"]))
                    report, _, _ = run_again_once(program, "", 30, data=datas[0], keep=start)
                    add(label, "next start ms", float(report["interactiveMs"]))
                finally:
                    shutil.rmtree(start, ignore_errors=True)
                add(label, "fsyncs at first start", fsyncs_at_first_start(program, datas[0]))
                try:
                    add(label, "static CPU, cores", static_cpu(program, datas[0]))
                except RuntimeError as error:
                    print(f"(tried again: {str(error)[:300]})")
                    add(label, "static CPU, cores", static_cpu(program, datas[0]))
                every = ["--test-draw-every-frame"] if has_option(program, "--test-draw-every-frame") else []
                for n in (100, 500, 1000):
                    data = datas[0 if n <= 111 else n]
                    script = INTO_THE_FIRST_EPISODE + open_group_click(560, n, data)
                    extra = list(every)
                    if shots and r == 0 and n == 1000:
                        extra += ["--test-screenshot", f"880:{os.path.join(shots, label + '_groups_1000.png')}"]
                    report, samples, rss = run_again_once(program, script, 900,
                                                          {"main_game_1_save.xml": found_save(n, data)},
                                                          data=data, extra=extra, preload=preload)
                    add(label, f"groups {n}: peak memory MB", rss / 1024)
                    splash = int(report["splashFrames"])
                    rows = window(samples, splash, 700, 890)
                    if rows:
                        add(label, f"groups {n}: update+draw ms (median)", statistics.median(u + d for u, d, _ in rows))
                        add(label, f"groups {n}: swap ms (median)", statistics.median(s for _, _, s in rows))
                        add(label, f"groups {n}: main-thread ms (median)",
                            statistics.median(u + d + s for u, d, s in rows))
                        add(label, f"groups {n}: main-thread ms (p95)",
                            sorted(u + d + s for u, d, s in rows)[int(0.95 * (len(rows) - 1))])
                    cpu = [sample[5] for sample in samples if len(sample) > 5 and 700 <= sample[0] - splash <= 890]
                    if cpu:
                        add(label, f"groups {n}: main-thread CPU ms (median)", statistics.median(cpu))
                        add(label, f"groups {n}: main-thread CPU ms (p95)", sorted(cpu)[int(0.95 * (len(cpu) - 1))])
                    calls = report["calls"]
                    if calls:
                        # the frames shown after the group opened: the last 100 swaps
                        tail = calls[-100:]
                        add(label, f"groups {n}: GL draw calls a frame", statistics.median(tail))
        if empty_window and os.path.exists(empty_window):
            for label, _ in programs:
                for _ in range(runs):
                    add(label, "empty freeglut window: peak memory MB", empty_window_rss(empty_window) / 1024)
        keys = []
        for label, _ in programs:
            for key in figures[label]:
                if key not in keys:
                    keys.append(key)
        print(f"{'':<40}" + "".join(f"{label:>28}" for label, _ in programs))
        for key in keys:
            print(f"{key:<40}" + "".join(f"{spread(figures[label].get(key, [])):>28}" for label, _ in programs))
    finally:
        shutil.rmtree(work, ignore_errors=True)


MODES = ("main menu", "groups", "reaction", "zozeride", "vuvurized", "shop", "puzzle")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(SOURCE, "build", "release", "zibblesky"))
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--before", help="a build of the unchanged source, measured side by side")
    parser.add_argument("--gl-calls", help="the draw-call counter library (default: next to the program)")
    parser.add_argument("--shots", help="a folder for the screenshots of the open group at 1,000 elements (with "
                        "--before or --figures), else of the shop and the puzzle")
    parser.add_argument("--figures", action="store_true",
                        help="the figures of --before for the program alone, without a second build")
    parser.add_argument("--modes", default=",".join(MODES),
                        help="the modes to run without --before, of " + ", ".join(MODES))
    args = parser.parse_args()
    if not os.path.exists(args.program):
        sys.exit(f"no program at {args.program} (cmake --build build/release --target zibblesky)")
    args.program = os.path.abspath(args.program)  # each run starts in a folder of its own
    if args.shots:
        args.shots = os.path.abspath(args.shots)
        os.makedirs(args.shots, exist_ok=True)
    if args.before or args.figures:
        benchmarks = os.path.join(os.path.dirname(os.path.abspath(args.program)), "benchmarks")
        preload = args.gl_calls or os.path.join(benchmarks, "libzs_gl_calls.so")
        if not os.path.exists(preload):
            preload = None
            print("no draw-call counter library: draw calls are not counted")
        programs = [("after", os.path.abspath(args.program))]
        if args.before:
            programs.insert(0, ("before", os.path.abspath(args.before)))
        compare(programs, args.runs, preload, args.shots, os.path.join(benchmarks, "empty_window"))
        return
    modes = args.modes.split(",")
    for r in range(args.runs):
        print(f"run {r + 1}")
        if "main menu" in modes:
            # The main menu, idle.
            report, samples, rss = run(args.program, "", 660)
            splash = int(report["splashFrames"])
            print(f"{'start':<28} first frame {report['firstFrameMs']} ms, first frame after the splash "
                  f"{report['interactiveMs']} ms ({splash} splash frames)   max RSS {rss / 1024:.0f} MB")
            describe_frames("main menu", samples, splash, 60, 660)
        if "groups" in modes:
            # The groups screen with 100 found elements: the group list, then one group open.
            script = INTO_THE_FIRST_EPISODE + open_group_click(560, 100) + "900 close\n"
            report, samples, rss = run(args.program, script, 900, {"main_game_1_save.xml": found_save(100)})
            splash = int(report["splashFrames"])
            describe_frames("groups, 100 found (list)", samples, splash, 420, 550)
            describe_frames("groups, 100 found (open)", samples, splash, 640, 890)
            print(f"{'':<28} max RSS {rss / 1024:.0f} MB")
        if "reaction" in modes:
            # The reaction screen of the first tutorial (Fire onto Earth), a fresh profile.
            script = (INTO_THE_FIRST_EPISODE + click(560, 363, 364) + click(720, 1003, 364) +
                      drag(900, 307, 208, 947, 208) + "1200 close\n")
            report, samples, rss = run(args.program, script, 1200)
            splash = int(report["splashFrames"])
            describe_frames("reaction screen", samples, splash, 925, 1150)
            print(f"{'':<28} max RSS {rss / 1024:.0f} MB")
        if "zozeride" in modes:
            # Zozeride: main menu -> Play -> the mini-games entry -> Zozeride's Play.
            script = click(60, 683, 340) + click(270, 200, 526) + click(480, 1098, 474) + "1300 close\n"
            report, samples, rss = run(args.program, script, 1300)
            splash = int(report["splashFrames"])
            describe_frames("zozeride (falling in)", samples, splash, 500, 780)
            describe_frames("zozeride (settled)", samples, splash, 900, 1290)
            print(f"{'':<28} max RSS {rss / 1024:.0f} MB")
        if "vuvurized" in modes:
            # VuvurIzed: the same way in to VuvurIzed's Play; its help frames, three taps on the board,
            # then a press on the board dragged down it every 150 frames (the piece follows down).
            script = click(60, 683, 340) + click(270, 200, 526) + click(480, 658, 474)
            script += click(640, 683, 300) + click(680, 683, 300) + click(720, 683, 300)
            script += "".join(drag(frame, 683, 260, 683, 420) for frame in range(800, 1250, 150)) + "1300 close\n"
            report, samples, rss = run(args.program, script, 1300)
            splash = int(report["splashFrames"])
            describe_frames("vuvurized (help frames)", samples, splash, 560, 630)
            describe_frames("vuvurized (playing)", samples, splash, 760, 1290)
            print(f"{'':<28} max RSS {rss / 1024:.0f} MB")
        if "shop" in modes:
            # The shop: the first visit's gift box closed, its goods settled, then the list dragged
            # up and back down every 100 frames.
            script, shown = through_planet(SHOP_PLANET)
            script += click(shown, 683, 566)  # the gift box's close
            settled = shown + 200
            script += "".join(drag(frame, 700, 600, 700, 250) + drag(frame + 50, 700, 250, 700, 600)
                              for frame in range(settled + 320, settled + 720, 100))
            script += f"{settled + 760} close\n"
            extra = shot_option(args.shots, "shop_settled.png", settled + 200) + \
                shot_option(args.shots, "shop_dragged.png", settled + 330)
            report, samples, rss = run(args.program, script, settled + 760, extra=extra)
            splash = int(report["splashFrames"])
            describe_frames("shop (settled)", samples, splash, settled, settled + 300)
            describe_frames("shop (list dragged)", samples, splash, settled + 320, settled + 720)
            print(f"{'':<28} max RSS {rss / 1024:.0f} MB")
        if "puzzle" in modes:
            # The first puzzle: its tile on the puzzles page, its panes' groups listed, then the one
            # group of each pane opened (its cards drawn).
            script, shown = through_planet(PUZZLES_PLANET)
            script += click(shown + 100, 548, 154)  # the first puzzle's tile
            puzzle = shown + 250
            script += click(puzzle + 200, 363, 364) + click(puzzle + 320, 1003, 364)
            opened = puzzle + 450
            script += f"{opened + 400} close\n"
            extra = shot_option(args.shots, "puzzle_listed.png", puzzle + 150) + \
                shot_option(args.shots, "puzzle_open.png", opened + 200)
            report, samples, rss = run(args.program, script, opened + 400, extra=extra)
            splash = int(report["splashFrames"])
            describe_frames("puzzle (groups listed)", samples, splash, puzzle, puzzle + 190)
            describe_frames("puzzle (both groups open)", samples, splash, opened, opened + 390)
            print(f"{'':<28} max RSS {rss / 1024:.0f} MB")


if __name__ == "__main__":
    main()
