"""The pack's two codecs: Ogg Opus for all speech (stories, script segments, words) and the
music, 16-bit FLAC for the effects. Opus keeps every recording's exact length (the decoder
drops the pre-skip and trims the end at the last granule position), so segments and words
still splice sample for sample."""

import os

from .tools import run

# Mono speech: Opus's fullband hybrid mode, clear at a ninth of FLAC's size; the slow voice
# made the stories 45 MB at 32 kbit/s, so that the pack stays under 60 MB.
SPEECH_KBPS = 24
MUSIC_KBPS = 48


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


def finish_many(items):
    """finish() for many [(wav, dest, params)]: the libopus ones in one ffmpeg call (its start
    costs more than encoding a word)."""
    by_codec = {}
    for wav, dest, params in items:
        codec = params.get("codec") or {}
        if codec.get("application") and is_opus(dest) and codec.get("codec") == "opus":
            by_codec.setdefault((codec["kbps"], codec["application"]), []).append((wav, dest))
        else:
            finish(wav, dest, params)
    for (kbps, application), files in by_codec.items():
        argv = ["ffmpeg", "-nostdin", "-v", "error", "-y"]
        for wav, _ in files:
            argv += ["-i", wav]
        for n, (_, dest) in enumerate(files):
            argv += ["-map", f"{n}:a"] + _libopus(kbps, application) + [dest]
        run(argv)


def _libopus(kbps, application):
    return ["-c:a", "libopus", "-b:a", f"{kbps}k", "-application", application, "-compression_level", "10",
            "-f", "ogg"]


def finish(wav, dest, params):
    """Encode a finished 48 kHz 16-bit WAV as the output `dest` asks for. Both encoders keep
    the exact length: the decoder drops the pre-skip and trims the end at the last granule."""
    codec = params.get("codec") or {}
    if not is_opus(dest) or codec.get("codec") != "opus":
        raise ValueError(f"{os.path.basename(dest)}: no Opus codec parameters")
    if codec.get("application"):
        # opus-tools' encoder cannot choose the application; ffmpeg's libopus can.
        run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", wav] + _libopus(codec["kbps"], codec["application"]) + [dest])
        return
    run(["opusenc", "--quiet", "--bitrate", str(codec["kbps"]), "--comp", "10", "--padding", "0", wav, dest])
