"""Speech by espeak-ng's Croatian voice, turned by sox into mono 48 kHz 16-bit FLAC, or
encoded on as Ogg Opus where the output asks for it."""

import functools
import hashlib
import os
import re
import shutil
import tempfile
from pathlib import Path
from xml.sax.saxutils import escape

from . import loudness
from .codec import finish_many, is_opus
from .tools import ToolError, run

VARIANT_FILE = Path(__file__).resolve().parent / "narrator.voice"
VARIANT_NAME = "bajkolin"

# A lively narrator for small children, chosen by measurement (tools/content/prosody.py):
# slow (about 3 syllables a second with the pauses), a wide pitch range (the variant's wider
# pitch and SSML's x-high range), clear pauses at sentence and paragraph ends.
VOICE = {"voice": "hr", "variant": VARIANT_FILE.read_text(encoding="utf-8"), "rate": 100, "pitch": 50,
         "amplitude": 100, "range": "x-high"}

# How each kind of recording is cut. Words and script segments lose espeak's leading and
# trailing silence so that they splice into sentences; the pad keeps words apart. A break
# takes the place of espeak's own pause at a full stop, so it is the pause heard there.
# "go_on": a word or segment that does not end a clause is spoken as one that goes on, as
# it does in the story, not with a sentence's final fall to the voice's lowest pitch (which
# put a word an octave below the narration around it). "highpass_hz": espeak's speech has a
# small DC offset, which Opus's own DC filter turned into a slow tail reaching into the silent
# pad (up to 50 steps of 16 bits at a splice); without the offset the pads decode silent.
STYLES = {
    "story": {"trim": False, "pad": [0.4, 0.8], "paragraph_break_ms": 1300, "sentence_break_ms": 850},
    "segment": {"trim": True, "pad": [0.03, 0.10], "paragraph_break_ms": 1300, "sentence_break_ms": 850,
                "go_on": True, "highpass_hz": 40},
    "word": {"trim": True, "pad": [loudness.WORD_PAD_S, loudness.WORD_PAD_S], "paragraph_break_ms": 0,
             "sentence_break_ms": 0, "go_on": True, "highpass_hz": 40},
}

SILENCE_THRESHOLD = "-48d"
PACK_AUDIO = ["-r", "48000", "-b", "16", "-c", "1", "-e", "signed-integer"]


def speech_params(text, style, codec=None):
    category = style if any(c.isalnum() for c in text) else loudness.PAUSE
    params = {"text": text, "voice": VOICE, "style": STYLES[style], "loudness": loudness.params(category)}
    if codec:
        params["codec"] = codec
    return params


_QUOTES = re.compile(r"[„“”«»\"]")
_CLAUSE_ENDS = ".!?…,;:–-"
_SENTENCE_END = re.compile(r"([.!?…]+[\"'„“”»«)]*)(\s+)")


def ssml(text, style):
    """The text as SSML: a pause between paragraphs (blank lines) and after each sentence
    inside a paragraph, the whole in the voice's pitch range."""
    # Quotation marks are not spoken; espeak would pause at them as well as at the full stop.
    text = _QUOTES.sub("", text).strip()
    if style.get("go_on") and text and text[-1] not in _CLAUSE_ENDS:
        text += ","
    paragraphs = [escape(" ".join(p.split())) for p in text.replace("\r\n", "\n").split("\n\n")]
    sentence_ms = style.get("sentence_break_ms", 0)
    if sentence_ms:
        paragraphs = [_SENTENCE_END.sub(lambda m: f'{m.group(1)} <break time="{sentence_ms}ms"/> ', p)
                      for p in paragraphs]
    break_ms = style["paragraph_break_ms"]
    pause = f' <break time="{break_ms}ms"/> ' if break_ms else " "
    body = pause.join(p for p in paragraphs if p)
    return f'<speak><prosody range="{VOICE["range"]}">{body}</prosody></speak>'


