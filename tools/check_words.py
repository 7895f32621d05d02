#!/usr/bin/env python3
"""Checks the word catalogues, achievements and initial profiles of the content sources.

The app relies on these rules without checking them at run time, so a broken list must be
caught here. Usage: check_words.py [CONTENT_DIR]   (default: content/ beside tools/)
Exit code 0 when everything holds, 1 with one line per problem otherwise.
"""
import json
import sys
from pathlib import Path

FIRST_GIRL = 263          # names below this position are boys
FIRST_BOY_JOB = 15        # jobs below this position are girls' jobs
MIN_COUNTS = {"hair": 10, "thoughts": 10, "sports": 10, "toys": 12, "foods": 12,
              "jobs": 26, "eyeColors": 6}
INITIALS = ["Č", "Ć", "Š", "Ž", "Đ", "Lj", "Nj", "Dž"]
DROP_THRESHOLDS = {28: 1, 29: 10, 30: 15, 31: 20, 32: 30, 33: 40, 34: 50}
RULED_ENUMS = set(range(7, 27)) | set(DROP_THRESHOLDS) | {35, 36}
PROFILE_FIELDS = ["genderType", "nameIndex", "hairIndex", "happyThoughtIndex", "sportIndex",
                  "toyIndex", "foodIndex", "momIndex", "dadIndex", "friendNameIndex",
                  "secondFriendNameIndex", "loveInterestIndex", "loveInterestHairIndex",
                  "jobIndex", "eyeColorIndex"]


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []

    def load(self, rel):
        with open(self.root / rel, encoding="utf-8") as f:
            return json.load(f)

    def expect(self, ok, message):
        if not ok:
            self.problems.append(message)

    def duplicates(self, values, what):
        seen = set()
        for v in values:
            self.expect(v not in seen, f"{what}: duplicate {v!r}")
            seen.add(v)

    def names(self):
        names = self.load("words/names.json")
        boys, girls = names[:FIRST_GIRL], names[FIRST_GIRL:]
        self.expect(len(boys) == FIRST_GIRL, f"names: {len(boys)} boys, need {FIRST_GIRL}")
        self.expect(len(girls) >= 100, f"names: {len(girls)} girls, need at least 100")
        self.duplicates([n["nominative"] for n in names], "names")
        missing = sum(1 for n in names if n.get("genitive") is None)
        self.expect(3 <= missing <= 6, f"names: {missing} without genitive, want 3 to 6")
        for i, n in enumerate(names):
            self.expect(bool(n.get("nominative")) and bool(n.get("dative")),
                        f"names[{i}]: nominative and dative are required")
        # Masculine datives end in -u or -i; feminine ones in -i or stay unchanged.
        for i, n in enumerate(boys):
            self.expect(n["dative"][-1] in "ui", f"names[{i}] {n['nominative']}: not a boy's dative")
        for i, n in enumerate(girls, FIRST_GIRL):
            self.expect(n["dative"].endswith("i") or n["dative"] == n["nominative"],
                        f"names[{i}] {n['nominative']}: not a girl's dative")
        for initial in INITIALS:
            self.expect(any(n["nominative"].startswith(initial) for n in boys),
                        f"names: no boy's name beginning with {initial}")
        nominatives = [n["nominative"] for n in names]
        self.expect(nominatives != sorted(nominatives), "names: stored sorted, the start-up sort goes untested")
        return names

    def words(self):
        kinds = {}
        for kind, minimum in MIN_COUNTS.items():
            entries = self.load(f"words/{kind}.json")
            kinds[kind] = entries
            self.expect(len(entries) >= minimum, f"{kind}: {len(entries)} entries, need {minimum}")
            self.duplicates([e["description"] for e in entries], kind)
            for i, e in enumerate(entries):
                self.expect(bool(e.get("description")), f"{kind}[{i}]: empty description")
        for i, e in enumerate(kinds["hair"]):
            self.expect("kosu" in e.get("say", "").split(), f"hair[{i}]: say must be an accusative with 'kosu'")
        eyes = kinds["eyeColors"]
        self.duplicates([e.get("id") for e in eyes], "eyeColors ids")
        for i, e in enumerate(eyes):
            self.expect(isinstance(e.get("id"), int), f"eyeColors[{i}]: needs an explicit id")
            self.expect(e.get("say", "").endswith("e") and " " not in e.get("say", ""),
                        f"eyeColors[{i}]: say must be one plural adjective")
        jobs = kinds["jobs"]
        for i, e in enumerate(jobs):
            word = e.get("say", e["description"]).split()[-1]
            feminine = word.endswith(("ica", "ka", "inja", "ina"))
            self.expect(feminine == (i < FIRST_BOY_JOB), f"jobs[{i}] {word}: wrong side of position {FIRST_BOY_JOB}")
        self.expect(len(jobs) > 25, "jobs: ids 5 and 25 must both exist")
        return kinds

    def achievements(self):
        items = self.load("achievements.json")
        enums = [a["achievemenEnum"] for a in items]
        self.duplicates(enums, "achievements enums")
        self.expect(set(enums) == RULED_ENUMS,
                    f"achievements: missing {sorted(RULED_ENUMS - set(enums))}, "
                    f"without a rule {sorted(set(enums) - RULED_ENUMS)}")
        for i, a in enumerate(items):
            self.expect(a["id"] == i, f"achievements[{i}]: id {a['id']} is not its position")
            threshold = DROP_THRESHOLDS.get(a["achievemenEnum"])
            if threshold is None:
                self.expect(not a["isUnlockedWithDrop"] and a["dropsRequiredToUnlock"] == 0,
                            f"achievements[{i}]: only drop achievements cost drops")
            else:
                self.expect(a["isUnlockedWithDrop"] and 0 < a["dropsRequiredToUnlock"] <= threshold,
                            f"achievements[{i}]: cost must be 1..{threshold}")

    def profiles(self, names, kinds):
        ids = {k: {e.get("id", i) for i, e in enumerate(v)} for k, v in kinds.items()}
        jobs = kinds["jobs"]
        for p_i, p in enumerate(self.load("profiles.json")):
            where = f"profiles[{p_i}]"
            self.expect(set(p) == set(PROFILE_FIELDS), f"{where}: fields must be exactly the fifteen")
            girl = p["genderType"] == 1

            def name_is(field, want_girl):
                idx = p[field]
                self.expect(0 <= idx < len(names) and (idx >= FIRST_GIRL) == want_girl,
                            f"{where}: {field} {idx} is not a {'girl' if want_girl else 'boy'}'s name")

            for field in ("nameIndex", "friendNameIndex", "secondFriendNameIndex"):
                name_is(field, girl)
            name_is("momIndex", True)
            name_is("dadIndex", False)
            name_is("loveInterestIndex", not girl)
            for field, kind in (("hairIndex", "hair"), ("loveInterestHairIndex", "hair"),
                                ("happyThoughtIndex", "thoughts"), ("sportIndex", "sports"),
                                ("toyIndex", "toys"), ("foodIndex", "foods"),
                                ("eyeColorIndex", "eyeColors"), ("jobIndex", "jobs")):
                self.expect(p[field] in ids[kind], f"{where}: {field} {p[field]} not in {kind}")
            self.expect(p["jobIndex"] < len(jobs) and (p["jobIndex"] < FIRST_BOY_JOB) == girl,
                        f"{where}: job does not fit the gender")
            self.duplicates([p[f] for f in PROFILE_FIELDS[1:]], f"{where} entries")

    def run(self):
        names = self.names()
        kinds = self.words()
        self.achievements()
        self.profiles(names, kinds)
        return self.problems


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
    problems = Checker(root).run()
    for p in problems:
        print(p)
    print("words check: " + ("ok" if not problems else f"{len(problems)} problem(s)"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
