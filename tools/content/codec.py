"""The pack's two codecs: 16-bit FLAC for what must splice sample for sample (personalised
scripts, word recordings, effects), Ogg Opus for what plays on its own (stories, music)."""

import os

from .tools import run

SPEECH_KBPS = 32  # mono narration: indistinguishable from the FLAC at a sixth of its size
MUSIC_KBPS = 96


def opus(kbps):
    """The codec parameters of an Ogg Opus output (part of its job's key)."""
    return {"codec": "opus", "kbps": kbps}


def is_opus(dest):
    return str(dest).endswith(".opus")


def finish(wav, dest, params):
    """Encode a finished 48 kHz 16-bit WAV as the output `dest` asks for."""
    codec = params.get("codec") or {}
    if not is_opus(dest) or codec.get("codec") != "opus":
        raise ValueError(f"{os.path.basename(dest)}: no Opus codec parameters")
    # opusenc keeps the exact length: the decoder drops its pre-skip and the final padding.
    run(["opusenc", "--quiet", "--bitrate", str(codec["kbps"]), "--comp", "10", "--padding", "0", wav, dest])
