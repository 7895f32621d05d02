"""Speech by espeak-ng's Croatian voice, turned by sox into mono 48 kHz 16-bit FLAC, or
encoded on as Ogg Opus where the output asks for it."""

import os
from xml.sax.saxutils import escape

from . import loudness
from .codec import finish, is_opus
from .tools import run

# A calm narrator: slower than espeak's 175 words a minute and a little lower.
VOICE = {"voice": "hr", "rate": 135, "pitch": 42, "amplitude": 100}

# How each kind of recording is cut. Words and script segments lose espeak's leading and
# trailing silence so that they splice into sentences; the pad keeps words apart.
STYLES = {
    "story": {"trim": False, "pad": [0.4, 0.8], "paragraph_break_ms": 700},
    "segment": {"trim": True, "pad": [0.03, 0.10], "paragraph_break_ms": 500},
    "word": {"trim": True, "pad": [0.06, 0.06], "paragraph_break_ms": 0},
}

SILENCE_THRESHOLD = "-48d"
PACK_AUDIO = ["-r", "48000", "-b", "16", "-c", "1", "-e", "signed-integer"]


def speech_params(text, style, codec=None):
    category = style if any(c.isalnum() for c in text) else loudness.PAUSE
    params = {"text": text, "voice": VOICE, "style": STYLES[style], "loudness": loudness.params(category)}
    if codec:
        params["codec"] = codec
    return params


def ssml(text, break_ms):
    """The text as SSML with a pause between paragraphs (blank lines)."""
    paragraphs = [" ".join(p.split()) for p in text.replace("\r\n", "\n").split("\n\n")]
    paragraphs = [escape(p) for p in paragraphs if p]
    pause = f' <break time="{break_ms}ms"/> ' if break_ms else " "
    return "<speak>" + pause.join(paragraphs) + "</speak>"


def speak_to_wav(text, voice, style, wav_path):
    argv = ["espeak-ng", "-v", voice["voice"], "-s", str(voice["rate"]), "-p", str(voice["pitch"]),
            "-a", str(voice["amplitude"]), "-b", "1", "-m", "--stdin", "-w", wav_path]
    if style["trim"]:
        argv.insert(1, "-z")  # no sentence-final pause after a word
    run(argv, ssml(text, style["paragraph_break_ms"]).encode("utf-8"))


def shape(params, work, name):
    """espeak's recording cut and padded as the style says, as a 48 kHz WAV in `work`."""
    style = params["style"]
    wav = os.path.join(work, f"{name}-speech.wav")
    speak_to_wav(params["text"], params["voice"], style, wav)
    effects = []
    if style["trim"]:
        effects += ["silence", "1", "0.02", SILENCE_THRESHOLD, "reverse",
                    "silence", "1", "0.02", SILENCE_THRESHOLD, "reverse"]
    effects += ["pad", str(style["pad"][0]), str(style["pad"][1])]
    shaped = os.path.join(work, f"{name}-shaped.wav")
    run(["sox", "-q", "-D", "-G", wav] + PACK_AUDIO + [shaped] + effects)
    return shaped


def make_speech_many(items, work):
    """Executor of many "speech" jobs at once [(params, dest)], so that one ffmpeg call
    measures them all before and one after the gain. Returns their loudness records."""
    shaped = [shape(params, work, str(n)) for n, (params, _) in enumerate(items)]
    steps = []
    for n, ((params, dest), src) in enumerate(zip(items, shaped)):
        out = os.path.join(work, f"{n}-level.wav") if is_opus(dest) else dest
        steps.append((src, out, params["loudness"]["category"]))
    gains = loudness.correct_many(steps, work)
    for (params, dest), (_, out, _) in zip(items, steps):
        if out != dest:
            finish(out, dest, params)
    after = loudness.measure_many([(dest, loudness.wav_seconds(src)) for (_, dest), src in zip(items, shaped)])
    return [loudness.record(lufs, peak, gain) for (lufs, peak), gain in zip(after, gains)]


def make_speech(params, dest, work):
    """Executor of "speech" jobs."""
    return make_speech_many([(params, dest)], work)[0]


def make_silence(params, dest, work):
    """Executor of "silence" jobs: the quiet placeholder of a word slot."""
    run(["sox", "-q", "-D", "-n"] + PACK_AUDIO + [dest, "trim", "0", str(params["seconds"])])
