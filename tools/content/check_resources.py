"""Resource paths named by layouts and by the code resolve in the pack."""

import json
import re
from pathlib import Path

from .pictures import FIXED

PICTURE_PATH = re.compile(r"^(?:Sprites|Share|Covers|Items|Books)/[\w./-]+$")
AUDIO_PATH = re.compile(r"^(?:Music|Effects|Stories|Words|Pers)/[\w./-]+$")
# A resource path written whole as a string literal in C++ ("Sprites/heart_full").
CODE_LITERAL = re.compile(r'"((?:Sprites|Share|Covers|Items|Books|Music|Effects|Stories|Words|Pers)/[\w/-]*\w)"')
CODE_FILES = ("*.cpp", "*.h")


class ResourceChecks:
    def __init__(self, check, code_dir=None):
        self.c = check
        self.code_dir = Path(code_dir) if code_dir else None

    def run(self):
        for path in FIXED:
            self.c.picture(path, "the screens", "fixed picture")
        self.layouts()
        if self.code_dir:
            self.code()

    def resolve(self, value, where):
        if PICTURE_PATH.match(value):
            self.c.picture(value, where, "picture")
        elif AUDIO_PATH.match(value):
            self.c.recording(value, where, "clip")

    def layouts(self):
        folder = self.c.pack / "layouts"
        files = sorted(folder.glob("*.json")) if folder.is_dir() else []
        if not files:
            self.c.problem("layouts", "no layout files in the pack")
        for path in files:
            where = f"layouts/{path.name}"
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except (OSError, UnicodeDecodeError, ValueError) as e:
                self.c.problem(where, f"unreadable: {e}")
                continue
            self.walk(data, where, "")

    def walk(self, value, where, at):
        if isinstance(value, dict):
            name = value.get("name")
            here = f"{at}/{name}" if isinstance(name, str) else at
            include = value.get("include")
            if isinstance(include, str) and not (self.c.pack / "layouts" / include).is_file():
                self.c.problem(f"{where} {here or '/'}", f"include '{include}' is not a layout file of the pack")
            for item in value.values():
                self.walk(item, where, here)
        elif isinstance(value, list):
            for item in value:
                self.walk(item, where, at)
        elif isinstance(value, str):
            self.resolve(value, f"{where} {at or '/'}")

    def code(self):
        for pattern in CODE_FILES:
            for path in sorted(self.code_dir.rglob(pattern)):
                try:
                    text = path.read_text(encoding="utf-8")
                except (OSError, UnicodeDecodeError):
                    continue
                for number, line in enumerate(text.splitlines(), 1):
                    code = line.split("//", 1)[0]   # paths in comments are examples, not uses
                    for m in CODE_LITERAL.finditer(code):
                        self.resolve(m.group(1), f"{path.relative_to(self.code_dir.parent)}:{number}")
