"""The notation of music recipes: notes, chords and the form of a piece.

A voice's line in a part is a list of tokens "ELEMENT:BEATS" or "ELEMENT:BEATS@VELOCITY",
separated by spaces; "|" marks bars and is ignored. ELEMENT is a rest "r", a note "C4",
"F#4", "Bb3", notes played together "C4+E4+G4", or, in chord voices, a chord symbol
"C", "Am", "G7", "Fmaj7", "Dm7", "Csus4", "Bdim". BEATS may be a fraction "1/3".
"""

import re
from dataclasses import dataclass

NOTE_RE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
CHORD_RE = re.compile(r"^([A-G])([#b]?)(m7|maj7|m|7|6|sus2|sus4|add9|dim)?$")
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {
    None: (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
    "6": (0, 4, 7, 9), "sus2": (0, 2, 7), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14), "dim": (0, 3, 6),
}
MODES = ("notes", "block", "root", "arpeggio")


class ScoreError(ValueError):
    """A recipe that cannot be read; the message names the token."""


@dataclass
class Note:
    beat: float       # start, in beats from the start of the piece
    beats: float      # length held, in beats
    midi: int
    velocity: float


def frequency(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def _accidental(sign):
    return {"#": 1, "b": -1}.get(sign, 0)


def parse_note(text):
    m = NOTE_RE.match(text)
    if not m:
        raise ScoreError(f"'{text}' is not a note like C4, F#4 or Bb3")
    letter, sign, octave = m.groups()
    return 12 * (int(octave) + 1) + SEMITONES[letter] + _accidental(sign)


def parse_chord(text):
    """Root pitch class and intervals of a chord symbol."""
    m = CHORD_RE.match(text)
    if not m:
        raise ScoreError(f"'{text}' is not a chord like C, Am, G7 or Fmaj7")
    letter, sign, quality = m.groups()
    return (SEMITONES[letter] + _accidental(sign)) % 12, QUALITIES[quality]


def parse_beats(text):
    try:
        if "/" in text:
            a, b = text.split("/")
            value = float(a) / float(b)
        else:
            value = float(text)
    except (ValueError, ZeroDivisionError):
        raise ScoreError(f"'{text}' is not a number of beats") from None
    if value <= 0:
        raise ScoreError(f"'{text}': beats must be positive")
    return value


def tokens(line):
    """(element, beats, velocity or None) for each token of a line."""
    for token in line.replace("|", " ").split():
        element, sep, rest = token.partition(":")
        if not sep:
            raise ScoreError(f"'{token}' has no ':BEATS'")
        beats_text, _, vel_text = rest.partition("@")
        try:
            velocity = float(vel_text) if vel_text else None
        except ValueError:
            raise ScoreError(f"'{token}': velocity is not a number") from None
        yield element, parse_beats(beats_text), velocity


def chord_tones(root, intervals, octave, mode):
    base = 12 * (octave + 1) + root
    if mode == "root":
        return [base]
    if mode == "block":
        return [base + i for i in intervals]
    # Arpeggio ladder: root, fifth, octave, then the upper chord tones, then two octaves up.
    upper = [base + 12 + i for i in intervals[1:]]
    return [base, base + 7, base + 12] + upper + [base + 24]


def voice_notes(line, voice, start_beat, transpose):
    """The notes of one voice's line in a part, and the part's length in beats for this voice."""
    mode = voice.get("mode", "notes")
    default_vel = voice.get("velocity", 0.8)
    beat = start_beat
    notes = []
    for element, beats, velocity in tokens(line):
        vel = default_vel if velocity is None else velocity
        if element != "r":
            notes.extend(_element_notes(element, beats, vel, beat, voice, mode, transpose))
        beat += beats
    return notes, beat - start_beat


def _element_notes(element, beats, vel, beat, voice, mode, transpose):
    if mode == "notes":
        return [Note(beat, beats, parse_note(p) + transpose, vel) for p in element.split("+")]
    root, intervals = parse_chord(element)
    tones = chord_tones(root, intervals, voice.get("octave", 3), mode)
    if mode != "arpeggio":
        return [Note(beat, beats, t + transpose, vel) for t in tones]
    pattern = voice.get("pattern", [0, 1, 2, 3, 4, 3])
    step = voice.get("step", 0.5)
    notes = []
    t, k = 0.0, 0
    while t < beats - 1e-9:
        tone = tones[pattern[k % len(pattern)] % len(tones)]
        accent = 1.0 if k % len(pattern) == 0 else 0.8
        notes.append(Note(beat + t, min(step, beats - t), tone + transpose, vel * accent))
        t += step
        k += 1
    return notes


def form_entries(form):
    """("A", 0), ("A", 12) ... from form entries written "A" or "A^12"."""
    for entry in form:
        name, _, shift = str(entry).partition("^")
        try:
            yield name, int(shift) if shift else 0
        except ValueError:
            raise ScoreError(f"form entry '{entry}': transposition is not a whole number") from None


def check_voices(recipe):
    for name, voice in (recipe.get("voices") or {}).items():
        if voice.get("mode", "notes") not in MODES:
            raise ScoreError(f"voice '{name}': mode must be one of {', '.join(MODES)}")


def part_notes(recipe, part_name, transpose):
    """Notes of one part by voice name (beats from the part's start), and its length in beats."""
    voices = recipe.get("voices") or {}
    parts = recipe.get("parts") or {}
    if part_name not in parts:
        raise ScoreError(f"form names part '{part_name}', which the recipe does not have")
    by_voice = {}
    length = 0.0
    for voice_name, line in parts[part_name].items():
        if voice_name not in voices:
            raise ScoreError(f"part '{part_name}' uses voice '{voice_name}', which is not declared")
        try:
            notes, beats = voice_notes(line, voices[voice_name], 0.0, transpose)
        except ScoreError as e:
            raise ScoreError(f"part '{part_name}', voice '{voice_name}': {e}") from None
        by_voice[voice_name] = notes
        length = max(length, beats)
    return by_voice, length


def form(recipe):
    """The piece's parts in playing order as (part name, transposition)."""
    check_voices(recipe)
    return list(form_entries(recipe.get("form") or list(recipe.get("parts") or {})))
