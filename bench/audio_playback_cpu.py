#!/usr/bin/env python3
"""CPU of playing a story in the window build, in real time, against ffplay playing the
same file: the app's decoder thread (bk-streams) and the whole app, each as a share of one
core, while the story plays. Both run under xvfb-run with SDL's disk audio driver writing to
/dev/null, which takes the sound at the pace of a real device.

usage: bench/audio_playback_cpu.py BINARY [--pack DIR] [--seconds N] [--story CATEGORY POSITION]
"""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from audio_memory import App  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
TYPES = {"classic": 0, "world": 1, "original": 2, "youngest": 3, "personalized": 4, "bible": 7, "greek": 8}


def cpu_seconds(stat_path):
    with open(stat_path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def thread_stat(pid, name):
    for tid in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{tid}/comm") as f:
            if f.read().strip() == name:
                return f"/proc/{pid}/task/{tid}/stat"
    return None


def app_share(binary, pack, category, position, seconds):
    import tempfile
    with tempfile.TemporaryDirectory() as data:
        app = App(binary, pack, True, data)
        app.send(["set DataManager.isIntroOptionActive false", "wait 5",
                  f"set DataManager.selectedStoryType {TYPES[category]}",
                  f"call MainPanel.ReturnButtonIndex {position}",
                  "call MainPanel.OnButtonClickGoToStoryPanel", "frames 2",
                  "call StoryPanel.OnClickYellowPlayButton", "wait 1"])
        clip = app.query("state AudioManager.musicSource.clip")
        decoder = thread_stat(app.pid, "bk-streams")
        whole = f"/proc/{app.pid}/stat"
        d0, w0, t0 = cpu_seconds(decoder), cpu_seconds(whole), time.monotonic()
        app.send([f"wait {seconds}"])
        d1, w1, t1 = cpu_seconds(decoder), cpu_seconds(whole), time.monotonic()
        app.close()
    return clip, 100 * (d1 - d0) / (t1 - t0), 100 * (w1 - w0) / (t1 - t0)


def ffplay_share(path, seconds):
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
    proc = subprocess.Popen(["xvfb-run", "-a", "ffplay", "-nodisp", "-autoexit", "-loglevel", "quiet", path],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pid = None
    deadline = time.time() + 20
    while pid is None and time.time() < deadline:
        out = subprocess.run(["pgrep", "-x", "ffplay"], capture_output=True, text=True).stdout.split()
        pid = int(out[-1]) if out else None
        time.sleep(0.1)
    time.sleep(1)
    c0, t0 = cpu_seconds(f"/proc/{pid}/stat"), time.monotonic()
    time.sleep(seconds)
    c1, t1 = cpu_seconds(f"/proc/{pid}/stat"), time.monotonic()
    proc.terminate()
    subprocess.run(["kill", str(pid)], stderr=subprocess.DEVNULL)
    proc.wait(timeout=30)
    return 100 * (c1 - c0) / (t1 - t0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--pack", default="")
    ap.add_argument("--seconds", type=float, default=30)
    ap.add_argument("--story", nargs=2, default=["classic", "0"])
    args = ap.parse_args()
    pack = args.pack or os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(args.binary))), "pack")
    category, position = args.story[0], int(args.story[1])
    clip, decoder, whole = app_share(args.binary, args.pack, category, position, args.seconds)
    story = os.path.join(pack, "audio", "Stories", f"{category}_{position:02d}.opus")
    peer = ffplay_share(story, args.seconds) if os.path.exists(story) else float("nan")
    print(f"playing {clip} for {args.seconds:.0f} s in the window: decoder thread {decoder:.2f} % of a core, "
          f"whole app {whole:.1f} %; ffplay playing {os.path.basename(story)}: {peer:.2f} % "
          f"(decoder thread {decoder / peer:.2f}x ffplay)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
