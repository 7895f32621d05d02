"""Word catalogues: names, jobs and the other kinds, by the rules the app builds them with."""

from .check_base import is_int, text_ok
from .words import FEMALE_JOBS, FIRST_FEMALE_NAME, KINDS

MIN_FEMALE_NAMES = 100
MIN_JOBS = 26
REPAIR_JOBS = {5: 1, 25: 0}   # job id -> gender the start-up job repair relies on
# First letters of Croatian names that must be present, to be sure they sort and sound right.
INITIALS = ("Č", "Ć", "Š", "Ž", "Đ", "Lj", "Nj", "Dž")
NAME_CASES = (("nameNominativeAudioClip", False), ("nameGenitiveAudioClip", True),
              ("nameDativeAudioClip", False))


class WordChecks:
    def __init__(self, check):
        self.c = check

    def run(self):
        self.names()
        for kind in KINDS:
            self.kind(kind)

    def entries(self, kind):
        data = self.c.catalogue(f"words/{kind}.json")
        if data is not None and not isinstance(data, list):
            self.c.problem(f"catalogue/words/{kind}.json", "must be an array")
            return None
        return data

    def names(self):
        names = self.entries("names")
        if names is None:
            return
        where = "catalogue/words/names.json"
        females = len(names) - FIRST_FEMALE_NAME
        if females < MIN_FEMALE_NAMES:
            self.c.problem(where, f"has {len(names)} names; needs {FIRST_FEMALE_NAME} boys' names "
                                  f"(ids 0..{FIRST_FEMALE_NAME - 1}) and then at least {MIN_FEMALE_NAMES} girls'")
        seen = {}
        for i, entry, name in self.c.numbered(where, names, "entry", "name"):
            gender = 1 if i >= FIRST_FEMALE_NAME else 0
            if name.get("gender") != gender:
                self.c.problem(entry, f"gender must be {gender}: girls' names start at {FIRST_FEMALE_NAME}")
            if not text_ok(name.get("name")):
                self.c.problem(entry, "has no name")
            elif name["name"] in seen:
                self.c.problem(entry, f"is the same name as entry {seen[name['name']]}")
            else:
                seen[name["name"]] = i
            for field, optional in NAME_CASES:
                if optional and name.get(field) is None:
                    continue
                self.c.recording(name.get(field), entry, field)
        present = {n.get("name", "")[:2] for n in names if isinstance(n, dict)}
        present |= {n.get("name", "")[:1] for n in names if isinstance(n, dict)}
        missing = [letter for letter in INITIALS if letter not in present]
        if missing:
            self.c.problem(where, f"no name begins with {', '.join(missing)}")

    def kind(self, kind):
        entries = self.entries(kind)
        if entries is None:
            return
        where = f"catalogue/words/{kind}.json"
        if not entries:
            self.c.problem(where, "is empty")
        field = KINDS[kind]
        ids, descriptions = set(), {}
        for i, name, entry in self.c.numbered(where, entries, "entry", "description",
                                              check_id=kind != "eyeColors"):
            entry_id = entry.get("id")
            if not is_int(entry_id) or entry_id in ids:
                self.c.problem(name, f"id {entry_id!r} is not a whole number or is used twice")
            ids.add(entry_id)
            description = entry.get("description")
            if not text_ok(description):
                self.c.problem(name, "has no description")
            elif description in descriptions:
                self.c.problem(name, f"has the same description as entry {descriptions[description]}")
            else:
                descriptions[description] = i
            self.c.recording(entry.get(field), name, field)
            if kind == "jobs":
                gender = 1 if i < FEMALE_JOBS else 0
                if entry.get("gender") != gender:
                    self.c.problem(name, f"gender must be {gender}: girls' jobs are positions 0..{FEMALE_JOBS - 1}")
        if kind == "jobs":
            self.jobs(entries, where)

    def jobs(self, jobs, where):
        if len(jobs) < MIN_JOBS:
            self.c.problem(where, f"has {len(jobs)} jobs, needs at least {MIN_JOBS}")
        for job_id, gender in REPAIR_JOBS.items():
            match = [j for j in jobs if isinstance(j, dict) and j.get("id") == job_id]
            if not match or match[0].get("gender") != gender:
                who = "girls'" if gender else "boys'"
                self.c.problem(where, f"job id {job_id} must exist and be a {who} job (the job repair sets it)")