@functools.lru_cache(maxsize=None)
def espeak_data(variant):
    """A data folder for espeak-ng's --path: the installed one, linked, with our variant among
    the variants. Made once per variant text and shared by the workers."""
    system = Path(re.search(r"Data at: (\S+)", run(["espeak-ng", "--version"]).decode()).group(1))
    digest = hashlib.sha256(variant.encode("utf-8")).hexdigest()[:16]
    root = Path(tempfile.gettempdir()) / f"bajkolin-espeak-{digest}"
    if (root / "espeak-ng-data" / "voices" / "!v" / VARIANT_NAME).exists():
        return root
    tmp = Path(tempfile.mkdtemp(prefix=f"{root.name}.", dir=root.parent))
    data = tmp / "espeak-ng-data"
    (data / "voices" / "!v").mkdir(parents=True)
    for entry in system.iterdir():
        if entry.name != "voices":
            (data / entry.name).symlink_to(entry)
    for entry in (system / "voices").iterdir():
        if entry.name != "!v":
            (data / "voices" / entry.name).symlink_to(entry)
    for entry in (system / "voices" / "!v").iterdir():
        (data / "voices" / "!v" / entry.name).symlink_to(entry)
    (data / "voices" / "!v" / VARIANT_NAME).write_text(variant, encoding="utf-8")
    try:
        os.rename(tmp, root)
    except OSError:  # another worker was first
        shutil.rmtree(tmp, ignore_errors=True)
    if not (root / "espeak-ng-data").is_dir():
        raise ToolError(f"cannot make the espeak-ng data folder {root}")
    return root


def speak_to_wav(text, voice, style, wav_path):
    argv = ["espeak-ng", f"--path={espeak_data(voice['variant'])}", "-v", f"{voice['voice']}+{VARIANT_NAME}",
            "-s", str(voice["rate"]), "-p", str(voice["pitch"]),
            "-a", str(voice["amplitude"]), "-b", "1", "-m", "--stdin", "-w", wav_path]
    if style["trim"]:
        argv.insert(1, "-z")  # no sentence-final pause after a word
    run(argv, ssml(text, style).encode("utf-8"))


def shape(params, work, name):
    """espeak's recording cut and padded as the style says, as a 48 kHz WAV in `work`."""
    style = params["style"]
    wav = os.path.join(work, f"{name}-speech.wav")
    speak_to_wav(params["text"], params["voice"], style, wav)
    effects = ["highpass", str(style["highpass_hz"])] if style.get("highpass_hz") else []
    if style["trim"]:
        effects += ["silence", "1", "0.02", SILENCE_THRESHOLD, "reverse",
                    "silence", "1", "0.02", SILENCE_THRESHOLD, "reverse"]
    effects += ["pad", str(style["pad"][0]), str(style["pad"][1])]
    shaped = os.path.join(work, f"{name}-shaped.wav")
    run(["sox", "-q", "-D", "-G", wav] + PACK_AUDIO + [shaped] + effects)
    return shaped


# Opus moves a recording's loudness a little (a short word up to a whole LU): a word that comes
# out further than this off its target is encoded again with its gain corrected by as much.
SETTLE_LU = 0.15


def make_speech_many(items, work):
    """Executor of many "speech" jobs at once [(params, dest)], so that one ffmpeg call
    measures them all before and one after the gain. Returns their loudness records."""
    shaped = [shape(params, work, str(n)) for n, (params, _) in enumerate(items)]
    steps = []
    for n, ((params, dest), src) in enumerate(zip(items, shaped)):
        out = os.path.join(work, f"{n}-level.wav") if is_opus(dest) else dest
        steps.append((src, out, params["loudness"]["category"]))
    gains, after = _level_and_finish(items, shaped, steps, work)
    off = [n for n, (params, dest) in enumerate(items) if is_opus(dest) and _drift(params, after[n]) is not None]
    if off:
        regains, again = _level_and_finish([items[n] for n in off], [shaped[n] for n in off],
                                           [steps[n] for n in off], work, [_drift(items[n][0], after[n]) for n in off])
        for n, gain, measured in zip(off, regains, again):
            gains[n], after[n] = gain, measured
    return [loudness.record(lufs, peak, gain) for (lufs, peak), gain in zip(after, gains)]


def _drift(params, measured):
    """How far (dB) an encoded word came out off its target, when further than SETTLE_LU (the
    longer recordings come out within their wider tolerance as they are)."""
    rule = params["loudness"]
    if rule.get("category") != "word":
        return None
    drift = rule["target"] - measured[0]
    return drift if abs(drift) > SETTLE_LU else None


def _level_and_finish(items, shaped, steps, work, offsets=None):
    gains = loudness.correct_many(steps, work, offsets)
    finish_many([(out, dest, params) for (params, dest), (_, out, _) in zip(items, steps) if out != dest])
    after = loudness.measure_heard_many([(dest, loudness.wav_seconds(src), params["loudness"]["category"])
                                         for (params, dest), src in zip(items, shaped)])
    return gains, after


def make_speech(params, dest, work):
    """Executor of "speech" jobs."""
    return make_speech_many([(params, dest)], work)[0]


def make_silence(params, dest, work):
    """Executor of "silence" jobs: the quiet placeholder of a word slot."""
    run(["sox", "-q", "-D", "-n"] + PACK_AUDIO + [dest, "trim", "0", str(params["seconds"])])
