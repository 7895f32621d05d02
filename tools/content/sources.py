"""Reading the source tree: JSON and text files with clear messages naming the file."""

import json
import os
from pathlib import Path

# A source tree may take whole subtrees or root files from another tree (the test pack reuses
# the real word lists, pictures and layouts); pack.json at its root says which.
PACK_FILE = "pack.json"


def display(path):
    """A path as short as possible for messages: relative to the working directory when inside it."""
    path = Path(path)
    try:
        rel = os.path.relpath(path)
    except ValueError:
        return str(path)
    return str(path) if rel.startswith("..") else rel


class SourceTree:
    """The content sources below one root, with borrowed subtrees resolved."""

    def __init__(self, root, report):
        self.root = Path(root).resolve()
        self.report = report
        self.borrowed = {}
        self._read_pack_file()

    def _read_pack_file(self):
        path = self.root / PACK_FILE
        if not path.exists():
            return
        data = self.json(PACK_FILE)
        if not isinstance(data, dict):
            return
        for subtree, target in (data.get("borrow") or {}).items():
            resolved = (self.root / target).resolve()
            if not resolved.exists():
                self.report.warning(display(path), f"borrowed '{subtree}' ({display(resolved)}) does not exist")
            self.borrowed[subtree] = resolved

    def path(self, rel):
        """The file for a relative source path, looking into borrowed subtrees."""
        first, _, rest = rel.partition("/")
        if first in self.borrowed:
            return self.borrowed[first] / rest if rest else self.borrowed[first]
        return self.root / rel

    def exists(self, rel):
        return self.path(rel).exists()

    def where(self, rel):
        return display(self.path(rel))

    def json(self, rel, missing_ok=False):
        """Parsed JSON of a source file, or None with a message when missing or malformed."""
        path = self.path(rel)
        if not path.exists():
            if not missing_ok:
                self.report.warning(display(path), "missing; skipped")
            return None
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except (OSError, UnicodeDecodeError) as e:
            self.report.error(display(path), f"cannot read: {e}")
            return None
        if text.startswith("\ufeff"):
            self.report.error(display(path), "starts with a byte-order mark; save as UTF-8 without BOM")
            text = text[1:]
        try:
            return json.loads(text)
        except json.JSONDecodeError as e:
            self.report.error(display(path), f"bad JSON at line {e.lineno} column {e.colno}: {e.msg}")
            return None

    def text(self, rel):
        """Contents of a text source, or None with a message."""
        path = self.path(rel)
        if not path.exists():
            self.report.warning(display(path), "missing; its recording is not built")
            return None
        try:
            with open(path, encoding="utf-8") as f:
                return f.read().lstrip("\ufeff")
        except (OSError, UnicodeDecodeError) as e:
            self.report.error(display(path), f"cannot read: {e}")
            return None

    def files(self, rel, pattern):
        """Files below a source directory matching a glob pattern, sorted, as relative paths."""
        base = self.path(rel)
        if not base.is_dir():
            return []
        return sorted(f"{rel}/{p.relative_to(base).as_posix()}" for p in base.glob(pattern) if p.is_file())
