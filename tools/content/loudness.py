"""Even loudness: every recording is measured (EBU R128 integrated loudness and true peak, by
ffmpeg's ebur128 filter) and brought to its category's target by a linear gain before it is
encoded; after the build, a table of what came out and the outliers that fail it.

Short recordings (words, effects) are measured looped to at least MIN_MEASURED_S, so the
gated integrated loudness has enough 400 ms blocks: the result is the loudness over the
word itself (its padding is the same in every loop). One ffmpeg call measures many files.
"""

import math
import os
import re
import statistics
import subprocess
import wave

from .tools import ToolError, run

VERSION = 4
NARRATION_LUFS = -20.0
TRUE_PEAK_LIMIT = -1.0   # dBTP; at or over it fails the build
LIMIT_AT = -2.0          # a predicted true peak at or over this gets the limiter (Opus adds a little)
LIMITER_CEILING_DB = -2.5  # sample-peak ceiling of the limiter; true peaks overshoot it a little
MIN_MEASURED_S = 3.0
SILENT_LUFS = -70.0
# Words as heard: about the narration around a slot, measured the same way (pauses included).
WORD_LUFS = -20.5

# category -> (target LUFS, lowest and highest accepted after correction)
CATEGORIES = {
    "story": (NARRATION_LUFS, NARRATION_LUFS - 1.0, NARRATION_LUFS + 1.0),
    "segment": (NARRATION_LUFS, NARRATION_LUFS - 1.0, NARRATION_LUFS + 1.0),
    "sample": (NARRATION_LUFS, NARRATION_LUFS - 1.0, NARRATION_LUFS + 1.0),
    "lullaby": (NARRATION_LUFS - 3.0, NARRATION_LUFS - 4.0, NARRATION_LUFS - 2.0),
    "music": (NARRATION_LUFS - 3.0, NARRATION_LUFS - 4.0, NARRATION_LUFS - 2.0),
    # Effects: at or below the narration.
    "effect": (NARRATION_LUFS - 3.0, NARRATION_LUFS - 6.0, NARRATION_LUFS),
    # Words: as heard (their speech, ungated); each slot of a script
    # brings them on to the narration around it (surroundings.py).
    "word": (WORD_LUFS, WORD_LUFS - 0.5, WORD_LUFS + 0.5),
}
# A script segment of punctuation only ("."): a pause, silent by design, copied without gain.
PAUSE = "pause"



def _run_meters(argv, graph, first):
    """Runs ffmpeg over a graph whose chains end in meters; its log (stderr), where they report."""
    argv = argv + ["-filter_complex", ";".join(graph), "-map", "[all]", "-f", "null", "-"]
    proc = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    text = proc.stderr.decode("utf-8", "replace")
    if proc.returncode != 0:
        last = text.strip().splitlines()[-1] if text.strip() else "no message"
        raise ToolError(f"ffmpeg failed ({proc.returncode}) measuring {os.path.basename(str(first))}: {last}")
    return text

def params(category):
    """The loudness step's parameters: part of the job's key, so a change rebuilds once."""
    if category == PAUSE:
        return {"category": PAUSE, "version": VERSION}
    if category not in CATEGORIES:
        raise ValueError(f"unknown loudness category '{category}'")
    return {"category": category, "target": CATEGORIES[category][0], "version": VERSION,
            "peak": TRUE_PEAK_LIMIT}


def wav_seconds(path):
    with wave.open(path, "rb") as w:
        return w.getnframes() / float(w.getframerate())


_INSTANCE = re.compile(r"\[Parsed_ebur128_(\d+) @ [^\]]*\] Summary:")
_VALUE = re.compile(r"^\s*(I|Peak):\s+(-?inf|-?[\d.]+)\s")


def parse_summaries(text, count):
    """[(integrated LUFS, true peak dBTP)] of ebur128 instances 0..count-1 (the last summary of each)."""
    found = {}
    current = None
    for line in text.splitlines():
        m = _INSTANCE.search(line)
        if m:
            current = int(m.group(1))
            found[current] = [None, None]
            continue
        m = _VALUE.match(line)
        if m and current is not None:
            value = float(m.group(2))
            found[current][0 if m.group(1) == "I" else 1] = value
    result = []
    for i in range(count):
        pair = found.get(i)
        if not pair or pair[0] is None or pair[1] is None:
            raise ToolError(f"ffmpeg ebur128 gave no summary for input {i}")
        result.append((pair[0], pair[1]))
    return result


