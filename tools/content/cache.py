"""The record of what the out dir holds, so that unchanged outputs are not made again."""

import json
import os
from pathlib import Path

MANIFEST = ".content-cache.json"
FORMAT_VERSION = 1


class Manifest:
    """Output path -> key of the inputs it was made from."""

    def __init__(self, out_dir):
        self.path = Path(out_dir) / MANIFEST
        self.previous = self._load()
        self.current = {}

    def _load(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            return {}
        if data.get("version") != FORMAT_VERSION:
            return {}
        return dict(data.get("outputs", {}))

    def is_fresh(self, out, key, out_dir):
        return self.previous.get(out) == key and (Path(out_dir) / out).exists()

    def record(self, out, key):
        self.current[out] = key

    def keep(self, out):
        """Keep the previous record of an output that failed this time, so a retry is not skipped wrongly."""
        if out in self.previous:
            self.current[out] = "stale"

    def stale_outputs(self):
        return sorted(set(self.previous) - set(self.current))

    def save(self):
        tmp = self.path.with_name(self.path.name + ".tmp")
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump({"version": FORMAT_VERSION, "outputs": dict(sorted(self.current.items()))}, f, indent=0)
            f.write("\n")
        os.replace(tmp, self.path)


def write_if_changed(path, data):
    """Write bytes atomically unless the file already holds them. True when written."""
    path = Path(path)
    try:
        if path.read_bytes() == data:
            return False
    except OSError:
        pass
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_name(f".{path.name}.{os.getpid()}.tmp")
    tmp.write_bytes(data)
    os.replace(tmp, path)
    return True


def remove_stale(out_dir, outputs):
    """Delete files this build made earlier and no longer makes, and directories left empty."""
    out_dir = Path(out_dir)
    for rel in outputs:
        path = out_dir / rel
        try:
            path.unlink()
        except FileNotFoundError:
            pass
        parent = path.parent
        while parent != out_dir and parent.is_dir() and not any(parent.iterdir()):
            parent.rmdir()
            parent = parent.parent
