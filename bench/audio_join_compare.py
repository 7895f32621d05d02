#!/usr/bin/env python3
"""Runs bench/audio_join once and prints the joining figures as ratios.

usage: bench/audio_join_compare.py BUILD_DIR [--repetitions N]
"""
import json
import subprocess
import sys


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
    ms = {k: v["real_time"] for k, v in rows.items()}
    ours = ms["BM_CombineAudioClips"]
    print(f"CombineAudioClips, 80 segments, {rows['BM_CombineAudioClips']['audio_s']:.0f} s of audio: "
          f"{ours:.0f} ms (median of {reps})")
    print(f"  vs bare decode + copy: {ours / ms['BM_BareDecodeAndCopy']:.2f}x its time (goal <= 1.3)")
    for name, label in (("BM_SoxConcatToFloatWav", "sox concat to float WAV"),
                        ("BM_FfmpegConcatToRawFloat", "ffmpeg concat to raw float")):
        if name in ms:
            print(f"  {label}: {ms[name]:.0f} ms, {ms[name] / ours:.2f}x ours")
        else:
            print(f"  {label}: not run")
    c = rows["BM_CombineAudioClips"]
    print(f"  peak memory of a join above what was resident before: {c['peak_extra_MB']:.1f} MB for a joined buffer of "
          f"{c['joined_MB']:.1f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
