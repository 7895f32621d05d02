"""Every word against the narration it is spliced into: in each slot of each script, any word
that may fill it, at the slot's gain, must be heard within WORD_FIT_LU of the narration within
3 s around the slot."""

from concurrent.futures import ThreadPoolExecutor

from .slot_table import SLOTS
from .word_levels import candidates, script_slots, surroundings_of, word_levels

WORD_FIT_LU = 1.0
THREADS = 4


class WordLevelChecks:
    def __init__(self, check):
        self.c = check

    def run(self):
        scripts = [k for k in SLOTS if (self.c.pack / "catalogue" / "personalized" / f"{k:02d}.json").exists()]
        if not scripts or not (self.c.pack / "catalogue" / "words" / "names.json").exists():
            return
        with ThreadPoolExecutor(max_workers=THREADS) as pool:
            measured = list(pool.map(lambda k: surroundings_of(self.c.pack, k), scripts))
        codes = {code for script, _ in measured if script for _, code, _ in script_slots(script)}
        words = {code: candidates(self.c.pack, code) for code in codes}
        clips = sorted({w for ws in words.values() for w in ws})
        chunks = [clips[i:i + 64] for i in range(0, len(clips), 64)]
        levels = {}
        with ThreadPoolExecutor(max_workers=THREADS) as pool:
            for part in pool.map(lambda c: word_levels(self.c.pack, c), chunks):
                levels.update(part)
        for k, (script, around) in zip(scripts, measured):
            if script:
                self.script(k, script, around, words, levels)

    def script(self, k, script, around, words, levels):
        """One line per word that is off in this script, at its worst slot."""
        worst = {}
        for position, code, gain in script_slots(script):
            if position not in around:
                continue
            for clip in words.get(code, []):
                if clip not in levels:
                    continue
                diff = levels[clip] + gain - around[position]
                if abs(diff) > WORD_FIT_LU and abs(diff) > abs(worst.get(clip, (0, 0, ""))[0]):
                    worst[clip] = (diff, position, code)
        where = f"catalogue/personalized/{k:02d}.json"
        for clip, (diff, position, code) in sorted(worst.items()):
            self.c.problem(where, f"position {position} ({code}): word '{clip}' is heard {diff:+.1f} LU against "
                                  f"the narration around it (more than ±{WORD_FIT_LU:.0f} LU)")
