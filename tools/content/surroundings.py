"""The narration around each word slot of a personalised script, and how loud it is.

A word is heard against the narration it is spliced into: the surroundings of a slot are
the script's narration within SURROUND_S before and after it (the segments on either side,
other slots left out), measured as their ungated loudness (the K-weighted mean square, as short-term loudness is,
pauses included), against the the word's speech (loudness.word_window).
"""

import hashlib
import json
import os
from pathlib import Path

from .loudness import WORD_LUFS, ungated_many
from .media import recording_file, recording_info

SURROUND_S = 3.0
RATE = 48000


def _lengths(audio_dir, clips):
    """Samples of each clip path (None for a slot or a missing file)."""
    out = []
    for clip in clips:
        info = recording_info(recording_file(audio_dir, clip)) if clip else None
        out.append(round(info[3] * RATE) if info else None)
    return out


def contexts(clips, slot_positions, lengths, seconds=SURROUND_S):
    """For each slot position: (files before, files after, samples before, samples after):
    the narration parts that lie within `seconds` on either side, nearest last/first."""
    reach = round(seconds * RATE)
    result = {}
    slots = set(slot_positions)
    for p in slot_positions:
        if not 0 <= p < len(clips):
            continue  # a script shorter than its slot table (reported by the script checks)
        before, got = [], 0
        for q in range(p - 1, -1, -1):
            if got >= reach:
                break
            if q in slots or lengths[q] is None:
                continue
            before.insert(0, clips[q])
            got += lengths[q]
        after, ahead = [], 0
        for q in range(p + 1, len(clips)):
            if ahead >= reach:
                break
            if q in slots or lengths[q] is None:
                continue
            after.append(clips[q])
            ahead += lengths[q]
        result[p] = (before, after, min(got, reach), min(ahead, reach), got)
    return result


def measure_script(audio_dir, clips, slot_positions, batch=16):
    """{position: surroundings LUFS} of a built script's slots."""
    lengths = _lengths(audio_dir, clips)
    inputs = []
    for p, (before, after, take_before, take_after, total_before) in contexts(clips, slot_positions, lengths).items():
        if before or after:
            files = [str(recording_file(audio_dir, c)) for c in before + after]
            inputs.append((p, (files, (total_before - take_before) / RATE, (take_before + take_after) / RATE)))
    measured = []
    for i in range(0, len(inputs), batch):
        measured += ungated_many([item for _, item in inputs[i:i + batch]])
    return {p: lufs for (p, _), lufs in zip(inputs, measured)}

VERSION = 1


def _gains_key(script, keys):
    blob = json.dumps({"version": VERSION, "window": SURROUND_S, "word": WORD_LUFS,
                       "clips": [keys.get(f"audio/{c}.opus") or keys.get(f"audio/{c}.flac") for c in script["audioClips"]],
                       "slots": [s["position"] for s in script["slots"]]}, sort_keys=True)
    return hashlib.sha256(blob.encode("utf-8")).hexdigest()


def slot_gains(out_dir, script, cache_dir, keys):
    """{position: gain dB} that brings a word heard at WORD_LUFS to the narration around each
    slot of a built script; kept in the cache by the keys of the script's recordings."""
    stored = Path(cache_dir) / "slot-gains" / (_gains_key(script, keys) + ".json")
    try:
        with open(stored, encoding="utf-8") as f:
            return {int(p): g for p, g in json.load(f).items()}
    except (OSError, ValueError):
        pass
    around = measure_script(Path(out_dir) / "audio", script["audioClips"], [s["position"] for s in script["slots"]])
    gains = {p: round(lufs - WORD_LUFS, 2) for p, lufs in around.items()}
    stored.parent.mkdir(parents=True, exist_ok=True)
    tmp = f"{stored}.{os.getpid()}.tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(gains, f)
    os.replace(tmp, stored)
    return gains
