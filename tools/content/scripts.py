"""Personalised scripts: narration segments and word slots resolved to recording paths."""

import re

from .codec import speech_opus
from .jobs import Job
from .speech import speech_params

SLOT_CLIP = "Pers/slot"
SLOT_SECONDS = 0.3
SCRIPT_FILE = re.compile(r"^personalized/(\d\d)\.json$")
SLOT_CODE = re.compile(r"^((C|Mom|Dad|F1|F2|L)\.[NGD]|Hair|LHair|Thought|Sport|Toy|Food|Job|Eye)$")


# Pauses at the edges of a segment. espeak's own pause at a full stop or comma is trimmed
# away with the silence, so a segment that starts or ends a sentence next to a word slot
# gets it back here ("… zove se" NAME ". Jednog jutra …").
SENTENCE_END = ".!?…"
CLAUSE_END = ",;:–-"
QUOTES = "\"'„“”‚‘’»«)"


def edge_pauses(text):
    """(seconds before, seconds after) a segment, from the punctuation at its edges."""
    head = text.strip().lstrip(QUOTES)[:1]
    tail = text.strip().rstrip(QUOTES)[-1:]
    before = 0.8 if head and head in SENTENCE_END else 0.3 if head and head in CLAUSE_END else 0.03
    after = 0.8 if tail and tail in SENTENCE_END else 0.3 if tail and tail in CLAUSE_END else 0.08
    return [before, after]


def _segment_job(clip, text, where):
    params = speech_params(text, "segment", speech_opus())
    params["style"] = dict(params["style"], pad=edge_pauses(text))
    return Job("speech", f"audio/{clip}.opus", params, where, cost=len(text) / 50.0)


def resolve_script(number, script, where, report):
    """The script as the pack holds it, and the jobs for its narration and alternatives."""
    if not isinstance(script, dict) or not isinstance(script.get("audioClips"), list):
        report.error(where, "must be an object with an audioClips array")
        return None, []
    jobs, clips, slots = [], [], []
    for position, entry in enumerate(script["audioClips"]):
        clip = _entry_clip(number, position, entry, where, report, jobs)
        clips.append(clip)
        if clip == SLOT_CLIP:
            slots.append({"position": position, "word": entry["slot"]})
    random_parts = []
    for part in script.get("randomClips") or []:
        resolved = _random_part(number, part, len(clips), where, report, jobs)
        if resolved:
            random_parts.append(resolved)
    resolved = {"name": script.get("name", f"pers_{number:02d}"), "genderType": script.get("genderType", 0),
                "audioClips": clips, "randomClips": random_parts, "slots": slots}
    return resolved, jobs


def _entry_clip(number, position, entry, where, report, jobs):
    if isinstance(entry, dict) and "slot" in entry:
        if not isinstance(entry["slot"], str) or not SLOT_CODE.match(entry["slot"]):
            report.error(where, f"position {position}: unknown slot code {entry['slot']!r}")
        return SLOT_CLIP
    text = entry.get("text") if isinstance(entry, dict) else None
    if not isinstance(text, str) or not text.strip():
        report.error(where, f"position {position}: needs a non-empty \"text\" or a \"slot\"")
        return None
    clip = f"Pers/{number:02d}/{position:02d}"
    jobs.append(_segment_job(clip, text, where))
    return clip


def _random_part(number, part, length, where, report, jobs):
    if not isinstance(part, dict):
        report.error(where, "a randomClips entry is not an object")
        return None
    part_id = part.get("Id")
    if not isinstance(part_id, int) or isinstance(part_id, bool) or not 0 <= part_id < length:
        report.error(where, f"randomClips Id {part_id!r} is not a position of the script (0..{length - 1})")
        return None
    clips = []
    for j, alternative in enumerate(part.get("randomAudioClips") or []):
        text = alternative.get("text") if isinstance(alternative, dict) else alternative
        if not isinstance(text, str) or not text.strip():
            report.error(where, f"randomClips Id {part_id}: alternative {j} has no text")
            continue
        clip = f"Pers/{number:02d}/r{part_id}_{j}"
        jobs.append(_segment_job(clip, text, where))
        clips.append(clip)
    if not clips:
        report.error(where, f"randomClips Id {part_id} has no alternatives")
    return {"Id": part_id, "randomAudioClips": clips}


def build_scripts(tree, report):
    """{number: resolved script} of every personalized/NN.json, and their jobs."""
    scripts, jobs = {}, []
    for rel in tree.files("personalized", "*.json"):
        m = SCRIPT_FILE.match(rel)
        if not m:
            continue
        script = tree.json(rel)
        if script is None:
            continue
        number = int(m.group(1))
        resolved, script_jobs = resolve_script(number, script, tree.where(rel), report)
        if resolved is not None:
            scripts[number] = resolved
            jobs += script_jobs
    if scripts:
        jobs.append(Job("silence", f"audio/{SLOT_CLIP}.flac", {"seconds": SLOT_SECONDS}, "personalized scripts"))
    return scripts, jobs
