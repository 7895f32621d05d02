"""How the narration sounds, measured: speaking rate, pitch range and pauses of a recording.

Pitch and silences come from Praat (prosody.praat: autocorrelation pitch of the voiced
frames, silences by intensity). The pauses are told apart by the text: a text with P
paragraphs, S further sentence ends and C commas has that many pauses, and the longest P - 1
silences inside the recording are the paragraph pauses, the next S the sentence pauses,
the next C the comma pauses. The same holds for a human narrator reading the text.
"""

import os
import re
import statistics

from .tools import run

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "prosody.praat")

# Croatian syllables: one per vowel; a syllabic r (between consonants or before one at the
# start of a word: "prst", "vrt", "rđa") is a nucleus too.
VOWELS = "aeiouáéíóúàèìòù"
_SYLLABIC_R = re.compile(rf"(?:(?<=[^{VOWELS}\W\d_])|(?<=\b))r(?=[^{VOWELS}\W\d_])", re.IGNORECASE)
_SENTENCE_END = re.compile(r"[.!?…]+[\"'„“”»«)]*(?=\s|$)")
_CLAUSE = re.compile(r"[,;:](?=\s)|\s[–-]\s")

# Limits of the narration the build accepts (stories and assembled personalised stories).
LIMITS = {
    "rate": (2.5, 3.5),            # syllables a second, pauses included
    "pitch_range": (10.0, 24.0),   # semitones between the 5th and 95th percentile
    "sentence_pause": (0.6, 1.1),  # seconds, median
    "paragraph_pause": (1.0, 1.7),
}


def syllables(text):
    words = text.lower()
    return sum(words.count(v) for v in VOWELS) + len(_SYLLABIC_R.findall(words))


def paragraphs(text):
    return [" ".join(p.split()) for p in text.replace("\r\n", "\n").split("\n\n") if p.strip()]


def expected_pauses(text):
    """(paragraph breaks, sentence ends inside paragraphs, clause pauses) that the text asks for."""
    paras = paragraphs(text)
    sentences = sum(max(0, len(_SENTENCE_END.findall(p.rstrip())) - 1) for p in paras)
    # a sentence end that does not end its paragraph
    clauses = sum(len(_CLAUSE.findall(p)) for p in paras)
    return max(0, len(paras) - 1), sentences, clauses


def parse(output):
    """{"pitch": (q05, q50, q95, sd), "silences": [(start, end)], "duration": s} of prosody.praat's output."""
    result = {"pitch": None, "silences": [], "duration": 0.0}
    for line in output.splitlines():
        fields = line.split()
        if not fields:
            continue
        if fields[0] == "pitch":
            values = [float(v) if v != "--undefined--" else None for v in fields[1:5]]
            result["pitch"] = None if None in values else tuple(values)
        elif fields[0] == "silence":
            result["silences"].append((float(fields[1]), float(fields[2])))
        elif fields[0] == "end":
            result["duration"] = float(fields[1])
    return result


def analyse(wav):
    return parse(run(["praat", "--run", SCRIPT, os.path.abspath(wav)]).decode("utf-8", "replace"))


def _median(values):
    return round(statistics.median(values), 3) if values else None


def summarise(measured, text):
    """The record of one recording of `text`: rate, pitch and the pause medians by kind."""
    silences = measured["silences"]
    duration = measured["duration"]
    start = silences[0][1] if silences and silences[0][0] <= 0.001 else 0.0
    end = silences[-1][0] if silences and silences[-1][1] >= duration - 0.001 else duration
    inner = sorted((b - a for a, b in silences if a > start - 1e-6 and b < end + 1e-6 and a >= start and b <= end),
                   reverse=True)
    inner = [s for s in inner if s > 0]
    n_para, n_sent, n_clause = expected_pauses(text)
    para, rest = inner[:n_para], inner[n_para:]
    sent, rest = rest[:n_sent], rest[n_sent:]
    clause = rest[:n_clause]
    speaking = max(end - start, 1e-3)
    pitch = measured["pitch"]
    record = {"seconds": round(duration, 2), "syllables": syllables(text),
              "rate": round(syllables(text) / speaking, 3),
              "pitch_range": round(pitch[2] - pitch[0], 2) if pitch else None,
              "pitch_median_hz": round(100 * 2 ** (pitch[1] / 12), 1) if pitch else None,
              "pitch_sd": round(pitch[3], 2) if pitch else None,
              "sentence_pause": _median(sent), "paragraph_pause": _median(para), "clause_pause": _median(clause)}
    return record


def measure(wav, text):
    return summarise(analyse(wav), text)


def outliers(rows):
    """[(row, message)] of the recordings outside LIMITS; a pause kind the text lacks is not judged."""
    problems = []
    for row in rows:
        for key, (low, high) in LIMITS.items():
            value = row.get(key)
            if value is None:
                if key == "pitch_range":
                    problems.append((row, f"{row['file']}: no voiced frames to measure the pitch of"))
                continue
            if not low <= value <= high:
                problems.append((row, f"{row['file']}: {key.replace('_', ' ')} {value:.2f}, outside {low}..{high}"))
    return problems


def table(rows):
    """Lines of the voice table: one per recording, then the medians."""
    head = f"{'voice':<34}{'syl/s':>7}{'pitch st':>9}{'F0 Hz':>7}{'sent s':>8}{'para s':>8}{'comma s':>8}"
    lines = [head]

    def fmt(v, w, p=2):
        return f"{v:>{w}.{p}f}" if isinstance(v, (int, float)) else f"{'-':>{w}}"

    for r in rows:
        lines.append(f"{r['file'][-34:]:<34}{fmt(r['rate'], 7)}{fmt(r['pitch_range'], 9, 1)}"
                     f"{fmt(r['pitch_median_hz'], 7, 0)}{fmt(r['sentence_pause'], 8)}"
                     f"{fmt(r['paragraph_pause'], 8)}{fmt(r['clause_pause'], 8)}")
    limits = ", ".join(f"{k.replace('_', ' ')} {lo}..{hi}" for k, (lo, hi) in LIMITS.items())
    lines.append(f"voice limits: {limits}")
    return lines
