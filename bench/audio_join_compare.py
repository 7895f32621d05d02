#!/usr/bin/env python3
"""Runs bench/audio_join once and prints the joining figures as ratios.

usage: bench/audio_join_compare.py BUILD_DIR [--repetitions N]
"""
import json
import subprocess
import sys

ROWS = (("BM_CombineAndReadWhole", "joined clip read whole (GetData)"),
        ("BM_CombineAndPlayThroughMixer", "joined clip played through the mixer"),
        ("BM_OldJoinIntoOneBuffer", "old path: one buffer of the whole story"),
        ("BM_BareDecodeAndCopy", "floor: bare decode + copy, nothing zeroed"),
        ("BM_SoxConcatToDevNull", "sox concat to /dev/null"),
        ("BM_FfmpegConcatToDevNull", "ffmpeg concat to /dev/null"))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    exe = f"{sys.argv[1]}/bench/audio_join"
    reps = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--repetitions" else "3"
    out = subprocess.run([exe, "--benchmark_format=json", f"--benchmark_repetitions={reps}",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    rows = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            rows[b["run_name"].split("/")[0]] = b
    floor = rows["BM_BareDecodeAndCopy"]["real_time"]
    print(f"Joining 80 segments, {rows['BM_BareDecodeAndCopy']['audio_s']:.0f} s of audio (median of {reps}):")
    for name, label in ROWS:
        if name not in rows:
            print(f"  {label}: not run")
            continue
        r = rows[name]
        extra = f", peak memory added {r['peak_extra_MB']:.1f} MB" if "peak_extra_MB" in r else ""
        print(f"  {label}: {r['real_time']:.0f} ms, {r['real_time'] / floor:.2f}x the floor{extra}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
