"""Reading just enough of FLAC and PNG headers to check format and length, without decoding."""

import struct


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
