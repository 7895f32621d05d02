#!/usr/bin/python3
"""Writes the sources of the small test pack (tests/pack_src/) from the real catalogues.

Same catalogue, same rules, but every story is one short sentence, every personalised
script is made of short phrases around the same word slots, the music lasts seconds and a
listen counts after 2 s. Word lists, pictures, layouts, achievements, books, profiles,
settings and intro lines are borrowed from content/ (pack.json). Run it again after the
real catalogues change:  tools/content/make_test_pack.py
"""

import json
import shutil
import sys
from pathlib import Path

TOOLS = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(TOOLS))

from content.slot_table import CHANGEABLE, SLOTS  # noqa: E402
from content.stories import CATEGORIES  # noqa: E402

ROOT = TOOLS.parent
REAL = ROOT / "content"
OUT = ROOT / "tests" / "pack_src"
MIN_LISTEN_SECONDS = 2
BORROWED = ("words", "pictures", "layouts", "achievements.json", "books.json", "intro.json",
            "profiles.json", "settings.json")
PHRASES = ("i tada", "a onda", "rekla je", "pa je", "i opet", "kaže", "tiho", "veselo")
ALTERNATIVES = (["prvi put", "drugi put"], ["jedan", "dva", "tri"])


def write_json(rel, data):
    path = OUT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def stories():
    for cat in CATEGORIES:
        catalogue = json.loads((REAL / "stories" / f"{cat}.json").read_text(encoding="utf-8"))
        write_json(f"stories/{cat}.json", catalogue)
        if cat == "personalized":
            continue
        for story in catalogue:
            text = f"{story['storyName']}. Ovo je kratka priča za provjeru.\n"
            path = OUT / "texts" / cat / f"{story['id']:02d}.txt"
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")


def script(k, gender):
    slots = SLOTS[k]
    length = max(slots) + 2
    clips = []
    for position in range(length):
        if position in slots:
            clips.append({"slot": slots[position]})
        elif position == 0:
            clips.append({"text": f"Priča {k}. Bio jednom"})
        elif position == length - 1:
            clips.append({"text": "Kraj."})
        else:
            clips.append({"text": PHRASES[position % len(PHRASES)]})
    random_parts = []
    if k in CHANGEABLE:
        free = [p for p in range(1, length - 1) if p not in slots]
        for part, alternatives in zip(free[:2], ALTERNATIVES):
            clips[part] = {"text": alternatives[0]}
            random_parts.append({"Id": part, "randomAudioClips": alternatives})
    return {"name": f"pers_{k:02d}", "genderType": gender, "audioClips": clips, "randomClips": random_parts}


def scripts():
    catalogue = json.loads((REAL / "stories" / "personalized.json").read_text(encoding="utf-8"))
    for k in SLOTS:
        write_json(f"personalized/{k:02d}.json", script(k, catalogue[k]["personalizedGenderType"]))
    shutil.copyfile(REAL / "personalized" / "slots.json", OUT / "personalized" / "slots.json")


def short_piece(description, melody, chords, loop=False):
    recipe = {"description": description, "tempo": 120, "peak_db": -10, "reverb": 30, "tail": 0.5,
              "fade": [0.02, 0.4],
              "voices": {"melody": {"instrument": "music_box", "gain": 0.7},
                         "chords": {"instrument": "pad", "mode": "block", "octave": 3, "gain": 0.15}},
              "parts": {"A": {"melody": melody, "chords": chords}}}
    if loop:
        recipe["loop"] = True
        del recipe["tail"], recipe["fade"]
    return recipe


def music():
    shutil.rmtree(OUT / "music", ignore_errors=True)
    shutil.copytree(REAL / "music" / "Effects", OUT / "music" / "Effects")
    pieces = {
        "intro": short_piece("Short test intro.", "C5:0.5 E5:0.5 G5:1", "C:2"),
        "background": short_piece("Short looping test music.", "E5:1 G5:1 D5:1 C5:1 | E5:1 D5:1 C5:2",
                                  "C:4 G:2 C:2", loop=True),
        "lullaby_long": short_piece("Test lullaby (long).", "G4:1 E5:1 D5:1 C5:1 | D5:2 C5:2", "C:4 G:2 C:2"),
        "lullaby_short": short_piece("Test lullaby (short).", "E5:1 D5:1 C5:2", "C:2 G:1 C:1"),
        "lullaby_guitar": short_piece("Test lullaby (guitar).", "C5:1 G4:1 A4:1 E4:1 | F4:2 C5:2", "C:2 Am:2 F:2 C:2"),
        "lullaby_dreamworld": short_piece("Test lullaby (dream world).", "A4:2 C5:2 | E5:4", "Am:4 F:4"),
        "personalized_sample": short_piece("Test sample of a personalised story.", "E5:1 C5:1 G4:2", "C:4"),
    }
    for name, recipe in pieces.items():
        write_json(f"music/Music/{name}.json", recipe)


def config():
    data = json.loads((REAL / "config.json").read_text(encoding="utf-8"))
    data["antiCheatingTimerSeconds"] = MIN_LISTEN_SECONDS
    write_json("config.json", data)


def main():
    for sub in ("stories", "texts", "personalized"):
        shutil.rmtree(OUT / sub, ignore_errors=True)
    stories()
    scripts()
    music()
    config()
    borrow = {name: f"../../content/{name}" for name in BORROWED}
    write_json("pack.json", {"borrow": borrow})


if __name__ == "__main__":
    main()
