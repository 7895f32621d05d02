#!/usr/bin/env python3
"""Checks the personalised story scripts and their catalogue in the content sources.

The app writes a child's words into fixed positions of each script and never checks that the
narration around them fits, so a script whose slots moved would quietly say the wrong word in
the wrong place. Usage: check_scripts.py [CONTENT_DIR] [--times]
(default: content/ beside tools/; --times prints the estimated speaking time of each script).
Exit code 0 when everything holds, 1 with one line per problem otherwise.

Other checks import check_content(root, seconds=STORY_SECONDS) -> list of problem lines;
seconds=None skips the speaking-time bounds (for a small test pack with short scripts).
"""
import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

# Where the app writes each word: story k -> {position: slot code}.
from content.slot_table import SLOTS  # noqa: E402

STORY_COUNT = 16
SLOT_CODE = re.compile(r"^((C|Mom|Dad|F1|F2|L)\.[NGD]|Hair|LHair|Thought|Sport|Toy|Food|Job|Eye)$")
MAX_SEGMENT_CHARS = 900
WORDS_PER_SECOND = 2.1     # the narrator's pace, measured on the built segments
SECONDS_PER_SLOT = 0.6
STORY_SECONDS = (110, 195)  # "two to three minutes", with some slack
ALTERNATIVES = (2, 3)
FEMALE = 1
PERSONALIZED_TYPE = 4


def slot_row(k):
    """{position: code} of story k; empty above the table, where nothing is written."""
    return dict(SLOTS.get(k, {}))


def estimate_seconds(script):
    """Rough speaking time of a script: narration words at the narrator's pace, plus the words."""
    words, slots = 0, 0
    for entry in script.get("audioClips", []):
        if isinstance(entry, dict) and "slot" in entry:
            slots += 1
        elif isinstance(entry, dict) and isinstance(entry.get("text"), str):
            words += len(entry["text"].split())
    return words / WORDS_PER_SECOND + slots * SECONDS_PER_SLOT


def _check_entries(where, clips, row, problems):
    for position, entry in enumerate(clips):
        want = row.get(position)
        if not isinstance(entry, dict):
            problems.append(f"{where} position {position}: not an object")
        elif "slot" in entry:
            code = entry["slot"]
            if not isinstance(code, str) or not SLOT_CODE.match(code):
                problems.append(f"{where} position {position}: unknown slot code {code!r}")
            elif want is None:
                problems.append(f"{where} position {position}: slot {code} where the app writes no word")
            elif code != want:
                problems.append(f"{where} position {position}: slot {code}, the app writes {want} here")
        elif want is not None:
            problems.append(f"{where} position {position}: narration where the app writes {want}")
        else:
            _check_text(where, position, entry.get("text"), problems)
    missing = [p for p in row if p >= len(clips)]
    if missing:
        problems.append(f"{where}: script ends at position {len(clips) - 1}, the app writes words up to {max(missing)}")


def _check_text(where, position, text, problems):
    if not isinstance(text, str) or not text.strip():
        problems.append(f"{where} position {position}: narration needs a non-empty text")
    elif len(text) > MAX_SEGMENT_CHARS:
        problems.append(f"{where} position {position}: narration of {len(text)} characters, at most {MAX_SEGMENT_CHARS}")


def _check_grammar(where, clips, problems):
    # Eye colours are stored as a bare plural adjective ("plave"): the noun must follow.
    for position, entry in enumerate(clips[:-1]):
        if isinstance(entry, dict) and entry.get("slot") == "Eye":
            after = clips[position + 1].get("text", "") if isinstance(clips[position + 1], dict) else ""
            if not after.lstrip().startswith("oči"):
                problems.append(f"{where} position {position + 1}: an eye colour must be followed by \"oči\"")


def _check_random(where, script, row, problems):
    clips = script.get("audioClips", [])
    for part in script.get("randomClips") or []:
        part_id = part.get("Id") if isinstance(part, dict) else None
        if not isinstance(part_id, int) or isinstance(part_id, bool) or not 0 <= part_id < len(clips):
            problems.append(f"{where}: changeable passage Id {part_id!r} is not a position of the script")
            continue
        if part_id in row:
            problems.append(f"{where}: changeable passage {part_id} would overwrite the word {row[part_id]}")
        alternatives = part.get("randomAudioClips") or []
        if not ALTERNATIVES[0] <= len(alternatives) <= ALTERNATIVES[1]:
            problems.append(f"{where}: changeable passage {part_id} has {len(alternatives)} alternatives, "
                            f"want {ALTERNATIVES[0]} to {ALTERNATIVES[1]}")
        for j, text in enumerate(alternatives):
            _check_text(where, f"{part_id} alternative {j}", text, problems)
        default = clips[part_id].get("text") if isinstance(clips[part_id], dict) else None
        if default not in alternatives:
            problems.append(f"{where}: changeable passage {part_id}: its default text is none of its alternatives")


