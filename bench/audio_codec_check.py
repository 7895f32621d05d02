#!/usr/bin/env python3
"""A listening check of the pack's Ogg Opus recordings against the 16-bit FLAC they were
encoded from: the decoded length, the level, and the energy of each frequency band, and a
spectrogram of both for the eye. The FLAC comes from a pack built before the recordings
went to Opus (or from sox on the same speech); opusdec decodes.

usage: bench/audio_codec_check.py FLAC_PACK OPUS_PACK RECORDING... [--pictures DIR]
       e.g. Stories/classic_00 Music/lullaby_long
"""
import argparse
import os
import subprocess
import sys
import tempfile

BANDS = ((50, 500), (500, 1000), (1000, 2000), (2000, 4000), (4000, 8000), (8000, 12000))


def run(*argv):
    return subprocess.run(argv, check=True, capture_output=True, text=True)


def stats(wav, *effects):
    """sox stats of a file (after `effects`): {name: value}."""
    out = run("sox", wav, "-n", *effects, "stats").stderr
    values = {}
    for line in out.splitlines():
        parts = line.rsplit(None, 1)
        if len(parts) == 2:
            values[parts[0].strip()] = parts[1]
    return values


def db(values, key):
    try:
        return float(values[key])
    except (KeyError, ValueError):
        return float("-inf")


def samples(wav):
    return int(run("soxi", "-s", wav).stdout.strip())


def check(flac, opus, work, pictures, name):
    decoded = os.path.join(work, name.replace("/", "_") + ".wav")
    run("opusdec", "--quiet", opus, decoded)
    a, b = stats(flac), stats(decoded)
    print(f"{name}: {samples(flac)} samples in the FLAC, {samples(decoded)} decoded from Opus "
          f"({os.path.getsize(flac) / 1e6:.2f} MB -> {os.path.getsize(opus) / 1e6:.2f} MB, "
          f"{os.path.getsize(opus) / os.path.getsize(flac):.2f}x)")
    print(f"  RMS level {db(a, 'RMS lev dB'):.2f} dB -> {db(b, 'RMS lev dB'):.2f} dB, "
          f"peak {db(a, 'Pk lev dB'):.2f} dB -> {db(b, 'Pk lev dB'):.2f} dB")
    row = []
    for low, high in BANDS:
        fa = db(stats(flac, "sinc", f"{low}-{high}"), "RMS lev dB")
        fb = db(stats(decoded, "sinc", f"{low}-{high}"), "RMS lev dB")
        row.append(f"{low}-{high} Hz {fa:.1f}/{fb:.1f} ({fb - fa:+.1f})")
    print("  band energy dB FLAC/Opus: " + ", ".join(row))
    if pictures:
        os.makedirs(pictures, exist_ok=True)
        for label, wav in (("flac", flac), ("opus", decoded)):
            out = os.path.join(pictures, f"{name.replace('/', '_')}_{label}.png")
            run("sox", wav, "-n", "trim", "0", "20", "spectrogram", "-x", "800", "-y", "257", "-z", "90",
                "-t", f"{name} {label}", "-o", out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("flac_pack")
    ap.add_argument("opus_pack")
    ap.add_argument("recordings", nargs="+")
    ap.add_argument("--pictures", default="")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        for name in args.recordings:
            check(os.path.join(args.flac_pack, "audio", name + ".flac"),
                  os.path.join(args.opus_pack, "audio", name + ".opus"), work, args.pictures, name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
