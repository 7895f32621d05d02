"""The pack's two codecs: Ogg Opus for all speech (stories, script segments, words) and the
music, 16-bit FLAC for the effects. Opus keeps every recording's exact length (the decoder
drops the pre-skip and trims the end at the last granule position), so segments and words
still splice sample for sample."""

import os

from .tools import run

# Mono speech: Opus's fullband hybrid mode, clear at a ninth of FLAC's size; the slow voice
# made the stories 45 MB at 32 kbit/s, so that the pack stays under 60 MB.
SPEECH_KBPS = 24
MUSIC_KBPS = 64


def opus(kbps, application="audio"):
    """The codec parameters of an Ogg Opus output (part of its job's key). Speech is encoded
    for the "voip" application: libopus then high-passes the input at about 60 Hz instead of
    at 3 Hz, whose slow tail ran on into a word's silent pad and left a step of up to 9
    sixteen-bit steps where it meets the next recording; with "voip" the pads decode silent."""
    params = {"codec": "opus", "kbps": kbps}
    if application != "audio":
        params["application"] = application
    return params


def speech_opus():
    return opus(SPEECH_KBPS, "voip")


def is_opus(dest):
    return str(dest).endswith(".opus")


def finish(wav, dest, params):
    """Encode a finished 48 kHz 16-bit WAV as the output `dest` asks for. Both encoders keep
    the exact length: the decoder drops the pre-skip and trims the end at the last granule."""
    codec = params.get("codec") or {}
    if not is_opus(dest) or codec.get("codec") != "opus":
        raise ValueError(f"{os.path.basename(dest)}: no Opus codec parameters")
    if codec.get("application"):
        # opus-tools' encoder cannot choose the application; ffmpeg's libopus can.
        run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", wav, "-c:a", "libopus", "-b:a", f"{codec['kbps']}k",
             "-application", codec["application"], "-compression_level", "10", "-f", "ogg", dest])
        return
    run(["opusenc", "--quiet", "--bitrate", str(codec["kbps"]), "--comp", "10", "--padding", "0", wav, dest])
