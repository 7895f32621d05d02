"""Reading just enough of FLAC, Ogg Opus and PNG headers to check format and length, without decoding."""

import struct

OPUS_RATE = 48000


def audio_info(path):
    """(sample rate, channels, bits per sample, seconds) from a FLAC's STREAMINFO, or None."""
    try:
        with open(path, "rb") as f:
            head = f.read(42)
    except OSError:
        return None
    if len(head) < 42 or head[:4] != b"fLaC" or head[4] & 0x7F != 0:
        return None
    bits64 = int.from_bytes(head[18:26], "big")
    rate = bits64 >> 44
    channels = ((bits64 >> 41) & 0x7) + 1
    bits = ((bits64 >> 36) & 0x1F) + 1
    samples = bits64 & 0xFFFFFFFFF
    if rate == 0:
        return None
    return rate, channels, bits, samples / rate


def opus_info(path):
    """(input sample rate, channels, None, seconds) of an Ogg Opus file, or None.

    The length is that of the decoded stream: the last page's granule position less the
    encoder's pre-skip, at the 48 kHz Opus always decodes at.
    """
    try:
        with open(path, "rb") as f:
            head = f.read(28 + 255 + 19)
            f.seek(0, 2)
            size = f.tell()
            f.seek(max(0, size - 65536))
            tail = f.read()
    except OSError:
        return None
    if len(head) < 47 or head[:4] != b"OggS":
        return None
    body = 27 + head[26]
    if head[body:body + 8] != b"OpusHead":
        return None
    channels = head[body + 9]
    pre_skip, rate = struct.unpack("<HI", head[body + 10:body + 16])
    last = tail.rfind(b"OggS")
    if last < 0 or len(tail) < last + 14 or channels == 0:
        return None
    granule = struct.unpack("<q", tail[last + 6:last + 14])[0]
    return rate, channels, None, max(0, granule - pre_skip) / OPUS_RATE


def recording_file(audio_dir, path):
    """The file of a pack recording: Ogg Opus (audio/PATH.opus) or FLAC (audio/PATH.flac)."""
    opus = audio_dir / f"{path}.opus"
    return opus if opus.exists() else audio_dir / f"{path}.flac"


def recording_info(file):
    """audio_info or opus_info by the file's extension."""
    return opus_info(file) if str(file).endswith(".opus") else audio_info(file)


def png_size(path):
    """(width, height) of a PNG, or None when the file is missing or not a PNG."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    width, height = struct.unpack(">II", head[16:24])
    return (width, height) if width and height else None
