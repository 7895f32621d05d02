"""Outputs of the build as jobs, each keyed by a hash of everything that goes into it."""

import hashlib
import json
from dataclasses import dataclass, field

# Raise a kind's version when its output changes for a reason its parameters do not show.
KIND_VERSIONS = {"speech": 1, "silence": 1, "music": 1, "picture": 1}


@dataclass
class Job:
    kind: str           # which executor makes the output
    out: str            # path inside the pack, e.g. "audio/Stories/classic_00.flac"
    params: dict        # everything the executor needs; plain JSON values only
    source: str         # the source file it comes from, for messages
    cost: float = 1.0   # rough relative duration, so the long jobs start first
    key: str = field(init=False, default="")

    def __post_init__(self):
        blob = json.dumps({"kind": self.kind, "version": KIND_VERSIONS[self.kind], "params": self.params},
                          sort_keys=True, ensure_ascii=False)
        self.key = hashlib.sha256(blob.encode("utf-8")).hexdigest()


def content_key(data):
    """Key of a file the build writes directly (catalogue JSON, copied layouts)."""
    return hashlib.sha256(data).hexdigest()
