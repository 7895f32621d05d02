"""The loudness check: the measured table of the test pack passes, and each kind of outlier
(too loud, too quiet, a word off the level words are heard at, a true peak too high) fails
it by name; end to end, a build whose recording was made louder behind its back fails."""

import copy
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get("BAJKOLIN_SOURCE_DIR", Path(__file__).resolve().parents[2]))
PACK = Path(os.environ.get("BAJKOLIN_TEST_PACK", SOURCE / "build" / "testpack"))
CACHE = Path(os.environ.get("BAJKOLIN_CONTENT_CACHE", SOURCE / "build" / "content-cache"))
sys.path.insert(0, str(SOURCE / "tools"))

from content.build import PackBuild  # noqa: E402
from content.loudness import CATEGORIES, measure_heard_many, outliers  # noqa: E402
from content.report import Report  # noqa: E402
from content.runner import loudness_rows  # noqa: E402


def test_pack_rows():
    build = PackBuild(SOURCE / "tests" / "pack_src", PACK, CACHE, 2, Report(quiet=True, stream=io.StringIO()))
    build.collect()
    return loudness_rows(build.jobs, PACK, CACHE, 2)


def first(rows, category):
    return next(i for i, r in enumerate(rows) if r["category"] == category)


# (what, category of the changed row, change to it, whether it is an outlier)
CASES = [
    ("story 6 LU too loud", "story", {"lufs": +6.0}, True),
    ("story 1.5 LU too quiet", "story", {"lufs": -1.5}, True),
    ("story 0.8 LU off", "story", {"lufs": +0.8}, False),
    ("script segment 6 LU too loud", "segment", {"lufs": +6.0}, True),
    ("word 2 LU too loud", "word", {"lufs": +2.0}, True),
    ("word 1 LU too quiet", "word", {"lufs": -1.0}, True),
    ("word 0.3 LU off", "word", {"lufs": +0.3}, False),
    ("lullaby as loud as the narration", "lullaby", {"lufs": +3.0}, True),
    ("menu music 6 LU too loud", "music", {"lufs": +6.0}, True),
    ("effect louder than the narration", "effect", {"lufs": +4.0}, True),
    ("effect a little quieter", "effect", {"lufs": -2.0}, False),
    ("true peak at -1 dBTP", "story", {"peak": "-1.0"}, True),
    ("a pause with sound in it", "pause", {"lufs": +40.0}, True),
    ("true peak over 0 dBTP", "effect", {"peak": "0.5"}, True),
]


class CheckerOnTheTestPack(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = test_pack_rows()
        # The test pack's scripts have no pause (a "." segment); the real pack's have, measured -70.
        if not any(r["category"] == "pause" for r in cls.rows):
            cls.rows.append({"file": "audio/Pers/00/pause.flac", "category": "pause", "lufs": -70.0,
                             "peak": float("-inf")})

    def test_measured_pack_has_every_category_and_no_outlier(self):
        categories = {r["category"] for r in self.rows}
        self.assertTrue({"story", "segment", "word", "lullaby", "music", "effect"} <= categories, categories)
        self.assertEqual(outliers(self.rows), [])

    def test_each_outlier_fails_by_name(self):
        for what, category, change, fails in CASES:
            with self.subTest(what):
                rows = copy.deepcopy(self.rows)
                row = rows[first(rows, category)]
                if "lufs" in change:
                    # Relative to the target of its category, so that the case means what it says.
                    row["lufs"] = target_of(rows, category) + change["lufs"]
                else:
                    row["peak"] = float(change["peak"])
                problems = outliers(rows)
                if fails:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(row["file"], problems[0][1])
                else:
                    self.assertEqual(problems, [])


def target_of(rows, category):
    return CATEGORIES[category][0] if category in CATEGORIES else -70.0


class MeasuredFiles(unittest.TestCase):
    def test_a_copy_6_db_quieter_measures_6_lu_quieter_and_fails(self):
        rows = test_pack_rows()
        word = rows[first(rows, "word")]
        with tempfile.TemporaryDirectory() as tmp:
            decoded, quieter = os.path.join(tmp, "word.wav"), os.path.join(tmp, "quieter.flac")
            subprocess.run(["opusdec", "--quiet", "--rate", "48000", str(PACK / word["file"]), decoded], check=True)
            subprocess.run(["sox", decoded, quieter, "gain", "-6"], check=True)
            seconds = float(subprocess.run(["soxi", "-D", quieter], check=True, capture_output=True).stdout)
            (lufs, peak), = measure_heard_many([(quieter, seconds, "word")])
        self.assertAlmostEqual(lufs, word["lufs"] - 6.0, delta=0.2)
        row = dict(word, lufs=lufs, peak=peak)
        problems = outliers([row if r is word else r for r in rows])
        self.assertTrue(problems and all(word["file"] in p for _, p in problems), problems)


class BuildEndToEnd(unittest.TestCase):
    """A tiny source tree of two effect recipes, one of them written very quiet."""

    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp())
        effects = self.tmp / "src" / "music" / "Effects"
        effects.mkdir(parents=True)
        recipe = json.loads((SOURCE / "content" / "music" / "Effects" / "drop.json").read_text())
        (effects / "drop.json").write_text(json.dumps(recipe))
        recipe["peak_db"] = -40
        (effects / "quiet.json").write_text(json.dumps(recipe))

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def build(self):
        return subprocess.run([sys.executable, str(SOURCE / "tools" / "build_content.py"), str(self.tmp / "src"),
                               str(self.tmp / "pack"), "-q", "-j", "2"], capture_output=True, text=True)

    def test_a_quiet_recording_is_brought_to_level(self):
        result = self.build()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stderr, r"effect\s+2\s+-23\.0")

    def test_a_recording_made_louder_after_the_build_fails_it(self):
        self.assertEqual(self.build().returncode, 0)
        pack = self.tmp / "pack"
        quiet = pack / "audio" / "Effects" / "quiet.flac"
        louder = self.tmp / "louder.flac"
        subprocess.run(["sox", str(quiet), str(louder), "gain", "6"], check=True)
        quiet.unlink()  # a hard link into the cache
        shutil.move(louder, quiet)
        for record in (pack / ".cache").rglob("*.loudness.json"):
            record.unlink()
        result = self.build()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("audio/Effects/quiet.flac", result.stderr)
        self.assertIn("outside", result.stderr)
        self.assertNotIn("drop.flac: error", result.stderr)


if __name__ == "__main__":
    unittest.main()
