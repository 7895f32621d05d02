#!/usr/bin/env python3
"""The family's backup and restore against tar and zip of the same folder, in one run.

A data folder of a family is made: three children, 400 days of listening history, favourites
and places, and HOURS of own recordings (Opus at 32 kbps, as the import stores them, made by
opusenc from a speech-like noise; four recordings). Then, ROUNDS times each, as whole
processes:
  backup:  `bajkolin --data D --backup F`   against `tar -czf` and `zip -qr` of D
  restore: `bajkolin --data E --restore F --restore-mode=replace`
                                            against `tar -xzf` and `unzip -q` into E
Prints the medians of wall time, the ratio to the faster peer (goal at most 1.2) and the
peak resident memory of each run (wait4). --hours 0.2 beside --hours 2 shows the memory is
flat in the recordings' length.

usage: bench/backup_restore.py BINARY [--hours 2] [--rounds 3]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def timed(cmd, cwd=None):
    start = time.monotonic()
    proc = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"failed: {' '.join(cmd)}")
    return wall, usage.ru_maxrss


def make_recording(path, seconds):
    graph = (f"anoisesrc=color=pink:seed=7:duration={seconds}:amplitude=0.2:sample_rate=48000,"
             "tremolo=f=4:d=0.8,lowpass=f=3800")
    subprocess.run(["ffmpeg", "-y", "-loglevel", "error", "-f", "lavfi", "-i", graph, "-ac", "1", "-c:a",
                    "libopus", "-b:a", "32k", "-frame_duration", "60", path], check=True)


def profile(gender, name):
    tags = ["HairIndex", "HappyThoughtIndex", "SportIndex", "ToyIndex", "FoodIndex", "MomIndex", "DadIndex",
            "FriendNameIndex", "SecondFriendNameIndex", "LoveInterestIndex", "LoveInterestHairIndex", "JobIndex",
            "EyeColor"]
    inner = "".join(f"    <{t}>0</{t}>\n" for t in tags)
    return (f"  <record>\n    <GenderType>{gender}</GenderType>\n    <NameIndex>{name}</NameIndex>\n"
            f"{inner}  </record>\n")


def make_family(folder, hours):
    os.makedirs(os.path.join(folder, "recordings"))
    head = '<?xml version="1.0" encoding="utf-8"?>\n<data-set>\n'
    with open(os.path.join(folder, "profilesList.xml"), "w") as f:
        f.write(head + profile(1, 339) + profile(0, 68) + profile(1, 400) + "</data-set>\n")
    days = [{"child": c, "day": 20000 + d, "seconds": 600 + d,
             "listens": [{"storyType": 0, "storyId": d % 20, "count": 1 + d % 3}]}
            for c in range(3) for d in range(400)]
    with open(os.path.join(folder, "listeningHistory.json"), "w") as f:
        json.dump({"version": 1, "days": days}, f, indent=1)
    with open(os.path.join(folder, "storyPositions.json"), "w") as f:
        json.dump({"version": 1, "positions": [{"child": c, "storyType": 0, "storyId": s, "position": 30.5,
                                                "length": 600.0} for c in range(3) for s in range(10)]}, f)
    index = []
    seconds = int(hours * 3600 / 4)
    first = os.path.join(folder, "recordings", "r1.opus")
    make_recording(first, seconds)
    for k in range(1, 5):
        if k > 1:
            shutil.copy(first, os.path.join(folder, "recordings", f"r{k}.opus"))
        index.append({"id": f"r{k}", "title": f"Baka {k}", "length": float(seconds), "cover": "Covers/bible_00",
                      "measuredLufs": -21.0, "appliedLufs": -20.0, "date": "2026-12-24T18:00:00Z",
                      "favorite": False})
    with open(os.path.join(folder, "recordings", "index.json"), "w") as f:
        json.dump({"recordings": index, "version": 1}, f, indent=2)


def median_run(cmd, rounds, before=None, cwd=None):
    walls, peaks = [], []
    for _ in range(rounds):
        if before:
            before()
        wall, peak = timed(cmd, cwd)
        walls.append(wall)
        peaks.append(peak)
    return statistics.median(walls), max(peaks)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--hours", type=float, default=2.0)
    ap.add_argument("--rounds", type=int, default=3)
    args = ap.parse_args()
    binary = os.path.abspath(args.binary)
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        make_family(data, args.hours)
        size = sum(os.path.getsize(os.path.join(r, f)) for r, _, fs in os.walk(data) for f in fs) / 1e6
        print(f"family folder: {size:.1f} MB ({args.hours} h of recordings)")
        out = os.path.join(tmp, "family.bajkolin")
        tgz, zipf = os.path.join(tmp, "family.tgz"), os.path.join(tmp, "family.zip")

        def fresh(path):
            return lambda: (shutil.rmtree(path, ignore_errors=True), os.makedirs(path))

        def gone(path):
            return lambda: os.path.exists(path) and os.remove(path)

        rows = [
            ("backup", "bajkolin --backup", median_run([binary, "--data", data, "--backup", out], args.rounds)),
            ("backup", "tar -czf", median_run(["tar", "-czf", tgz, "-C", data, "."], args.rounds, gone(tgz))),
            ("backup", "zip -qr", median_run(["zip", "-qr", zipf, "."], args.rounds, gone(zipf), cwd=data)),
        ]
        target = os.path.join(tmp, "restored")
        rows += [
            ("restore", "bajkolin --restore",
             median_run([binary, "--data", target, "--restore", out, "--restore-mode=replace"], args.rounds,
                        fresh(target))),
            ("restore", "tar -xzf", median_run(["tar", "-xzf", tgz, "-C", target], args.rounds, fresh(target))),
            ("restore", "unzip -q", median_run(["unzip", "-qo", zipf, "-d", target], args.rounds, fresh(target))),
        ]
        for kind in ("backup", "restore"):
            ours = next(r for r in rows if r[0] == kind and r[1].startswith("bajkolin"))
            peers = [r for r in rows if r[0] == kind and not r[1].startswith("bajkolin")]
            fastest = min(peers, key=lambda r: r[2][0])
            for r in [ours] + peers:
                print(f"{kind:8} {r[1]:22} {r[2][0]:7.3f} s  peak {r[2][1] / 1024:6.1f} MiB")
            print(f"{kind:8} ratio to {fastest[1]}: {ours[2][0] / fastest[2][0]:.2f}")


if __name__ == "__main__":
    main()
