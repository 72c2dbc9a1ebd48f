#!/usr/bin/env python3
"""Figures of the real program in a real GL window: the Release build under an Xvfb of its own on
a 1366 x 768 screen, drawn by Mesa. Not a test: it prints figures and checks nothing.

  start      ms from the program's start to its first frame and to the first frame after the
             splash (the main menu takes input from there), from the program's --test-report
  main menu  main-thread ms per frame (update + draw submission, and the buffer swap apart, in
             which Mesa does the drawing), idle on the main menu
  groups     the same on the landscape groups screen of the first main episode with 100 found
             elements (a save written before the start), its groups listed and one group open
  reaction   the same on the reaction screen of the first tutorial's reaction (a fresh profile)
  memory     peak resident memory (max RSS, /usr/bin/time) of each run

Usage: benchmarks/window_frames.py [--program build/release/zibblesky] [--runs N]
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


def found_save(count):
    """The first main episode's save with its first `count` elements found."""
    episode = os.path.join(SOURCE, "data", "episodes", "main_game_1")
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
        for number in range(160, 260):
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
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()


def run(program, script, frames, save=None):
    """One run in a fresh start folder: the report, the frame samples and the max RSS in kB."""
    folder = tempfile.mkdtemp(prefix="zs-window-frames-")
    try:
        os.symlink(os.path.join(SOURCE, "data"), os.path.join(folder, "data"))
        os.makedirs(os.path.join(folder, "config", "Quenlix"))
        with open(os.path.join(folder, "config", "Quenlix", "zs.cfg"), "w") as f:
            f.write("Windowed=1\n")
        if save:
            os.makedirs(os.path.join(folder, "temp", "default"))
            for name, text in save.items():
                with open(os.path.join(folder, "temp", "default", name), "w") as f:
                    f.write(text)
        with open(os.path.join(folder, "input.txt"), "w") as f:
            f.write(script)
        report, times = os.path.join(folder, "report.txt"), os.path.join(folder, "times.txt")
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   ZIBBLESKY_SAVE_FOLDER=os.path.join(folder, "temp"))
        with Xvfb() as x:
            env["DISPLAY"] = x.display
            done = subprocess.run(
                ["/usr/bin/time", "-v", program, "--test-report", report, "--test-frame-times", times,
                 "--test-after-splash", "--test-input-frames", "--test-input", os.path.join(folder, "input.txt"),
                 "--test-frames", str(frames)],
                cwd=folder, env=env, capture_output=True, text=True, timeout=600)
        rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
        values = {}
        for line in open(report).read().splitlines():
            key, _, value = line.partition("=")
            values[key] = value
        samples = [tuple(float(v) for v in line.split()) for line in open(times).read().splitlines() if line]
        return values, samples, int(rss.group(1)) if rss else 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def window(samples, splash_frames, first, last):
    """(update, draw, swap) of the frames first..last counted from the end of the splash."""
    return [s[2:5] for s in samples if first <= s[0] - splash_frames <= last]


def describe(name, rows):
    if not rows:
        print(f"{name:<28} no frames")
        return
    work = [u + d for u, d, _ in rows]
    swap = [s for _, _, s in rows]
    upd = [u for u, _, _ in rows]
    drw = [d for _, d, _ in rows]
    p95 = sorted(work)[int(0.95 * (len(work) - 1))]
    print(f"{name:<28} {len(rows):5d} frames  update+draw median {statistics.median(work):6.3f} ms"
          f"  p95 {p95:6.3f}  max {max(work):7.3f}  (update {statistics.median(upd):.3f}, draw "
          f"{statistics.median(drw):.3f})  swap median {statistics.median(swap):6.3f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(SOURCE, "build", "release", "zibblesky"))
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    if not os.path.exists(args.program):
        sys.exit(f"no program at {args.program} (cmake --build build/release --target zibblesky)")
    for r in range(args.runs):
        print(f"run {r + 1}")
        # The main menu, idle.
        report, samples, rss = run(args.program, "", 660)
        splash = int(report["splashFrames"])
        print(f"{'start':<28} first frame {report['firstFrameMs']} ms, first frame after the splash "
              f"{report['interactiveMs']} ms ({splash} splash frames)   max RSS {rss / 1024:.0f} MB")
        describe("main menu", window(samples, splash, 60, 660))
        # The groups screen with 100 found elements: the group list, then one group open.
        # the eleven groups' pictures in rows of four; the Elements group is the second
        script = INTO_THE_FIRST_EPISODE + click(560, 315, 268) + "900 close\n"
        report, samples, rss = run(args.program, script, 900, {"main_game_1_save.xml": found_save(100)})
        splash = int(report["splashFrames"])
        describe("groups, 100 found (list)", window(samples, splash, 420, 550))
        describe("groups, 100 found (open)", window(samples, splash, 640, 890))
        print(f"{'':<28} max RSS {rss / 1024:.0f} MB")
        # The reaction screen of the first tutorial (Fire onto Earth), a fresh profile.
        script = (INTO_THE_FIRST_EPISODE + click(560, 363, 364) + click(720, 1003, 364) +
                  drag(900, 307, 208, 947, 208) + "1200 close\n")
        report, samples, rss = run(args.program, script, 1200)
        splash = int(report["splashFrames"])
        describe("reaction screen", window(samples, splash, 925, 1150))
        print(f"{'':<28} max RSS {rss / 1024:.0f} MB")


if __name__ == "__main__":
    main()
