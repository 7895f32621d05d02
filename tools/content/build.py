"""The whole build: read the sources, make the outputs that changed, write the catalogue."""

import json
import os
import time
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from .cache import Manifest, remove_stale, write_if_changed
from .jobs import content_key
from .pictures import build_pictures, scan_layout_pictures
from .recipes import build_recipes
from .report import Report
from .loudness import outliers, table
from .runner import loudness_rows, run_jobs
from .scripts import build_scripts
from .sources import SourceTree, display
from .stories import PictureRefs, build_stories
from . import prosody
from .surroundings import slot_gains
from .voice_report import judged, personalised_items, story_items, voice_rows
from .tools import ToolError, missing_programs
from .words import build_words

# Files at the root of the sources that go to catalogue/ as they are.
COPIED = ("achievements", "books", "intro", "profiles", "config", "settings")
# Fields of config.json that name recordings.
CONFIG_CLIPS = ("personalizedPanelSample", "introClip", "backgroundMusicClip", "dropClip")
CONFIG_CLIP_LISTS = ("lullabies", "effectClips")


def to_json(data):
    return (json.dumps(data, ensure_ascii=False, indent=1) + "\n").encode("utf-8")


class PackBuild:
    def __init__(self, src, out, cache, workers, report):
        self.tree = SourceTree(src, report)
        self.out = Path(out)
        self.cache = Path(cache) if cache else self.out / ".cache"
        self.workers = workers
        self.report = report
        self.pictures = PictureRefs()
        self.files = {}   # pack path -> bytes, written directly
        self.jobs = []
        self.scripts = {}  # number -> built script, before its slots have their gains

    def collect(self):
        """Read every source; fill self.files and self.jobs."""
        stories, story_jobs = build_stories(self.tree, self.report, self.pictures)
        for cat, data in stories.items():
            self.files[f"catalogue/stories/{cat}.json"] = to_json(data)
        words, word_jobs = build_words(self.tree, self.report)
        for kind, records in words.items():
            self.files[f"catalogue/words/{kind}.json"] = to_json(records)
        scripts, script_jobs = build_scripts(self.tree, self.report)
        self.scripts = scripts
        for number, script in scripts.items():
            self.files[f"catalogue/personalized/{number:02d}.json"] = to_json(script)
        # The word-slot table of the scripts, for the app and the content check.
        self._copy_json("personalized/slots.json", "catalogue/personalized/slots.json", missing_ok=True)
        made, music_jobs = build_recipes(self.tree, self.report)
        self._copy_root_files(made)
        self._copy_layouts()
        picture_jobs = build_pictures(self.tree, self.pictures, self.report)
        self.jobs = self._unique(story_jobs + word_jobs + script_jobs + music_jobs + picture_jobs)

    def _copy_json(self, rel, out, missing_ok=False):
        data = self.tree.json(rel, missing_ok=missing_ok)
        if data is not None:
            self.files[out] = to_json(data)
        return data

    def _copy_root_files(self, made):
        for name in COPIED:
            data = self._copy_json(f"{name}.json", f"catalogue/{name}.json")
            if name == "achievements" and isinstance(data, list):
                for i, a in enumerate(data):
                    if isinstance(a, dict):
                        self.pictures.add(a.get("image"), self.tree.where("achievements.json"),
                                          a.get("itemName", ""), "", i)
            if name == "books" and isinstance(data, list):
                self._book_pictures(data)
            if name == "config" and isinstance(data, dict):
                self._check_config_clips(data, made)

    def _book_pictures(self, books):
        where = self.tree.where("books.json")
        for i, book in enumerate(books):
            if not isinstance(book, dict):
                continue
            title = book.get("title", "")
            self.pictures.add(book.get("image"), where, title, "", i)
            for j, image in enumerate(book.get("displayImages") or []):
                self.pictures.add(image, where, f"{title} {j}", "", j)

    def _check_config_clips(self, config, made):
        clips = [config.get(field) for field in CONFIG_CLIPS]
        for field in CONFIG_CLIP_LISTS:
            clips += config.get(field) or []
        where = self.tree.where("config.json")
        for clip in clips:
            if isinstance(clip, str) and clip not in made:
                self.report.warning(where, f"recording '{clip}' has no recipe {self.tree.where(f'music/{clip}.json')}")

    def _copy_layouts(self):
        for rel in self.tree.files("layouts", "**/*.json"):
            data = self.tree.json(rel)
            if data is None:
                continue
            scan_layout_pictures(data, self.tree.where(rel), self.pictures)
            with open(self.tree.path(rel), "rb") as f:
                self.files[rel] = f.read()

    def _unique(self, jobs):
        """One job per output; two different sources for one output is an error."""
        by_out = {}
        for job in jobs:
            other = by_out.get(job.out)
            if other is None:
                by_out[job.out] = job
            elif other.key != job.key:
                self.report.error(job.source, f"{job.out} is also made from {other.source}; the first wins")
        return list(by_out.values())

    def run(self):
        """Build into the out dir. Returns the number of outputs made or rewritten."""
        self.out.mkdir(parents=True, exist_ok=True)
        manifest = Manifest(self.out)
        self.collect()
        stale = [j for j in self.jobs if not manifest.is_fresh(j.out, j.key, self.out)]
        if stale and missing_programs():
            self.report.error("build_content", "missing programs: " + ", ".join(missing_programs()))
            return 0
        try:
            built = run_jobs(self.jobs, self.out, self.cache, manifest, self.workers, self.report)
            self.level_slots()
            for rel, data in sorted(self.files.items()):
                built += write_if_changed(self.out / rel, data)
                manifest.record(rel, content_key(data))
        except BaseException:
            manifest.current = {**manifest.previous, **manifest.current}
            manifest.save()
            raise
        remove_stale(self.out, manifest.stale_outputs())
        manifest.save()
        self.check_loudness()
        self.check_voice()
        return built

    def level_slots(self):
        """Each slot of each script gets the gain that brings its word to the narration around it."""
        keys = {j.out: j.key for j in self.jobs}
        numbers = [n for n, s in sorted(self.scripts.items()) if s["slots"]]
        made = {j.out for j in self.jobs if (self.out / j.out).exists()}
        numbers = [n for n in numbers if all(f"audio/{c}.opus" in made or f"audio/{c}.flac" in made
                                             for c in self.scripts[n]["audioClips"] if c)]
        with ProcessPoolExecutor(max_workers=self.workers) as pool:
            futures = {n: pool.submit(slot_gains, self.out, self.scripts[n], self.cache, keys) for n in numbers}
            for n, future in futures.items():
                try:
                    gains = future.result()
                except (ToolError, OSError, ValueError) as e:
                    self.report.error(f"personalized/{n:02d}.json", f"cannot measure the narration around its slots: {e}")
                    continue
                script = dict(self.scripts[n])
                script["slots"] = [dict(s, gain=gains.get(s["position"], 0.0)) for s in script["slots"]]
                self.files[f"catalogue/personalized/{n:02d}.json"] = to_json(script)

    def check_loudness(self):
        """Print the loudness table of the pack; every outlier is an error naming its file."""
        rows = loudness_rows(self.jobs, self.out, self.cache, self.workers)
        if not rows:
            return
        print("\n".join(table(rows)), file=self.report.stream, flush=True)
        sources = {j.out: j.source for j in self.jobs}
        for row, message in outliers(rows):
            self.report.error(sources.get(row["file"], row["file"]), message)


    def check_voice(self):
        """Print the voice table (stories, and the personalised stories as the initial child
        hears them); a recording outside the voice limits is an error naming it."""
        profiles = self.tree.json("profiles.json", missing_ok=True)
        profile = profiles[0] if isinstance(profiles, list) and profiles and isinstance(profiles[0], dict) else None
        items = story_items(self.jobs, self.out) + personalised_items(self.scripts, self.jobs, self.out, profile)
        if not items:
            return
        rows = voice_rows(items, self.cache, self.workers)
        print("\n".join(prosody.table([r for r in rows if "error" not in r])), file=self.report.stream, flush=True)
        sources = {j.out: j.source for j in self.jobs}
        for row in rows:
            if "error" in row:
                self.report.error(sources.get(row["file"], row["file"]), f"cannot measure the voice: {row['error']}")
        for row, message in prosody.outliers(judged(rows)):
            self.report.error(sources.get(row["file"], row["file"]), message)


def usable_cores():
    try:
        return max(1, len(os.sched_getaffinity(0)))
    except AttributeError:
        return os.cpu_count() or 1


def main(src, out, cache=None, workers=None, quiet=False):
    report = Report(quiet=quiet)
    if not Path(src).is_dir():
        report.error(display(src), "source directory does not exist")
        return 1
    started = time.monotonic()
    build = PackBuild(src, out, cache, workers or usable_cores(), report)
    built = build.run()
    seconds = time.monotonic() - started
    total = len(build.jobs) + len(build.files)
    report.info(f"content: {built} of {total} outputs made in {seconds:.1f} s "
                f"({report.errors} errors, {report.warnings} warnings) -> {display(out)}")
    return 1 if report.errors else 0
