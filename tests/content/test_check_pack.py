"""The content check on deliberately broken copies of the test pack: each broken rule is
reported with a message that names the file and the story, script position or entry."""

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
sys.path.insert(0, str(SOURCE / "tools"))

from check_pack import check_pack  # noqa: E402


def copy_pack(dest):
    """A copy whose files can be replaced one by one: JSON copied, media hard-linked."""
    shutil.copytree(PACK / "catalogue", dest / "catalogue")
    shutil.copytree(PACK / "layouts", dest / "layouts")
    for media in ("audio", "pictures"):
        shutil.copytree(PACK / media, dest / media, copy_function=link_or_copy)


def link_or_copy(src, dst):
    try:
        os.link(src, dst)
    except OSError:
        shutil.copy2(src, dst)


def replace(path, data):
    """Write a new file in place of a (possibly hard-linked) one, never through the link."""
    path.unlink(missing_ok=True)
    path.write_bytes(data)


def edit_json(rel, change):
    def mutate(pack):
        path = pack / rel
        data = json.loads(path.read_text(encoding="utf-8"))
        change(data)
        replace(path, json.dumps(data, ensure_ascii=False).encode("utf-8"))
    return mutate


def silence(path, *args):
    """A second of silence at PATH made by sox with `args`; Ogg Opus (by opusenc, which keeps
    the source's rate in its header) when PATH ends in .opus."""
    made = path.with_suffix(".wav") if path.suffix == ".opus" else path
    subprocess.run(["sox", "-q", "-n", *args, str(made), "trim", "0", "1"], check=True)
    if made != path:
        subprocess.run(["opusenc", "--quiet", str(made), str(path)], check=True)
        made.unlink()


def louder(rel, db):
    """Replaces an Ogg Opus recording by itself made `db` dB louder (decoded, raised, encoded)."""
    def mutate(pack):
        path = pack / "audio" / rel
        wav, raised = path.with_suffix(".wav"), path.with_suffix(".raised.wav")
        subprocess.run(["opusdec", "--quiet", "--rate", "48000", str(path), str(wav)], check=True)
        subprocess.run(["sox", "-q", str(wav), str(raised), "gain", str(db)], check=True)
        path.unlink()
        subprocess.run(["opusenc", "--quiet", "--bitrate", "32", str(raised), str(path)], check=True)
        wav.unlink()
        raised.unlink()
    return mutate


def sox_clip(rel, *args, replacing=None):
    """Replaces a recording (or the recording `replacing`) by a second of silence."""
    def mutate(pack):
        (pack / "audio" / (replacing or rel)).unlink()
        silence(pack / "audio" / rel, *args)
    return mutate


def delete(rel):
    return lambda pack: (pack / rel).unlink()


def set_field(index, field, value):
    def change(items):
        items[index][field] = value
    return change


def drop_boy_name(names):
    del names[10]
    for i, name in enumerate(names):
        name["id"] = i


def slot_to_text(position):
    def change(script):
        script["audioClips"][position] = script["audioClips"][0]
    return change


def shorten(script):
    del script["audioClips"][20:]


def add_layout_picture(layout):
    layout["root"]["children"].append({"name": "Broken", "image": {"picture": "Sprites/no_such_picture"}})


def move_slot(table):
    table["slots"][3]["words"][0][0] = 2


def swap_genders(stories):
    stories[0]["personalizedGenderType"], stories[1]["personalizedGenderType"] = 0, 1


def extra_alternative(script):
    script["randomClips"][0]["randomAudioClips"] *= 2


def retell(index, title):
    """A story at a position that a rule names, told as some other story."""
    def change(stories):
        stories[index].update(storyName=title, shortComment="Jedna druga priča",
                              description="Sasvim druga priča o jednoj maloj lisici.")
    return change


def no_new_stories(pack):
    for path in (pack / "catalogue" / "stories").glob("*.json"):
        stories = json.loads(path.read_text(encoding="utf-8"))
        for story in stories:
            story["isNewStory"] = False
        replace(path, json.dumps(stories, ensure_ascii=False).encode("utf-8"))


