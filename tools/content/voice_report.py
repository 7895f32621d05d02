"""The voice table of a built pack: rate, pitch range and pauses of every story and of every
personalised story as the initial child hears it (its words in the slots, at their gains).

Each measurement is kept in the cache by the keys of what was measured, so a build that made
nothing measures nothing.
"""

import hashlib
import json
import os
import shutil
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from . import prosody
from .tools import ToolError, run
from .word_levels import profile_word

VERSION = 2
# Shorter recordings (the test pack's one-sentence stories) are listed but not judged.
MIN_JUDGED_S = 20.0


def _decode(parts, wav):
    """[(file, gain dB)] back to back as one 16 kHz mono WAV (ffmpeg decodes Opus and FLAC;
    Praat finds the same pitch and pauses at 16 kHz in less than half the time)."""
    argv = ["ffmpeg", "-nostdin", "-v", "error", "-y"]
    graph = []
    for i, (file, gain) in enumerate(parts):
        argv += ["-i", str(file)]
        graph.append(f"[{i}:a]aformat=sample_fmts=flt:sample_rates=16000:channel_layouts=mono,volume={gain:.3f}dB[p{i}]")
    graph.append("".join(f"[p{i}]" for i in range(len(parts))) + f"concat=n={len(parts)}:v=0:a=1[all]")
    run(argv + ["-filter_complex", ";".join(graph), "-map", "[all]", "-c:a", "pcm_s16le", wav])


def measure_item(item, cache_dir):
    """The voice record of one item {"name", "parts": [(file, gain)], "text", "key"}, cached."""
    stored = Path(cache_dir) / "voice" / (item["key"] + ".json")
    try:
        with open(stored, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        pass
    work = tempfile.mkdtemp(prefix="voice-")
    try:
        wav = os.path.join(work, "all.wav")
        _decode(item["parts"], wav)
        record = prosody.measure(wav, item["text"])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    stored.parent.mkdir(parents=True, exist_ok=True)
    tmp = f"{stored}.{os.getpid()}.tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(record, f)
    os.replace(tmp, stored)
    return record


def _key(*parts):
    blob = json.dumps({"version": VERSION, "parts": parts}, sort_keys=True, ensure_ascii=False)
    return hashlib.sha256(blob.encode("utf-8")).hexdigest()


def story_items(jobs, out_dir):
    items = []
    for job in jobs:
        if job.params.get("loudness", {}).get("category") == "story" and (Path(out_dir) / job.out).exists():
            items.append({"name": job.out, "parts": [(str(Path(out_dir) / job.out), 0.0)],
                          "text": job.params["text"], "key": _key(job.key)})
    return items


def personalised_items(scripts, jobs, out_dir, profile):
    """The scripts as the child hears them; None for a script whose recordings are missing."""
    by_out = {j.out: j for j in jobs}
    items = []
    for number, script in sorted(scripts.items()):
        gains = {s["position"]: s.get("gain", 0.0) for s in script["slots"]}
        words = {s["position"]: s["word"] for s in script["slots"]}
        parts, texts, keys = [], [], []
        for position, clip in enumerate(script["audioClips"]):
            if position in words:
                clip = profile_word(out_dir, profile, words[position]) if profile else None
                if not clip:
                    continue
            job = by_out.get(f"audio/{clip}.opus") or by_out.get(f"audio/{clip}.flac")
            if job is None or not (Path(out_dir) / job.out).exists():
                break
            parts.append((str(Path(out_dir) / job.out), gains.get(position, 0.0)))
            texts.append(job.params.get("text", ""))
            keys.append([job.key, gains.get(position, 0.0)])
        else:
            if parts:
                items.append({"name": f"personalized/{number:02d} ({script['name']})", "parts": parts,
                              "text": " ".join(texts), "key": _key(keys)})
    return items


def voice_rows(items, cache_dir, workers):
    """[row] of the items, in order: the record with "file" (the item's name)."""
    rows = []
    with ProcessPoolExecutor(max_workers=workers) as pool:
        futures = [(item, pool.submit(measure_item, item, cache_dir)) for item in items]
        for item, future in futures:
            try:
                record = future.result()
            except (ToolError, OSError, ValueError) as e:
                rows.append({"file": item["name"], "error": str(e)})
                continue
            rows.append(dict(record, file=item["name"]))
    return rows


def judged(rows):
    """The rows long enough to hold to the limits."""
    return [r for r in rows if "error" not in r and r.get("seconds", 0) >= MIN_JUDGED_S]