def measure_many(inputs):
    """[(LUFS, dBTP)] of [(path, seconds or None)] in one ffmpeg call; short ones looped."""
    if not inputs:
        return []
    argv = ["ffmpeg", "-nostdin", "-nostats", "-hide_banner"]
    graph = []
    for i, (path, seconds) in enumerate(inputs):
        if seconds is not None and seconds < MIN_MEASURED_S:
            loops = math.ceil(MIN_MEASURED_S / max(seconds, 0.01)) - 1
            argv += ["-stream_loop", str(loops)]
        argv += ["-i", path]
        graph.append(f"[{i}:a]ebur128=peak=true:framelog=verbose[m{i}]")
    graph.append("".join(f"[m{i}]" for i in range(len(inputs))) + f"concat=n={len(inputs)}:v=0:a=1[all]")
    text = _run_meters(argv, graph, inputs[0][0])
    return parse_summaries(text, len(inputs))


def correct_many(items, work, offsets=None):
    """Bring each (source wav, dest, category) to its target (plus its offset in dB, if
    given); dest may be FLAC or WAV.

    One linear gain by sox; the limiter (ffmpeg's alimiter) only where that gain would put
    the true peak at LIMIT_AT or over. Returns the gains in dB."""
    measured = measure_heard_many([(src, wav_seconds(src), category) for src, _, category in items])
    offsets = offsets or [0.0] * len(items)
    gains = []
    for n, ((src, dest, category), (lufs, peak), offset) in enumerate(zip(items, measured, offsets)):
        if category == PAUSE:
            run(["sox", "-q", "-D", src, "-b", "16", dest])
            gains.append(0.0)
            continue
        if lufs <= SILENT_LUFS:
            raise ValueError(f"{os.path.basename(dest)}: silent ({lufs} LUFS), nothing to bring to level")
        gain = CATEGORIES[category][0] - lufs + offset
        gains.append(gain)
        if peak + gain < LIMIT_AT:
            run(["sox", "-q", "-D", src, "-b", "16", dest, "gain", f"{gain:.3f}"])
            continue
        loud = os.path.join(work, f"loud{n}.wav")
        limited = os.path.join(work, f"limited{n}.wav")
        run(["sox", "-q", "-D", src, "-e", "floating-point", "-b", "32", loud, "gain", f"{gain:.3f}"])
        ceiling = 10 ** (LIMITER_CEILING_DB / 20)
        run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", loud, "-af",
             f"alimiter=limit={ceiling:.4f}:attack=2:release=40:level=false", "-c:a", "pcm_f32le", limited])
        run(["sox", "-q", "-D", limited, "-b", "16", dest])
    return gains


def measure_heard_many(inputs):
    """[(LUFS, dBTP)] of [(path, seconds, category)]: the integrated loudness, or for a word
    the loudness of the word as heard (word_window)."""
    measured = measure_many([(path, seconds) for path, seconds, _ in inputs])
    words = [i for i, (_, _, category) in enumerate(inputs) if category == "word"]
    heard = ungated_many([(inputs[i][0], *word_window(inputs[i][1])) for i in words])
    for i, lufs in zip(words, heard):
        measured[i] = (lufs, measured[i][1])
    return measured


def record(lufs, peak, gain=None):
    data = {"lufs": round(lufs, 2), "peak": round(peak, 2)}
    if gain is not None:
        data["gain"] = round(gain, 2)
    return data


# --- the table and its outliers, over rows {"file", "category", "lufs", "peak"} ---

def outliers(rows):
    """[(row, one-line message naming the file)] of each file outside its tolerance or with a
    true peak too high."""
    problems = []
    for r in rows:
        if r["category"] == PAUSE:
            if r["lufs"] > SILENT_LUFS:
                problems.append((r, f"{r['file']}: a pause, yet {r['lufs']:.1f} LUFS loud"))
            continue
        if r["category"] not in CATEGORIES:
            problems.append((r, f"{r['file']}: unknown loudness category '{r['category']}'"))
            continue
        _, low, high = CATEGORIES[r["category"]]
        if not low <= r["lufs"] <= high:
            problems.append((r, f"{r['file']}: {r['lufs']:.1f} LUFS, outside {low:.1f}..{high:.1f} for a {r['category']}"))
        if r["peak"] >= TRUE_PEAK_LIMIT:
            problems.append((r, f"{r['file']}: true peak {r['peak']:.1f} dBTP, at or over {TRUE_PEAK_LIMIT:.1f}"))
    return problems


