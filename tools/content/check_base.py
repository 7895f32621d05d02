"""What the content check shares: the pack, the list of problems, and the file probes."""

import json
from pathlib import Path

from .media import png_size, recording_file, recording_info

PACK_RATE = 48000


class PackCheck:
    """Reads a built pack and collects one line per broken rule, naming the file and entry."""

    def __init__(self, pack, real=False):
        self.pack = Path(pack)
        self.real = real          # the real pack: also the length rules that only it must meet
        self.problems = []
        self._audio = {}
        self._json = {}

    def problem(self, where, message):
        self.problems.append(f"{where}: {message}")

    def catalogue(self, rel):
        """Parsed catalogue/<rel>, or None (reported once) when missing or malformed."""
        if rel not in self._json:
            self._json[rel] = self._read_json(self.pack / "catalogue" / rel, f"catalogue/{rel}")
        return self._json[rel]

    def _read_json(self, path, where):
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except FileNotFoundError:
            self.problem(where, "missing")
        except (OSError, UnicodeDecodeError, ValueError) as e:
            self.problem(where, f"unreadable: {e}")
        return None

    def numbered(self, where, items, noun, title_field, check_id=True):
        """(position, entry name, item) for each object of a catalogue list; entries that are
        not objects are reported and skipped, ids that differ from their position reported."""
        for i, item in enumerate(items):
            entry = f"{where} {noun} {i}{label(item, title_field)}"
            if not isinstance(item, dict):
                self.problem(entry, "is not an object")
                continue
            if check_id and item.get("id") != i:
                self.problem(entry, f"id is {item.get('id')!r}, must equal its position {i}")
            yield i, entry, item

    def picture(self, path, where, what):
        """Whether the picture resource path resolves to a PNG of the pack; reports when not."""
        if not isinstance(path, str) or not path:
            self.problem(where, f"{what}: no picture path")
            return False
        size = png_size(self.pack / "pictures" / f"{path}.png")
        if size is None:
            self.problem(where, f"{what}: picture '{path}' does not resolve (no pictures/{path}.png)")
            return False
        return True

    def recording(self, path, where, what):
        """Length in seconds of a recording that resolves and is mono 48 kHz (Ogg Opus, or
        16-bit FLAC), else None. Both splice sample-exactly: an Opus file's length is its
        last granule position less the pre-skip."""
        if not isinstance(path, str) or not path:
            self.problem(where, f"{what}: no recording path")
            return None
        if path not in self._audio:
            file = recording_file(self.pack / "audio", path)
            self._audio[path] = (file.suffix, recording_info(file))
        suffix, info = self._audio[path]
        if info is None:
            self.problem(where, f"{what}: recording '{path}' does not resolve (no audio/{path}.opus or .flac)")
            return None
        rate, channels, bits, seconds = info
        if (rate, channels, bits or 16) != (PACK_RATE, 1, 16):
            self.problem(where, f"{what}: recording '{path}' is {channels} channel(s), {rate} Hz"
                                + (f", {bits}-bit" if bits else "") + "; must be mono 48000 Hz" +
                                (" 16-bit" if bits else ""))
            return None
        if seconds <= 0:
            self.problem(where, f"{what}: recording '{path}' is empty")
            return None
        return seconds


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def text_ok(value):
    return isinstance(value, str) and value.strip() != ""


def label(entry, *fields):
    """A short name of an entry for messages: its first text field that is set."""
    if isinstance(entry, dict):
        for field in fields:
            if text_ok(entry.get(field)):
                return f" ({entry[field]})"
    return ""
