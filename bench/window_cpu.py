#!/usr/bin/env python3
"""CPU of the window build against two music players, all in one run.

Each round starts, side by side:
  - the window build on the still main screen (measured for --still seconds),
  - the window build playing a story at 30 frames per second (power saver off),
  - the window build playing the same story under the power saver (5 frames per second),
  - mpv --no-video --ao=null and ffplay -nodisp playing the same recording of the pack,
and reads each process's CPU time (utime + stime of /proc/PID/stat, every thread) over the
same --seconds of wall time. Each app runs on its own virtual display (Xvfb) with SDL's
dummy audio driver; its Xvfb's CPU is shown beside it, since presenting costs the X server.

Prints CPU-seconds per second for each, medians of the rounds with their ranges, and the
ratios to mpv and ffplay. Goals: still main screen under 0.01; playback at 30 fps under 2x
mpv; under the power saver under 1x mpv.

Needs: Xvfb (package xvfb), mpv, ffplay (package ffmpeg). Not run by CI.

usage: bench/window_cpu.py [--app build/src/bajkolin] [--pack build/pack] [--rounds 5]
                           [--seconds 60] [--still 30] [--cpus LIST]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TICK = os.sysconf("SC_CLK_TCK")
SETTLE = 3.0  # seconds after the ready mark before measuring

# Scripts for the driver. Each prints one line (the "state" query) when it is ready to be
# measured, then waits long enough for the measurement.
COMMON = ["set DataManager.isIntroOptionActive false", "set DataManager.isAutoplayingOn false",
          "set DataManager.isRelaxingMusicOn false"]
OPEN_STORY = ["tap MainPanel/TabBar/Tab0", "tap MainPanel.childrenObjectsInSv0[{story}]/Button",
              "frames 2", "call StoryPanel.OnClickYellowPlayButton"]


def scripts(story, wait):
    still = ["wait 7"] + COMMON + ["wait 1", "state Platform.time", f"wait {wait}", "quit"]
    play = ["wait 7"] + COMMON + ["set DataManager.isLockScreen false"] + \
        [c.format(story=story) for c in OPEN_STORY] + ["wait 1", "state Platform.time", f"wait {wait}", "quit"]
    saver = ["wait 7"] + COMMON + ["set DataManager.isLockScreen true",
                                   "set PowerSaverManager.activatePowerSaverScreen 1"] + \
        [c.format(story=story) for c in OPEN_STORY] + \
        ["wait 2", "state PowerSaverManager.powerSaverScreenOn", f"wait {wait}", "quit"]
    return {"still": still, "play30": play, "saver": saver}


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK
    except (OSError, IndexError, ValueError):
        return None


class Measured:
    """A process whose CPU is read at the start and the end of a window of wall time."""

    def __init__(self, name, proc, extra=None):
        self.name, self.proc, self.extra = name, proc, extra
        self.start = self.end = None
        self.begin_t = self.end_t = None

    def mark_start(self):
        self.begin_t, self.start = time.monotonic(), self.sample()

    def mark_end(self):
        self.end_t, self.end = time.monotonic(), self.sample()

    def sample(self):
        own = cpu_seconds(self.proc.pid)
        x = cpu_seconds(self.extra.pid) if self.extra else None
        return own, x

    def rate(self, which=0):
        if not self.start or not self.end or self.start[which] is None or self.end[which] is None:
            return None
        return (self.end[which] - self.start[which]) / (self.end_t - self.begin_t)


def start_xvfb(cpus):
    r, w = os.pipe()
    xvfb = subprocess.Popen(taskset(cpus) + ["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                                             "-nolisten", "tcp"], pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        display = f.readline().strip()
    return xvfb, ":" + display


def taskset(cpus):
    return ["taskset", "-c", cpus] if cpus else []


def start_app(args, name, script, work):
    xvfb, display = start_xvfb(args.cpus)
    path = os.path.join(work, name + ".txt")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    err = open(os.path.join(work, name + ".err"), "w")
    proc = subprocess.Popen(taskset(args.cpus) + [args.app, "--data", os.path.join(work, name), "--content", args.pack,
                                                  "--script", path],
                            env=env, stdout=subprocess.PIPE, stderr=err, text=True)
    err.close()
    m = Measured(name, proc, xvfb)
    m.log = os.path.join(work, name + ".err")
    return m


WINDOW_LINE = re.compile(r"Window: (\d+) frames, (\d+) painted \((\d+) whole\), (\d+) presented")


def window_counts(m):
    """The app's own count of frames, paints and presents over its whole run (SDL turns the
    terminate signal into a quit, so the app ends normally and logs them)."""
    try:
        with open(m.log) as f:
            found = WINDOW_LINE.search(f.read())
    except OSError:
        return None
    return tuple(int(g) for g in found.groups()) if found else None


def wait_ready(m, timeout=60):
    """Reads the app's output until its ready line; the rest is drained in the background."""
    box = {}

    def reader():
        for line in m.proc.stdout:
            if "ready" not in box:
                box["ready"] = line.strip()
                done.set()
        done.set()

    done = threading.Event()
    threading.Thread(target=reader, daemon=True).start()
    done.wait(timeout)
    return box.get("ready")


