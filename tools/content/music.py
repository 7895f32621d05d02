"""Music and effects from recipes (content/music/**.json), synthesised and encoded by sox
(and opusenc for music).

A recipe gives a tempo, voices (instrument, gain, how its line is read), parts with one line
per voice, and the form (the order of the parts). See content/FORMAT.md.
"""

import os
from array import array
from operator import add

from . import loudness
from .codec import finish, is_opus
from .instruments import INSTRUMENTS, RATE
from .score import ScoreError, form, frequency, part_notes
from .speech import PACK_AUDIO, STYLES, VOICE, speak_to_wav
from .tools import run


class Mixer:
    """Adds sample runs into one buffer; a looping piece wraps its tails round to the start."""

    def __init__(self, seconds, loop=False):
        self.length = max(1, int(seconds * RATE))
        self.loop = loop
        self.buffer = array("d", bytes(8 * self.length))

    def add(self, samples, start_s):
        start = int(round(start_s * RATE))
        offset = 0
        while offset < len(samples):
            if start >= self.length:
                if not self.loop:
                    return
                start %= self.length
            n = min(self.length - start, len(samples) - offset)
            end = start + n
            self.buffer[start:end] = array("d", map(add, self.buffer[start:end], samples[offset:offset + n]))
            offset += n
            start = end

    def peak(self):
        return max(max(self.buffer), -min(self.buffer), 1e-9)


def _instrument(voice_name, voice):
    name = voice.get("instrument", "music_box")
    if name not in INSTRUMENTS:
        raise ScoreError(f"voice '{voice_name}': unknown instrument '{name}' "
                         f"(known: {', '.join(sorted(INSTRUMENTS))})")
    return INSTRUMENTS[name]


class PartRenderer:
    """Renders each distinct part once (pieces repeat parts a lot) and each distinct note once."""

    def __init__(self, recipe):
        self.recipe = recipe
        self.voices = recipe.get("voices") or {}
        self.beat_s = 60.0 / float(recipe.get("tempo", 72))
        self.notes = {}
        self.parts = {}

    def part(self, name, transpose):
        """(samples including the notes' tails, length in seconds) of a part."""
        key = (name, transpose)
        if key not in self.parts:
            self.parts[key] = self._render(name, transpose)
        return self.parts[key]

    def _render(self, name, transpose):
        by_voice, beats = part_notes(self.recipe, name, transpose)
        rendered = [(note, self._note(voice_name, note)) for voice_name, notes in by_voice.items()
                    for note in notes]
        tail = max((len(s) / RATE - note.beats * self.beat_s for note, s in rendered), default=0.0)
        mixer = Mixer(beats * self.beat_s + max(0.0, tail))
        for note, samples in rendered:
            mixer.add(samples, note.beat * self.beat_s)
        return mixer.buffer, beats * self.beat_s

    def _note(self, voice_name, note):
        key = (voice_name, note.midi, round(note.beats, 4), round(note.velocity, 3))
        if key not in self.notes:
            voice = self.voices[voice_name]
            play = _instrument(voice_name, voice)
            held = note.beats * self.beat_s * float(voice.get("legato", 0.95))
            samples = play(frequency(note.midi), held, note.velocity)
            gain = float(voice.get("gain", 0.5))
            self.notes[key] = array("d", (s * gain for s in samples))
        return self.notes[key]


def render_notes(recipe):
    """The piece as a Mixer, before reverb and level."""
    entries = form(recipe)
    renderer = PartRenderer(recipe)
    placed = []
    at = 0.0
    for name, transpose in entries:
        samples, seconds = renderer.part(name, transpose)
        placed.append((samples, at))
        at += seconds
    loop = bool(recipe.get("loop", False))
    seconds = at if loop else at + float(recipe.get("tail", 2.0))
    mixer = Mixer(max(seconds, float(recipe.get("min_seconds", 0.0))), loop)
    for samples, start in placed:
        mixer.add(samples, start)
    return mixer


def add_speech(mixer, recipe, voice, work):
    """Mix the recipe's spoken lines (espeak, same voice as the stories) into the piece."""
    for i, line in enumerate(recipe.get("speech") or []):
        wav = os.path.join(work, f"line{i}.wav")
        raw = os.path.join(work, f"line{i}.f64")
        speak_to_wav(line["text"], voice, STYLES["segment"], wav)
        run(["sox", "-q", wav, "-t", "f64", "-r", str(RATE), "-c", "1", raw])
        samples = array("d")
        with open(raw, "rb") as f:
            samples.frombytes(f.read())
        gain = float(line.get("gain", 1.0))
        mixer.add(array("d", (s * gain for s in samples)), float(line.get("at", 0.5)))


def make_music(params, dest, work):
    """Executor of "music" jobs: recipe -> raw samples -> sox (reverb, level, fades) -> FLAC."""
    recipe = params["recipe"]
    mixer = render_notes(recipe)
    add_speech(mixer, recipe, params.get("voice", VOICE), work)
    raw = os.path.join(work, "music.f64")
    copies = 2 if mixer.loop else 1
    with open(raw, "wb") as f:
        for _ in range(copies):
            mixer.buffer.tofile(f)
    effects = []
    reverb = recipe.get("reverb", 30)
    if reverb:
        effects += ["reverb", str(reverb), "50", "70"]
    if mixer.loop:
        # The second copy already carries the reverb tail of the first: it loops seamlessly.
        effects += ["trim", f"{mixer.length}s", f"{mixer.length}s"]
    effects += ["gain", "-n", str(recipe.get("peak_db", -6))]
    if not mixer.loop:
        # The stop position is given in samples: sox's "-0" (the end) is miscounted after reverb.
        fade_in, fade_out = recipe.get("fade", [0.02, 1.5])
        effects += ["fade", "q", str(fade_in), f"{mixer.length}s", str(fade_out)]
    effects += ["rate", "-v", "48000"]
    scale = 0.5 / mixer.peak()
    mixed = os.path.join(work, "mixed48.wav")
    run(["sox", "-q", "-D", "-v", f"{scale:.6f}", "-t", "f64", "-r", str(RATE), "-c", "1", raw]
        + PACK_AUDIO + [mixed] + effects)
    out = os.path.join(work, "music48.wav") if is_opus(dest) else dest
    gain = loudness.correct_many([(mixed, out, params["loudness"]["category"])], work)[0]
    if out != dest:
        finish(out, dest, params)
    (lufs, peak), = loudness.measure_many([(dest, loudness.wav_seconds(mixed))])
    return loudness.record(lufs, peak, gain)
