#!/usr/bin/env python3
"""Wake-ups and CPU of the window build, side by side with mpv playing, in one interval.

Starts at once, each on its own virtual display (Xvfb) with SDL's dummy audio driver (which
takes sound at a real device's pace):
  - the app on the still main screen with the menu music off (nothing plays, nothing moves),
  - the app on the still main screen with the menu music on,
  - the app playing a story,
  - mpv --no-video --ao=null playing the same recording,
then reads, over the same --seconds of wall time, each process's voluntary context switches
(every thread's, from /proc/PID/task/*/status; a thread that ends meanwhile counts up to its
last reading, taken every second) and CPU time (utime + stime of /proc/PID/stat).

Prints wake-ups per second (per thread name too) and CPU-seconds per second. Goal for the
still, silent app: at most 32 wake-ups a second in all (the 30 fps frame loop and nearly
nothing else) and under 0.005 CPU-s/s.

Needs: Xvfb (package xvfb) and mpv. Not run by CI.

usage: bench/idle_wakeups.py [--app build/src/bajkolin] [--pack build/pack] [--seconds 60]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_cpu import COMMON, OPEN_STORY, Measured, start_app, stop_all, wait_ready  # noqa: E402

SETTLE = 3.0


def scripts(story, wait, rest="rest"):
    # `rest` waits as a user's session does (the window may sleep while still); `wait` keeps
    # the frame beat, as builds before it had to.
    quiet = [c for c in COMMON if "isRelaxingMusicOn" not in c]
    silent = ["wait 7"] + COMMON + ["call AudioManager.StopBackgroundMusic", "wait 1", "state Platform.time",
                                    f"{rest} {wait}", "quit"]
    music = ["wait 7"] + quiet + ["set DataManager.isRelaxingMusicOn true", "call AudioManager.PlayBackgroundMusic",
                                  "wait 1", "state AudioManager.backgroundMusicSource.isPlaying", f"{rest} {wait}",
                                  "quit"]
    play = ["wait 7"] + COMMON + ["set DataManager.isLockScreen false"] + \
        [c.format(story=story) for c in OPEN_STORY] + ["wait 1", "state Platform.time", f"{rest} {wait}", "quit"]
    return {"silent": silent, "music": music, "story": play}


def thread_switches(pid):
    """tid -> (name, voluntary context switches) for every thread alive now."""
    found = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return found
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                fields = dict(line.split(":", 1) for line in f if ":" in line)
            found[tid] = (fields["Name"].strip(), int(fields["voluntary_ctxt_switches"]))
        except (OSError, KeyError, ValueError):
            pass
    return found


class Wakeups:
    """Voluntary switches of every thread of one process, over the measured window."""

    def __init__(self, pid):
        self.pid, self.first, self.last = pid, {}, {}

    def poll(self, starting=False):
        for tid, (name, n) in thread_switches(self.pid).items():
            if starting or tid not in self.first:
                self.first[tid] = (name, 0 if not starting else n)
            self.last[tid] = (name, n)

    def per_name(self):
        names = {}
        for tid, (name, n) in self.last.items():
            names[name] = names.get(name, 0) + n - self.first[tid][1]
        return names


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--app", default=os.path.join(root, "build", "src", "bajkolin"))
    p.add_argument("--pack", default=os.path.join(root, "build", "pack"))
    p.add_argument("--seconds", type=float, default=60)
    p.add_argument("--story", type=int, default=0, help="tile of the classic stories")
    p.add_argument("--recording", default="Stories/classic_00.opus")
    p.add_argument("--cpus", default="", help="taskset list for every process, e.g. 2-5")
    p.add_argument("--wait-command", default="rest", choices=("rest", "wait"),
                   help="how the app waits while measured (wait: builds without rest)")
    args = p.parse_args()
    for tool in ("Xvfb", "mpv"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed (apt-get install xvfb mpv)")
    recording = os.path.join(args.pack, "audio", args.recording)
    with tempfile.TemporaryDirectory(prefix="bajkolin-wakeups-") as work:
        apps = {n: start_app(args, n, s, work) for n, s in scripts(args.story, args.seconds + 20, args.wait_command).items()}
        for m in apps.values():
            line = wait_ready(m)
            if line is None or line.startswith("error") or line == "false":
                sys.exit(f"{m.name} did not get ready: {line}")
        mpv = subprocess.Popen(["mpv", "--no-config", "--no-video", "--ao=null", "--really-quiet", recording],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        everyone = list(apps.values()) + [Measured("mpv", mpv)]
        time.sleep(SETTLE)
        counters = {m.name: Wakeups(m.proc.pid) for m in everyone}
        for m in everyone:
            m.mark_start()
            counters[m.name].poll(starting=True)
        end = time.monotonic() + args.seconds
        while time.monotonic() < end:
            time.sleep(min(1.0, max(0.0, end - time.monotonic())))
            for c in counters.values():
                c.poll()
        for m in everyone:
            m.mark_end()
            counters[m.name].poll()
        for m in everyone:
            if m.proc.poll() is not None:
                print(f"  warning: {m.name} ended before the window was over", file=sys.stderr)
        stop_all(everyone)

    print(f"over {args.seconds:.0f} s, side by side: wake-ups per second (voluntary context switches, "
          f"all threads) and CPU-seconds per second")
    labels = {"silent": "app, still, silent", "music": "app, still, menu music",
              "story": "app, playing a story", "mpv": "mpv --no-video --ao=null"}
    for m in everyone:
        names = counters[m.name].per_name()
        total = sum(names.values()) / args.seconds
        threads = ", ".join(f"{k} {v / args.seconds:.1f}" for k, v in sorted(names.items(), key=lambda kv: -kv[1])
                            if v > 0)
        print(f"  {labels[m.name]:28} {total:7.1f}/s  {m.rate(0):.4f} CPU-s/s   [{threads}]")
    print("goal for the still, silent app: at most 1 wake-up a second of the frame loop, under 0.005 CPU-s/s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
