"""Running the jobs that are not up to date, in parallel over the cores.

Every output is first made into a store of finished files named by the key of its inputs
(the cache directory), then linked into the pack. The real pack and the test pack share that
store, so a recording both need (the word catalogues, the pictures) is made only once.
"""

import json
import os
import shutil
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor, as_completed
from pathlib import Path

from .music import make_music
from .pictures import make_picture
from .loudness import measure_heard_many
from .media import recording_info
from .speech import make_silence, make_speech, make_speech_many
from .tools import ToolError

EXECUTORS = {"speech": make_speech, "silence": make_silence, "music": make_music, "picture": make_picture}
# Short speech (words, script segments) is made this many to a worker task, so that one
# ffmpeg call measures them all: an ffmpeg start costs more than measuring a word.
SPEECH_BATCH = 24
MEASURE_BATCH = 64


def batchable(job):
    """Short speech: words and script segments (stories, made one to a task, are long)."""
    return job.kind == "speech" and job.params.get("style", {}).get("trim", False)


def loudness_file(stored):
    """The loudness record kept beside a finished file in the cache."""
    return Path(str(stored) + ".loudness.json")


def cached_file(cache_dir, job):
    return Path(cache_dir) / job.key[:2] / (job.key + Path(job.out).suffix)


def _save_record(dest, record):
    if record is not None:
        # Two jobs of one build can make the same cached file at once: a temporary per process.
        tmp = f"{loudness_file(dest)}.{os.getpid()}.tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(record, f)
        os.replace(tmp, loudness_file(dest))


def execute(kind, params, dest, work_root):
    """Make one output (in a worker process). Returns None, or a one-line error message."""
    work = tempfile.mkdtemp(dir=work_root)
    try:
        Path(dest).parent.mkdir(parents=True, exist_ok=True)
        tmp = os.path.join(work, "out" + Path(dest).suffix)
        record = EXECUTORS[kind](params, tmp, work)
        _save_record(dest, record)
        os.replace(tmp, dest)
        return None
    except (ToolError, OSError, ValueError, KeyError, TypeError) as e:
        return str(e).splitlines()[0] if str(e) else type(e).__name__
    finally:
        shutil.rmtree(work, ignore_errors=True)


def execute_speech_batch(items, work_root):
    """Make several speech outputs [(params, dest)] in one task. Returns one error (or None) each;
    when the batch fails as a whole, each is made alone so the message names its own file."""
    work = tempfile.mkdtemp(dir=work_root)
    try:
        tmps = [os.path.join(work, f"out{n}" + Path(dest).suffix) for n, (_, dest) in enumerate(items)]
        records = make_speech_many([(params, tmp) for (params, _), tmp in zip(items, tmps)], work)
        for (_, dest), tmp, record in zip(items, tmps, records):
            Path(dest).parent.mkdir(parents=True, exist_ok=True)
            _save_record(dest, record)
            os.replace(tmp, dest)
        return [None] * len(items)
    except (ToolError, OSError, ValueError, KeyError, TypeError):
        return [execute("speech", params, dest, work_root) for params, dest in items]
    finally:
        shutil.rmtree(work, ignore_errors=True)


def place(stored, dest):
    """Put a finished file into the pack: a hard link when the file system allows, else a copy."""
    dest = Path(dest)
    dest.parent.mkdir(parents=True, exist_ok=True)
    tmp = dest.with_name(f".{dest.name}.{os.getpid()}.tmp")
    try:
        tmp.unlink()
    except FileNotFoundError:
        pass
    try:
        os.link(stored, tmp)
    except OSError:
        shutil.copyfile(stored, tmp)
    os.replace(tmp, dest)


def run_jobs(jobs, out_dir, cache_dir, manifest, workers, report):
    """Bring every job's output up to date; record each success. Returns the number placed."""
    out_dir = Path(out_dir)
    todo, placed = [], 0
    for job in jobs:
        if manifest.is_fresh(job.out, job.key, out_dir):
            manifest.record(job.out, job.key)
        elif cached_file(cache_dir, job).exists():
            place(cached_file(cache_dir, job), out_dir / job.out)
            manifest.record(job.out, job.key)
            placed += 1
        else:
            todo.append(job)
    if not todo:
        return placed
    todo.sort(key=lambda j: -j.cost)
    Path(cache_dir).mkdir(parents=True, exist_ok=True)
    work_root = tempfile.mkdtemp(dir=cache_dir, prefix=".work-")  # one per build: two may run at once
    report.info(f"content: making {len(todo)} of {len(jobs)} outputs on {workers} workers")
    started = time.monotonic()
    single = [j for j in todo if not batchable(j)]
    short = [j for j in todo if batchable(j)]
    # Batches are small enough that the long jobs (first) and the batches still share the workers.
    batches = [short[i:i + SPEECH_BATCH] for i in range(0, len(short), SPEECH_BATCH)]
    done = 0
    with ProcessPoolExecutor(max_workers=workers) as pool:
        futures = {pool.submit(execute, j.kind, j.params, str(cached_file(cache_dir, j)), work_root): [j]
                   for j in single}
        for batch in batches:
            items = [(j.params, str(cached_file(cache_dir, j))) for j in batch]
            futures[pool.submit(execute_speech_batch, items, work_root)] = batch
        for future in as_completed(futures):
            jobs_done = futures[future]
            errors = future.result()
            if not isinstance(errors, list):
                errors = [errors]
            for job, error in zip(jobs_done, errors):
                if error:
                    report.error(job.source, f"{job.out}: {error}")
                    manifest.keep(job.out)
                else:
                    place(cached_file(cache_dir, job), out_dir / job.out)
                    manifest.record(job.out, job.key)
                    placed += 1
                done += 1
                if done % 500 == 0:
                    report.info(f"content: {done}/{len(todo)} made, {time.monotonic() - started:.0f} s")
    shutil.rmtree(work_root, ignore_errors=True)
    return placed


def _with_seconds(path):
    """(path, length), so that short recordings are measured looped."""
    info = recording_info(path)
    return str(path), info[3] if info else None


def loudness_rows(jobs, out_dir, cache_dir, workers):
    """The measured loudness of every output with a loudness step, as table rows. A file whose
    record is missing from the cache (the cache was cleared under a fresh pack) is measured again."""
    rows, missing = [], []
    for job in jobs:
        rule = job.params.get("loudness")
        if not rule:
            continue
        row = {"file": job.out, "category": rule["category"]}
        try:
            with open(loudness_file(cached_file(cache_dir, job)), encoding="utf-8") as f:
                record = json.load(f)
            row.update(lufs=float(record["lufs"]), peak=float(record["peak"]))
        except (OSError, ValueError, KeyError, TypeError):
            if (Path(out_dir) / job.out).exists():
                missing.append(row)
            continue
        rows.append(row)
    if missing:
        chunks = [missing[i:i + MEASURE_BATCH] for i in range(0, len(missing), MEASURE_BATCH)]
        with ProcessPoolExecutor(max_workers=workers) as pool:
            results = pool.map(measure_heard_many, [[(*_with_seconds(Path(out_dir) / r["file"]), r["category"])
                                                     for r in c] for c in chunks])
            for chunk, measured in zip(chunks, results):
                for row, (lufs, peak) in zip(chunk, measured):
                    row.update(lufs=lufs, peak=peak)
                    rows.append(row)
    return rows
