"""Running the external programs the build uses, with their failures as one-line messages."""

import shutil
import subprocess

REQUIRED = {
    "espeak-ng": "espeak-ng",
    "sox": "sox",
    "rsvg-convert": "librsvg2-bin",
    "opusenc": "opus-tools",
    "ffmpeg": "ffmpeg",
    "praat": "praat",
}


class ToolError(Exception):
    """An external program failed; the message is one line."""


def missing_programs():
    """Programs the build needs that are not installed, with their Debian packages."""
    return [f"{prog} (apt package {pkg})" for prog, pkg in REQUIRED.items() if shutil.which(prog) is None]


def first_line(data):
    text = data.decode("utf-8", "replace").strip() if data else ""
    return text.splitlines()[-1] if text else "no message"


def run(argv, stdin_data=None):
    """Run a program; raise ToolError with its last line of error output when it fails."""
    proc = subprocess.run(argv, input=stdin_data, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if proc.returncode != 0:
        raise ToolError(f"{argv[0]} failed ({proc.returncode}): {first_line(proc.stderr)}")
    return proc.stdout