def player(args, name, recording):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if name == "mpv":
        cmd = ["mpv", "--no-config", "--no-video", "--ao=null", "--really-quiet", recording]
    else:
        cmd = ["ffplay", "-nodisp", "-autoexit", "-loglevel", "quiet", recording]
    return Measured(name, subprocess.Popen(taskset(args.cpus) + cmd, env=env, stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))


def stop_all(everyone):
    """Ends every measured process, the apps first, so that they still have their display while
    they end; then their X servers."""
    for procs in ([m.proc for m in everyone], [m.extra for m in everyone if m.extra]):
        for p in procs:
            if p.poll() is None:
                p.terminate()
        for p in procs:
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()


def one_round(args, recording, work):
    apps = {n: start_app(args, n, s, work) for n, s in scripts(args.story, args.seconds + 20).items()}
    for m in apps.values():
        line = wait_ready(m)
        if line is None or line.startswith("error"):
            raise RuntimeError(f"{m.name} did not get ready: {line}")
        if m.name == "saver" and line != "true":
            raise RuntimeError("the power saver did not come on")
    peers = {n: player(args, n, recording) for n in ("mpv", "ffplay")}
    time.sleep(SETTLE)
    everyone = list(apps.values()) + list(peers.values())
    for m in everyone:
        m.mark_start()
    time.sleep(args.still)
    apps["still"].mark_end()
    time.sleep(args.seconds - args.still)
    for m in everyone:
        if m is not apps["still"]:
            m.mark_end()
    for m in everyone:
        if m.proc.poll() is not None and m.name in ("mpv", "ffplay"):
            print(f"  warning: {m.name} ended before the window was over", file=sys.stderr)
    stop_all(everyone)
    for name, m in apps.items():
        counts = window_counts(m)
        if counts:
            print(f"  {name}: {counts[0]} frames, {counts[1]} painted ({counts[2]} whole), {counts[3]} presented "
                  f"over the whole run", flush=True)
    return {m.name: (m.rate(0), m.rate(1)) for m in everyone}


def summary(values):
    values = [v for v in values if v is not None]
    if not values:
        return "n/a"
    return f"{statistics.median(values):.4f} [{min(values):.4f} .. {max(values):.4f}]"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--app", default=os.path.join(root, "build", "src", "bajkolin"))
    p.add_argument("--pack", default=os.path.join(root, "build", "pack"))
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--seconds", type=float, default=60)
    p.add_argument("--still", type=float, default=30)
    p.add_argument("--story", type=int, default=0, help="tile of the classic stories")
    p.add_argument("--recording", default="Stories/classic_00")
    p.add_argument("--cpus", default="", help="taskset list for every process, e.g. 2-5")
    args = p.parse_args()
    if args.still > args.seconds:
        p.error("--still must not be longer than --seconds")
    for tool in ("Xvfb", "mpv", "ffplay"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed (apt-get install xvfb mpv ffmpeg)")
    found = [os.path.join(args.pack, "audio", args.recording + ext) for ext in (".opus", ".ogg", ".flac")]
    found = [f for f in found if os.path.exists(f)]
    if not found:
        sys.exit(f"no recording {args.recording} in {args.pack}/audio")
    recording = found[0]

    rounds = []
    for i in range(args.rounds):
        with tempfile.TemporaryDirectory(prefix="bajkolin-cpu-") as work:
            r = one_round(args, recording, work)
        rounds.append(r)
        print(f"round {i + 1}: " + ", ".join(f"{k} {v[0]:.4f}" for k, v in r.items() if v[0] is not None),
              flush=True)

    def col(name, which=0):
        return [r[name][which] for r in rounds]

    def ratio(a, b):
        return [x / y if x is not None and y else None for x, y in zip(col(a), col(b))]

    print(f"\nCPU-seconds per second, median of {args.rounds} [range]; {args.seconds:.0f} s of playback, "
          f"{args.still:.0f} s of the still main screen")
    for name, label in (("still", "app, still main screen"), ("play30", "app, playing at 30 fps"),
                        ("saver", "app, playing under the power saver"), ("mpv", "mpv --no-video --ao=null"),
                        ("ffplay", "ffplay -nodisp")):
        xvfb = f"   (its Xvfb {summary(col(name, 1))})" if name in ("still", "play30", "saver") else ""
        print(f"  {label:36} {summary(col(name))}{xvfb}")
    print("ratios, per round then median [range]")
    print(f"  still main screen (goal < 0.01 CPU-s/s):  {summary(col('still'))}")
    print(f"  playing at 30 fps / mpv (goal < 2):       {summary(ratio('play30', 'mpv'))}")
    print(f"  playing at 30 fps / ffplay:               {summary(ratio('play30', 'ffplay'))}")
    print(f"  power saver / mpv (goal < 1):             {summary(ratio('saver', 'mpv'))}")
    print(f"  power saver / ffplay:                     {summary(ratio('saver', 'ffplay'))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
