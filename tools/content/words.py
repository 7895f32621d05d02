"""Word catalogues: the recording lists of names and other words, resolved by the catalogue rules.

Names: id = position; the recording of the nominative is named "<nominative>1" and the
display name is that recording's name without its last character; gender 1 from position
263 on. Hair, foods, toys, thoughts, sports: description = the recording's name. Jobs: the
same, with gender 1 below position 15. Eye colours carry their own ids.
"""

from .codec import speech_opus
from .jobs import Job
from .speech import speech_params

FIRST_FEMALE_NAME = 263
FEMALE_JOBS = 15

# Word list -> the record field that holds its recording.
KINDS = {
    "hair": "hairAudioClip",
    "thoughts": "thoughtAudioClip",
    "sports": "sportAudioClip",
    "toys": "toyAudioClip",
    "foods": "foodAudioClip",
    "jobs": "jobAudioClip",
    "eyeColors": "eyeColorAudioClip",
}
CASES = (("nominative", "N", "nameNominativeAudioClip"), ("genitive", "G", "nameGenitiveAudioClip"),
         ("dative", "D", "nameDativeAudioClip"))


def _word_job(clip, text, where):
    return Job("speech", f"audio/{clip}.opus", speech_params(text, "word", speech_opus()), where, cost=0.2)


def _text(entry, field):
    value = entry.get(field)
    return value.strip() if isinstance(value, str) and value.strip() else None


def resolve_names(entries, where, report):
    """Name records and the jobs for their three case recordings."""
    records, jobs = [], []
    for i, entry in enumerate(entries):
        if not isinstance(entry, dict):
            report.error(where, f"entry {i} is not an object")
            continue
        nominative = _text(entry, "nominative")
        if nominative is None:
            report.error(where, f"entry {i} has no nominative")
            continue
        recording_name = f"{nominative}1"
        record = {"id": i, "name": recording_name[:-1], "gender": 1 if i >= FIRST_FEMALE_NAME else 0}
        for case, letter, field in CASES:
            text = _text(entry, case)
            if text is None and case != "genitive":
                report.error(where, f"entry {i} ({nominative}) has no {case}")
            if text is None:
                record[field] = None
                continue
            clip = f"Words/names/{i}_{letter}"
            record[field] = clip
            jobs.append(_word_job(clip, text, where))
        records.append(record)
    return records, jobs


def resolve_kind(kind, entries, where, report):
    """Records of one of the other word catalogues and the jobs for their recordings."""
    field = KINDS[kind]
    records, jobs = [], []
    for i, entry in enumerate(entries):
        if not isinstance(entry, dict):
            report.error(where, f"entry {i} is not an object")
            continue
        description = _text(entry, "description")
        if description is None:
            report.error(where, f"entry {i} has no description")
            continue
        say = _text(entry, "say") or description
        entry_id = i
        if kind == "eyeColors":
            entry_id = entry.get("id")
            if not isinstance(entry_id, int) or isinstance(entry_id, bool):
                report.error(where, f"entry {i} ({description}) has no whole-number id")
                continue
        clip = f"Words/{kind}/{entry_id}"
        record = {"id": entry_id}
        if kind == "jobs":
            record["gender"] = 1 if i < FEMALE_JOBS else 0
        record["description"] = description
        record[field] = clip
        records.append(record)
        jobs.append(_word_job(clip, say, where))
    return records, jobs


def build_words(tree, report):
    """{kind: records} for every word list present, and all their recording jobs."""
    catalogues, jobs = {}, []
    for kind in ("names",) + tuple(KINDS):
        rel = f"words/{kind}.json"
        entries = tree.json(rel)
        if entries is None:
            continue
        where = tree.where(rel)
        if not isinstance(entries, list):
            report.error(where, "must be an array of entries")
            continue
        if kind == "names":
            records, kind_jobs = resolve_names(entries, where, report)
        else:
            records, kind_jobs = resolve_kind(kind, entries, where, report)
        catalogues[kind] = records
        jobs += kind_jobs
    return catalogues, jobs
