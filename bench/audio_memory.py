#!/usr/bin/env python3
"""Resident memory of the app while it opens and plays, in turn, every story of every category.

The app is driven over a pipe with the automation driver: for each story the main screen
opens it, the player plays it for a few seconds, jumps to 2 s before its end and plays on,
and goes back to the menu. After each story the harness reads the app's VmRSS and VmHWM from
/proc. Headless runs on the simulated clock; --window runs the window build under xvfb-run
with SDL's disk audio driver writing to /dev/null, so the real mixer and decoder thread run
at the pace of a sound device.

usage: bench/audio_memory.py BINARY [--pack DIR] [--window] [--play SECONDS] [--json FILE]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

# StoryTypesEnum of each catalogue file.
CATEGORIES = [("classic", 0), ("world", 1), ("original", 2), ("youngest", 3), ("personalized", 4),
              ("bible", 7), ("greek", 8)]


def status_kib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def app_pid(proc, window):
    """The bajkolin process itself (under xvfb-run it is a grandchild)."""
    if not window:
        return proc.pid
    deadline = time.time() + 20
    while time.time() < deadline:
        out = subprocess.run(["pgrep", "-P", str(proc.pid)], capture_output=True, text=True).stdout.split()
        for child in out:
            for pid in [child] + subprocess.run(["pgrep", "-P", child], capture_output=True,
                                                text=True).stdout.split():
                try:
                    with open(f"/proc/{pid}/comm") as f:
                        if f.read().strip() == "bajkolin":
                            return int(pid)
                except OSError:
                    pass
        time.sleep(0.1)
    raise RuntimeError("no bajkolin process under xvfb-run")


class App:
    def __init__(self, binary, pack, window, data):
        cmd = [binary, "--data", data, "--seed", "3"]
        if pack:
            cmd += ["--content", pack]
        env = dict(os.environ)
        if window:
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + cmd + ["--script", "/dev/stdin"]
            env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
        else:
            cmd.insert(1, "--headless")
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1, env=env)
        self.pid = app_pid(self.proc, window)

    MARK = "state Platform.frame"

    def send(self, lines):
        """Actions, then a query that answers once they have all run."""
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.write(self.MARK + "\n")
        self.proc.stdin.flush()
        while self._line().startswith("error: "):
            pass

    def query(self, line):
        """The query's JSON value; None (and the app's line on stderr) when it failed."""
        self.proc.stdin.write(line + "\n" + self.MARK + "\n")
        self.proc.stdin.flush()
        reply = self._line()
        self._line()
        return None if reply.startswith("error: ") else json.loads(reply)

    def _line(self):
        reply = self.proc.stdout.readline()
        if not reply:
            raise RuntimeError("the app ended")
        if reply.startswith("error: "):
            print("  app:", reply.strip(), file=sys.stderr)
        return reply

    def rss(self):
        return status_kib(self.pid, "VmRSS") / 1024.0, status_kib(self.pid, "VmHWM") / 1024.0

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        self.proc.wait(timeout=60)


def play_story(app, type_id, position, play):
    """Opens the story from the main screen, plays it, jumps to 2 s before its end, leaves."""
    app.send([f"set DataManager.selectedStoryType {type_id}",
              f"call MainPanel.ReturnButtonIndex {position}",
              "call MainPanel.OnButtonClickGoToStoryPanel",
              "frames 2",
              "call StoryPanel.OnClickYellowPlayButton",
              f"wait {play}"])
    length = float(app.query("state AudioManager.musicClipMaxLength") or 0)
    app.send([f"call AudioManager.ContinueAudioTrack {max(0.0, length - 2.0):.3f}",
              f"wait {play / 2}",
              "call StoryPanel.BackToMainMenu",
              "frames 2"])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--pack", default="")
    ap.add_argument("--window", action="store_true")
    ap.add_argument("--play", type=float, default=2.0)
    ap.add_argument("--json", default="")
    args = ap.parse_args()
    pack = args.pack or os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(args.binary))), "pack")
    stories = []
    for name, type_id in CATEGORIES:
        with open(os.path.join(pack, "catalogue", "stories", name + ".json"), encoding="utf-8") as f:
            stories += [(name, type_id, k) for k in range(len(json.load(f)))]

    with tempfile.TemporaryDirectory() as data:
        app = App(args.binary, args.pack, args.window, data)
        app.send(["set DataManager.isIntroOptionActive false", "set DataManager.isAutoplayingOn false",
                  "set DataManager.isRelaxingMusicOn false", "wait 5"])
        idle, _ = app.rss()
        rows = []
        for name, type_id, k in stories:
            play_story(app, type_id, k, args.play)
            rss, peak = app.rss()
            held = app.query("state AudioManager.residentSampleBytes")
            samples = held / 2**20 if isinstance(held, (int, float)) else None
            rows.append({"category": name, "position": k, "rss_MiB": rss, "peak_MiB": peak, "samples_MiB": samples})
        app.close()

    peak = max(r["peak_MiB"] for r in rows)
    first, last = rows[0]["rss_MiB"], rows[-1]["rss_MiB"]
    growth = (last - first) / max(1, len(rows) - 1)
    mode = "window" if args.window else "headless"
    print(f"{mode}: {len(rows)} stories opened and played; idle {idle:.1f} MiB, peak {peak:.1f} MiB "
          f"({peak - idle:.1f} above idle), after the last {last:.1f} MiB, "
          f"growth per story {growth:+.2f} MiB")
    if rows[0].get("samples_MiB") is not None:
        most = max(r["samples_MiB"] for r in rows)
        print(f"  sample memory the audio layer holds: {rows[0]['samples_MiB']:.2f} MiB after the first story, "
              f"{rows[-1]['samples_MiB']:.2f} after the last, at most {most:.2f}")
    for cat, _ in CATEGORIES:
        part = [r for r in rows if r["category"] == cat]
        if part:
            print(f"  {cat:13s} {len(part):3d} stories: RSS after them {part[-1]['rss_MiB']:.1f} MiB, "
                  f"peak so far {part[-1]['peak_MiB']:.1f} MiB")
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"mode": mode, "idle_MiB": idle, "peak_MiB": peak, "growth_MiB": growth, "rows": rows}, f,
                      indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