def table(rows):
    """Lines: per category count, median, worst deviation from the target, highest true peak."""
    lines = [f"{'loudness':<10}{'count':>6}{'median':>9}{'worst dev':>11}{'max peak':>10}"]
    for category in CATEGORIES:
        values = [r for r in rows if r["category"] == category]
        if not values:
            continue
        target = CATEGORIES[category][0]
        worst = max(values, key=lambda r: abs(r["lufs"] - target))
        lines.append(f"{category:<10}{len(values):>6}{statistics.median(r['lufs'] for r in values):>9.2f}"
                     f"{worst['lufs'] - target:>+11.2f}{max(r['peak'] for r in values):>10.2f}"
                     f"  (worst {worst['file']})")
    pauses = sum(1 for r in rows if r["category"] == PAUSE)
    if pauses:
        lines.append(f"{PAUSE:<10}{pauses:>6}  silent by design (punctuation only), not brought to level")
    lines.append("words are measured as heard: their speech without the pads, ungated")
    return lines


# --- ungated loudness of a stretch: the K-weighted mean square (BS.1770's filter at 48 kHz,
# by ffmpeg's biquad filter) of exactly the given samples, as momentary and short-term
# loudness are, for the words against the narration around their slots ---

K_WEIGHTING = ("biquad=b0=1.53512485958697:b1=-2.69169618940638:b2=1.19839281085285:"
               "a0=1:a1=-1.69065929318241:a2=0.73248077421585,"
               "biquad=b0=1:b1=-2:b2=1:a0=1:a1=-1.99004745483398:a2=0.99007225036621")
WORD_PAD_S = 0.06  # the silence a word recording has at either end
_RMS = re.compile(r"\[Parsed_astats_(\d+) @ [^\]]*\] RMS level dB: (-?inf|-?[\d.]+)")


# Measured stretches by the identity of their files, for the life of the process (the content
# check measures the same hard-linked recordings in many copies of a pack).
_UNGATED = {}


def _identity(item):
    paths, start, seconds = item
    paths = [paths] if isinstance(paths, (str, os.PathLike)) else list(paths)
    files = []
    for path in paths:
        st = os.stat(path)
        files.append((st.st_dev, st.st_ino, st.st_size, st.st_mtime_ns))  # hard links are one file
    return tuple(files), start, seconds


def ungated_many(inputs):
    """[LUFS] of [(path or [paths], start s or None, seconds or None)]: the ungated loudness
    of that stretch of each file (of several files back to back; all of it when start is
    None). A stretch past the end is silence. What was not measured before in this process
    is measured in one ffmpeg call."""
    keys = [_identity(item) for item in inputs]
    todo = [(key, item) for key, item in zip(keys, inputs) if key not in _UNGATED]
    if todo:
        _UNGATED.update(zip([k for k, _ in todo], _measure_ungated([item for _, item in todo])))
    return [_UNGATED[key] for key in keys]


def _measure_ungated(inputs):
    if not inputs:
        return []
    argv = ["ffmpeg", "-nostdin", "-nostats", "-hide_banner"]
    graph = []
    n = 0
    for i, (paths, start, seconds) in enumerate(inputs):
        paths = [paths] if isinstance(paths, (str, os.PathLike)) else list(paths)
        labels = ""
        for path in paths:
            argv += ["-i", str(path)]
            graph.append(f"[{n}:a]aformat=sample_fmts=dbl:sample_rates=48000:channel_layouts=mono[in{n}]")
            labels += f"[in{n}]"
            n += 1
        chain = f"{labels}concat=n={len(paths)}:v=0:a=1," if len(paths) > 1 else f"{labels}anull,"
        if start is not None:
            chain += (f"atrim=start={max(0.0, start):.6f}:duration={seconds:.6f},"
                      f"apad=whole_dur={seconds:.6f},")
        graph.append(f"{chain}{K_WEIGHTING},astats=measure_overall=RMS_level:measure_perchannel=none[m{i}]")
    graph.append("".join(f"[m{i}]" for i in range(len(inputs))) + f"concat=n={len(inputs)}:v=0:a=1[all]")
    text = _run_meters(argv, graph, inputs[0][0])
    # Filters are numbered through the whole graph: the chains, and so their meters, in input order.
    found = sorted((int(m.group(1)), m.group(2)) for m in _RMS.finditer(text))
    if len(found) != len(inputs):
        raise ToolError(f"ffmpeg astats gave {len(found)} levels for {len(inputs)} inputs")
    result = []
    for _, level in found:
        value = float(level)
        # BS.1770: loudness = -0.691 + 10 log10(mean square); astats' RMS level is 10 log10(ms)
        result.append(max(SILENT_LUFS, -0.691 + value) if value != float("-inf") else SILENT_LUFS)
    return result


def word_window(seconds):
    """(start, length) of what a word is heard as: its speech, the recording without its pads."""
    return WORD_PAD_S, max(0.01, seconds - 2 * WORD_PAD_S)