def check_script(k, script, seconds=STORY_SECONDS):
    """Problem lines of personalised script k (an already parsed personalized/KK.json)."""
    where = f"personalized/{k:02d}.json"
    if not isinstance(script, dict) or not isinstance(script.get("audioClips"), list):
        return [f"{where}: must be an object with an audioClips array"]
    problems = []
    row = slot_row(k)
    clips = script["audioClips"]
    _check_entries(where, clips, row, problems)
    _check_grammar(where, clips, problems)
    _check_random(where, script, row, problems)
    if script.get("name") != f"pers_{k:02d}":
        problems.append(f"{where}: name must be pers_{k:02d}")
    if script.get("genderType") not in (0, 1):
        problems.append(f"{where}: genderType must be 0 or 1")
    if seconds and clips:
        estimate = estimate_seconds(script)
        if not seconds[0] <= estimate <= seconds[1]:
            problems.append(f"{where}: about {estimate:.0f} s of speech, want {seconds[0]} to {seconds[1]} s")
    return problems


def check_catalogue(stories, scripts):
    """Problem lines of stories/personalized.json against the scripts {k: script}."""
    where = "stories/personalized.json"
    if not isinstance(stories, list):
        return [f"{where}: must be an array"]
    problems = []
    if len(stories) != STORY_COUNT:
        problems.append(f"{where}: {len(stories)} stories, want exactly {STORY_COUNT}")
    by_order = {}
    for i, story in enumerate(stories):
        at = f"{where} story {i}"
        for field, want in (("id", i), ("personalizedStoryIndex", i), ("storyType", PERSONALIZED_TYPE),
                            ("isStoryPersonalized", True), ("audioClip", None)):
            if story.get(field, "missing") != want:
                problems.append(f"{at}: {field} must be {json.dumps(want)}")
        if "placeholder" not in story.get("storyName", ""):
            problems.append(f"{at}: storyName needs \"placeholder\" where the child's name goes")
        by_order.setdefault(story.get("orderId"), []).append(story)
        script = scripts.get(i)
        if script is None:
            problems.append(f"{at}: no script personalized/{i:02d}.json")
            continue
        if story.get("personalizedGenderType") != script.get("genderType"):
            problems.append(f"{at}: personalizedGenderType differs from the script's genderType")
        if bool(story.get("isRandomizedPersStory")) != bool(script.get("randomClips")):
            problems.append(f"{at}: isRandomizedPersStory must be set exactly when the script has changeable passages")
    if sorted(by_order, key=str) != sorted(range(len(stories)), key=str):
        problems.append(f"{where}: orderIds must be 0..{len(stories) - 1}, each once")
    genders = [s.get("personalizedGenderType") for s in stories]
    if genders.count(FEMALE) * 2 != len(stories):
        problems.append(f"{where}: girls' and boys' variants must be as many")
    if [s.get("personalizedGenderType") for s in by_order.get(0, [])[:1]] != [FEMALE]:
        problems.append(f"{where}: the story at orderId 0 must be a girls' variant")
    if [s.get("personalizedGenderType") for s in by_order.get(1, [])[:1]] != [1 - FEMALE]:
        problems.append(f"{where}: the story at orderId 1 must be a boys' variant")
    return problems


def _load(root, rel, problems):
    try:
        with open(Path(root) / rel, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        problems.append(f"{rel}: cannot be read ({e})")
        return None


def load_scripts(root, problems):
    scripts = {}
    for k in range(STORY_COUNT):
        rel = f"personalized/{k:02d}.json"
        if not (Path(root) / rel).exists():
            problems.append(f"{rel}: missing")
            continue
        script = _load(root, rel, problems)
        if script is not None:
            scripts[k] = script
    return scripts


def check_content(root, seconds=STORY_SECONDS):
    """Problem lines of every personalised script and the personalised catalogue under root."""
    problems = []
    scripts = load_scripts(root, problems)
    for k, script in sorted(scripts.items()):
        problems += check_script(k, script, seconds)
    stories = _load(root, "stories/personalized.json", problems)
    if stories is not None:
        problems += check_catalogue(stories, scripts)
    return problems


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    root = Path(args[0]) if args else Path(__file__).resolve().parent.parent / "content"
    problems = check_content(root)
    if "--times" in argv:
        for k, script in sorted(load_scripts(root, []).items()):
            print(f"personalized/{k:02d}.json: about {estimate_seconds(script):.0f} s")
    for p in problems:
        print(p)
    print("scripts check: " + ("ok" if not problems else f"{len(problems)} problem(s)"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
