"""How loud each word is heard in each slot of a built pack, against the narration around it.

A word in a slot is heard at its own level (its speech, loudness.word_window) plus the gain
the built script gives that slot; its surroundings are measured by surroundings.py.
"""

import json
from pathlib import Path

from .loudness import ungated_many, word_window
from .media import recording_file, recording_info
from .surroundings import measure_script

MEASURE_BATCH = 64
PEOPLE = {"C": "nameIndex", "Mom": "momIndex", "Dad": "dadIndex", "F1": "friendNameIndex",
          "F2": "secondFriendNameIndex", "L": "loveInterestIndex"}
CASE_FIELDS = {"N": "nameNominativeAudioClip", "G": "nameGenitiveAudioClip", "D": "nameDativeAudioClip"}
OTHERS = {"Hair": ("hair", "hairAudioClip", "hairIndex"), "LHair": ("hair", "hairAudioClip", "loveInterestHairIndex"),
          "Thought": ("thoughts", "thoughtAudioClip", "happyThoughtIndex"),
          "Sport": ("sports", "sportAudioClip", "sportIndex"), "Toy": ("toys", "toyAudioClip", "toyIndex"),
          "Food": ("foods", "foodAudioClip", "foodIndex"), "Job": ("jobs", "jobAudioClip", "jobIndex"),
          "Eye": ("eyeColors", "eyeColorAudioClip", "eyeColorIndex")}
# A child just made in the profile form, for the tables of the notes: a boy with a toy car.
NEW_CHILD = {"genderType": 0, "nameIndex": 37, "momIndex": 290, "dadIndex": 61, "friendNameIndex": 12,
             "secondFriendNameIndex": 40, "loveInterestIndex": 300, "hairIndex": 1, "loveInterestHairIndex": 0,
             "happyThoughtIndex": 0, "sportIndex": 0, "toyIndex": 4, "foodIndex": 1, "jobIndex": 20,
             "eyeColorIndex": 0}


def _catalogue(pack, rel):
    try:
        with open(Path(pack) / "catalogue" / rel, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def _kind_and_field(code):
    """(word list, record field) of a slot code."""
    if "." in code:
        return "names", CASE_FIELDS[code.split(".")[1]]
    kind, field, _ = OTHERS[code]
    return kind, field


def candidates(pack, code):
    """Every recording a slot of `code` may hold, whoever the child is."""
    kind, field = _kind_and_field(code)
    records = _catalogue(pack, f"words/{kind}.json") or []
    return sorted({r[field] for r in records if isinstance(r, dict) and isinstance(r.get(field), str)})


def profile_word(pack, profile, code):
    """The recording a profile puts into a slot of `code`, or None."""
    kind, field = _kind_and_field(code)
    index = profile.get(PEOPLE[code.split(".")[0]]) if "." in code else profile.get(OTHERS[code][2])
    for record in _catalogue(pack, f"words/{kind}.json") or []:
        if isinstance(record, dict) and record.get("id") == index:
            return record.get(field)
    return None


def word_levels(pack, clips):
    """{clip: LUFS of the word as heard} for recording paths of the pack."""
    audio = Path(pack) / "audio"
    items, names = [], []
    for clip in sorted(set(clips)):
        file = recording_file(audio, clip)
        info = recording_info(file)
        if info:
            start, length = word_window(info[3])
            items.append((str(file), start, length))
            names.append(clip)
    levels = []
    for i in range(0, len(items), MEASURE_BATCH):
        levels += ungated_many(items[i:i + MEASURE_BATCH])
    return dict(zip(names, levels))


def script_slots(script):
    """[(position, code, gain dB)] of a built script."""
    out = []
    for slot in script.get("slots") or []:
        if isinstance(slot, dict) and isinstance(slot.get("position"), int):
            gain = slot.get("gain", 0.0)
            out.append((slot["position"], slot.get("word"), float(gain) if isinstance(gain, (int, float)) else 0.0))
    return out


def surroundings_of(pack, k):
    """(built script, {position: surroundings LUFS}) of script k, or (None, {})."""
    script = _catalogue(pack, f"personalized/{k:02d}.json")
    if not isinstance(script, dict) or not isinstance(script.get("audioClips"), list):
        return None, {}
    positions = [p for p, _, _ in script_slots(script)]
    return script, measure_script(Path(pack) / "audio", script["audioClips"], positions)


def profile_table(pack, k, profile):
    """Rows (position, code, word clip, heard LUFS, surroundings LUFS, difference) of script k
    with the profile's words."""
    script, around = surroundings_of(pack, k)
    if script is None:
        return []
    slots = script_slots(script)
    words = {p: profile_word(pack, profile, code) for p, code, _ in slots}
    levels = word_levels(pack, [w for w in words.values() if w])
    rows = []
    for p, code, gain in slots:
        word = words[p]
        if not word or word not in levels or p not in around:
            continue
        heard = levels[word] + gain
        rows.append((p, code, word, heard, around[p], heard - around[p]))
    return rows
