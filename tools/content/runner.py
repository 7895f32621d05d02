"""Running the jobs that are not up to date, in parallel over the cores.

Every output is first made into a store of finished files named by the key of its inputs
(the cache directory), then linked into the pack. The real pack and the test pack share that
store, so a recording both need (the word catalogues, the pictures) is made only once.
"""

import os
import shutil
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor, as_completed
from pathlib import Path

from .music import make_music
from .pictures import make_picture
from .speech import make_silence, make_speech
from .tools import ToolError

EXECUTORS = {"speech": make_speech, "silence": make_silence, "music": make_music, "picture": make_picture}


def cached_file(cache_dir, job):
    return Path(cache_dir) / job.key[:2] / (job.key + Path(job.out).suffix)


def execute(kind, params, dest, work_root):
    """Make one output (in a worker process). Returns None, or a one-line error message."""
    work = tempfile.mkdtemp(dir=work_root)
    try:
        Path(dest).parent.mkdir(parents=True, exist_ok=True)
        tmp = os.path.join(work, "out" + Path(dest).suffix)
        EXECUTORS[kind](params, tmp, work)
        os.replace(tmp, dest)
        return None
    except (ToolError, OSError, ValueError, KeyError, TypeError) as e:
        return str(e).splitlines()[0] if str(e) else type(e).__name__
    finally:
        shutil.rmtree(work, ignore_errors=True)


def place(stored, dest):
    """Put a finished file into the pack: a hard link when the file system allows, else a copy."""
    dest = Path(dest)
    dest.parent.mkdir(parents=True, exist_ok=True)
    tmp = dest.with_name(f".{dest.name}.tmp")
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
    with ProcessPoolExecutor(max_workers=workers) as pool:
        futures = {pool.submit(execute, j.kind, j.params, str(cached_file(cache_dir, j)), work_root): j
                   for j in todo}
        for done, future in enumerate(as_completed(futures), 1):
            job = futures[future]
            error = future.result()
            if error:
                report.error(job.source, f"{job.out}: {error}")
                manifest.keep(job.out)
            else:
                place(cached_file(cache_dir, job), out_dir / job.out)
                manifest.record(job.out, job.key)
                placed += 1
            if done % 500 == 0:
                report.info(f"content: {done}/{len(todo)} made, {time.monotonic() - started:.0f} s")
    shutil.rmtree(work_root, ignore_errors=True)
    return placed
