#!/usr/bin/env python3
"""Importing an own recording against ffmpeg doing the same work in one run.

A speech-like MP3 (pink noise at a syllable rhythm in a voice's band, 44.1 kHz stereo,
128 kbps, as a phone records) of MINUTES is made with ffmpeg. Then, ROUNDS times each:
`bajkolin --import` (one pass that encodes while it measures, then the gain into the header
and the silence cut by copying packets) and
`ffmpeg -i in.mp3 -ac 1 -ar 48000 -c:a libopus -b:a 32k` (decode, resample, encode, one pass,
no measuring). Prints the medians of wall time, their ratio (goal at most 1) and the peak
resident memory of each (from wait4). The import writes 60 ms packets, so the same ffmpeg
with `-frame_duration 60` is timed too: the like-for-like ratio.

--hours H also imports an H-hour file at 8 kHz mono (cheap to make) and prints the peak
memory of both imports: constant memory means they are about the same.

usage: bench/recording_import.py BINARY PACK [--minutes 30] [--rounds 3] [--hours 2]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def make_mp3(path, seconds, rate, channels, kbps):
    graph = (f"anoisesrc=color=pink:seed=7:duration={seconds}:amplitude=0.3:sample_rate={rate},"
             "tremolo=f=4:d=0.8,lowpass=f=3800")
    subprocess.run(["ffmpeg", "-y", "-loglevel", "error", "-f", "lavfi", "-i", graph, "-ac", str(channels),
                    "-c:a", "libmp3lame", "-b:a", f"{kbps}k", path], check=True)


def timed(cmd):
    """Wall seconds and peak resident KiB of one run."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(cmd)}")
    return wall, usage.ru_maxrss


def import_cmd(binary, pack, data, source):
    return [binary, "--content", pack, "--data", data, "--import", source]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("pack")
    ap.add_argument("--minutes", type=float, default=30)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--hours", type=float, default=0)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        mp3 = os.path.join(tmp, "voice.mp3")
        make_mp3(mp3, args.minutes * 60, 44100, 2, 128)
        ours, peer, peer60 = [], [], []
        ffmpeg = ["ffmpeg", "-y", "-loglevel", "error", "-i", mp3, "-ac", "1", "-ar", "48000",
                  "-c:a", "libopus", "-b:a", "32k"]
        for k in range(args.rounds):
            ours.append(timed(import_cmd(args.binary, args.pack, os.path.join(tmp, f"data{k}"), mp3)))
            peer.append(timed(ffmpeg + [os.path.join(tmp, "peer.opus")]))
            peer60.append(timed(ffmpeg + ["-frame_duration", "60", os.path.join(tmp, "peer60.opus")]))
        o = statistics.median(w for w, _ in ours)
        p = statistics.median(w for w, _ in peer)
        p60 = statistics.median(w for w, _ in peer60)
        print(f"{args.minutes:g} min MP3: bajkolin --import {o:.2f} s, ffmpeg {p:.2f} s, ratio {o / p:.2f} "
              f"(rounds {args.rounds})")
        print(f"ffmpeg with 60 ms frames {p60:.2f} s, ratio {o / p60:.2f}")
        print(f"peak memory: bajkolin {max(m for _, m in ours) / 1024:.1f} MiB, "
              f"ffmpeg {max(m for _, m in peer) / 1024:.1f} MiB")
        if args.hours:
            short = os.path.join(tmp, "short.mp3")
            long = os.path.join(tmp, "long.mp3")
            make_mp3(short, 600, 8000, 1, 16)
            make_mp3(long, args.hours * 3600, 8000, 1, 16)
            _, m_short = timed(import_cmd(args.binary, args.pack, os.path.join(tmp, "ds"), short))
            w_long, m_long = timed(import_cmd(args.binary, args.pack, os.path.join(tmp, "dl"), long))
            print(f"peak memory: 10 min {m_short / 1024:.1f} MiB, {args.hours:g} h {m_long / 1024:.1f} MiB "
                  f"(the long import took {w_long:.1f} s)")


if __name__ == "__main__":
    main()
