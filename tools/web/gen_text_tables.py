#!/usr/bin/env python3
"""Writes the two tables the builds without ICU use for Croatian text: the accented Latin
letters of the collation table and the lower-case mapping of the name search.

    python3 tools/web/gen_text_tables.py     # rewrites src/audio/*.inc and src/common/*.inc

The native tests compare both with ICU, so a table written by another Unicode version shows.
"""
import pathlib
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parents[2]
CROATIAN = set("čćšžČĆŠŽ")
ACCENTS = [0x0301, 0x0300, 0x0306, 0x0302, 0x030C, 0x030A, 0x0308, 0x030B, 0x0303, 0x0307,
           0x0327, 0x0328, 0x0304, 0x030F, 0x0311, 0x031B, 0x0326]


def accented_rows():
    for cp in range(0xC0, 0x180):
        ch = chr(cp)
        parts = unicodedata.decomposition(ch).split()
        if ch in CROATIAN or len(parts) != 2 or parts[0].startswith("<"):
            continue
        base, accent = (int(p, 16) for p in parts)
        if base < 0x80 and chr(base).isalpha() and accent in ACCENTS:
            yield f"    {{0x{cp:04X}, U'{chr(base)}', 0x{accent:04X}}},  // {ch}"


def lower_runs():
    """Runs of (first, last, stride, delta) over the BMP's one-to-one lower-case mappings."""
    pairs = []
    for cp in range(0x10000):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        low = chr(cp).lower()
        if len(low) == 1 and ord(low) != cp:
            pairs.append((cp, ord(low) - cp))
    runs = []
    for cp, delta in pairs:
        if runs:
            first, last, stride, d = runs[-1]
            step = cp - last
            if d == delta and step in (1, 2) and (stride == step or first == last):
                runs[-1] = (first, cp, step, d)
                continue
        runs.append((cp, cp, 1, delta))
    return runs


def write(path, header, rows):
    text = "// Written by tools/web/gen_text_tables.py from Unicode " + unicodedata.unidata_version + \
        "; do not edit.\n" + header + "\n".join(rows) + "\n};\n"
    (ROOT / path).write_text(text, encoding="utf-8")


def main():
    write("src/audio/CroatianOrderAccented.inc", "constexpr Accented kAccented[] = {\n", accented_rows())
    write("src/common/LowerCaseRuns.inc", "constexpr LowerRun kLowerRuns[] = {\n",
          (f"    {{0x{a:04X}, 0x{b:04X}, {s}, {d}}}," for a, b, s, d in lower_runs()))


if __name__ == "__main__":
    main()