# (what is broken, how, the texts that one message must hold)
CASES = [
    ("duplicate orderId", edit_json("catalogue/stories/classic.json", set_field(5, "orderId", 4)),
     ["catalogue/stories/classic.json story 5", "orderId 4 is also the orderId of story 4"]),
    ("hidden reward not hidden", edit_json("catalogue/stories/classic.json", set_field(18, "isStoryHidden", False)),
     ["classic.json story 18", "isStoryHidden"]),
    ("boys' variant at order position 0", edit_json("catalogue/stories/personalized.json", swap_genders),
     ["personalized.json story 0", "order position 0", "girls'"]),
    ("slot replaced by narration", edit_json("catalogue/personalized/03.json", slot_to_text(15)),
     ["catalogue/personalized/03.json", "position 15 must be the word slot C.G"]),
    ("script shorter than its slots", edit_json("catalogue/personalized/05.json", shorten),
     ["catalogue/personalized/05.json", "has 20 positions, needs at least 28"]),
    ("slot table differs from the app's", edit_json("catalogue/personalized/slots.json", move_slot),
     ["catalogue/personalized/slots.json story 3", "differs"]),
    ("four alternatives", edit_json("catalogue/personalized/12.json", extra_alternative),
     ["catalogue/personalized/12.json", "changeable passage Id", "needs two or three"]),
    ("Red Riding Hood moved away from classic 0", edit_json("catalogue/stories/classic.json", retell(0, "Lisica")),
     ["catalogue/stories/classic.json story 0 (Lisica)", "counts it as Little Red Riding Hood"]),
    ("an Andersen position holding another tale", edit_json("catalogue/stories/classic.json", retell(14, "Lisica")),
     ["classic.json story 14 (Lisica)", "an Andersen tale"]),
    ("a personalised Christmas position without Christmas",
     edit_json("catalogue/stories/personalized.json", retell(11, "placeholder i lisica")),
     ["personalized.json story 11", "a Christmas story"]),
    ("no story marked new", no_new_stories, ["catalogue/stories", "isNewStory"]),
    ("book discount not the saving", edit_json("catalogue/books.json", set_field(1, "discount", 45)),
     ["catalogue/books.json book 1", "discount 45 kn is not the saving of 50 kn"]),
    ("job 5 a boys' job", edit_json("catalogue/words/jobs.json", set_field(5, "gender", 0)),
     ["catalogue/words/jobs.json entry 5", "gender must be 1"]),
    ("only 262 boys' names", edit_json("catalogue/words/names.json", drop_boy_name),
     ["catalogue/words/names.json entry 262", "gender must be 0"]),
    ("drop cost above threshold", edit_json("catalogue/achievements.json", set_field(3, "dropsRequiredToUnlock", 11)),
     ["catalogue/achievements.json entry 3 (Zlatni ključ)", "costs 11 drops, more than its threshold of 10"]),
    ("achievement without a rule", edit_json("catalogue/achievements.json", set_field(5, "achievemenEnum", 27)),
     ["catalogue/achievements.json entry 5", "achievemenEnum 27 has no rule"]),
    ("initial profile with a boys' job", edit_json("catalogue/profiles.json", set_field(0, "jobIndex", 20)),
     ["catalogue/profiles.json profile 0", "jobIndex 20"]),
    ("real e-mail address", edit_json("catalogue/settings.json", lambda s: s.update(contactEmail="ana@gmail.com")),
     ["catalogue/settings.json", "contactEmail"]),
    ("missing cover", delete("pictures/Covers/classic_07.png"),
     ["catalogue/stories/classic.json story 7", "storyImage", "Covers/classic_07"]),
    ("story at 44.1 kHz", sox_clip("Stories/world_01.opus", "-r", "44100", "-c", "1", "-b", "16"),
     ["catalogue/stories/world.json story 1", "44100 Hz"]),
    ("story shorter than the listening minimum", sox_clip("Stories/bible_02.opus", "-r", "48000", "-c", "1", "-b", "16"),
     ["catalogue/stories/bible.json story 2", "lasts 1.0 s", "antiCheatingTimerSeconds"]),
    ("missing word recording", delete("audio/Words/names/300_D.opus"),
     ["catalogue/words/names.json entry 300", "nameDativeAudioClip"]),
    ("word recording at 44.1 kHz", sox_clip("Words/names/12_N.opus", "-r", "44100", "-c", "1", "-b", "16"),
     ["catalogue/words/names.json entry 12", "44100 Hz"]),
    ("script segment in stereo", sox_clip("Pers/00/02.opus", "-r", "48000", "-c", "2", "-b", "16"),
     ["catalogue/personalized/00.json", "position 2", "2 channel(s)"]),
    # The initial child's name, heard in every slot of script 0 that takes it.
    ("a word 2 LU louder than the narration around it", louder("Words/names/405_N.opus", 2),
     ["catalogue/personalized/00.json: position", "(C.N): word 'Words/names/405_N' is heard +", "LU against"]),
    ("layout names a missing picture", edit_json("layouts/Main.json", add_layout_picture),
     ["layouts/Main.json /Main/Broken", "Sprites/no_such_picture"]),
]


class BrokenCopyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not (PACK / "catalogue").is_dir():
            raise unittest.SkipTest(f"no test pack at {PACK}; build the test_pack target")

    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="broken-pack-"))
        self.pack = self.tmp / "pack"
        copy_pack(self.pack)

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def test_sound_copy_passes(self):
        self.assertEqual(check_pack(self.pack), [])

    def test_each_broken_rule_is_named(self):
        # "i/n": every n-th case from the i-th, so that ctest can run the cases side by side.
        index, count = (int(x) for x in os.environ.get("CHECK_PACK_SHARD", "0/1").split("/"))
        for what, mutate, expected in CASES[index::count]:
            with self.subTest(what):
                shutil.rmtree(self.pack)
                copy_pack(self.pack)
                mutate(self.pack)
                problems = check_pack(self.pack)
                self.assertTrue(any(all(e in line for e in expected) for line in problems),
                                f"{what}: no message with {expected} in:\n" + "\n".join(problems))

    def test_resource_literal_of_the_code_must_resolve(self):
        code = self.tmp / "src"
        (code / "screens").mkdir(parents=True)
        (code / "screens" / "Panel.cpp").write_text(
            '// "Sprites/only_in_a_comment"\nsetPicture(image, "Sprites/play");\n'
            'setPicture(image, "Sprites/not_drawn");\n', encoding="utf-8")
        problems = check_pack(self.pack, code=code)
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("src/screens/Panel.cpp:3", problems[0])
        self.assertIn("Sprites/not_drawn", problems[0])

    def test_command_fails_and_prints_the_message(self):
        edit_json("catalogue/achievements.json", set_field(3, "dropsRequiredToUnlock", 11))(self.pack)
        run = subprocess.run([sys.executable, str(SOURCE / "tools" / "check_pack.py"), str(self.pack)],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn("entry 3 (Zlatni ključ): costs 11 drops", run.stdout)


if __name__ == "__main__":
    unittest.main()
