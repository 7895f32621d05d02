#!/usr/bin/env python3
"""CPU of playing a story in the window build, in real time, against ffplay playing the
same file: the app's decoder thread (bk-streams) and the whole app, each as a share of one
core, while the story plays, side by side with our own ffplay over the same interval. Both use
SDL's disk audio driver writing to /dev/null, which takes the sound at the pace of a real
device; the app runs under xvfb-run, ffplay without a display (-nodisp).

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


def start_ffplay(path):
    """Our own ffplay: measured by its own pid, never another one found on the machine."""
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
    return subprocess.Popen(["ffplay", "-nodisp", "-autoexit", "-loglevel", "quiet", path], env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def side_by_side(binary, pack, category, position, story, seconds):
    """The app and ffplay, both playing, measured over the same interval."""
    import tempfile
    with tempfile.TemporaryDirectory() as data:
        app = App(binary, pack, True, data)
        peer = None
        try:
            app.send(["set DataManager.isIntroOptionActive false", "wait 5",
                      f"set DataManager.selectedStoryType {TYPES[category]}",
                      f"call MainPanel.ReturnButtonIndex {position}",
                      "call MainPanel.OnButtonClickGoToStoryPanel", "frames 2",
                      "call StoryPanel.OnClickYellowPlayButton", "wait 1"])
            clip = app.query("state AudioManager.musicSource.clip")
            peer = start_ffplay(story) if os.path.exists(story) else None
            time.sleep(1)
            decoder = thread_stat(app.pid, "bk-streams")
            whole = f"/proc/{app.pid}/stat"
            theirs = f"/proc/{peer.pid}/stat" if peer else None
            d0, w0, f0, t0 = cpu_seconds(decoder), cpu_seconds(whole), theirs and cpu_seconds(theirs), time.monotonic()
            app.send([f"wait {seconds}"])
            d1, w1, f1, t1 = cpu_seconds(decoder), cpu_seconds(whole), theirs and cpu_seconds(theirs), time.monotonic()
            if peer and peer.poll() is not None:
                print("  warning: ffplay ended before the interval was over", file=sys.stderr)
        finally:
            if peer:
                peer.terminate()
                peer.wait(timeout=30)
            app.close()
    span = t1 - t0
    peer_share = 100 * (f1 - f0) / span if peer else float("nan")
    return clip, 100 * (d1 - d0) / span, 100 * (w1 - w0) / span, peer_share


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--pack", default="")
    ap.add_argument("--seconds", type=float, default=30)
    ap.add_argument("--story", nargs=2, default=["classic", "0"])
    args = ap.parse_args()
    pack = args.pack or os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(args.binary))), "pack")
    category, position = args.story[0], int(args.story[1])
    story = os.path.join(pack, "audio", "Stories", f"{category}_{position:02d}.opus")
    clip, decoder, whole, peer = side_by_side(args.binary, args.pack, category, position, story, args.seconds)
    print(f"playing {clip} for {args.seconds:.0f} s in the window: decoder thread {decoder:.2f} % of a core, "
          f"whole app {whole:.1f} %; ffplay playing {os.path.basename(story)}: {peer:.2f} % "
          f"(decoder thread {decoder / peer:.2f}x ffplay)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
