#!/usr/bin/env python3
"""Writes docs/README.md: every screenshot of docs/<screen>/<what>_<size>.png, a table per
screen with a row per picture and a column per size, and the retake scripts beside them.

usage: tools/docs_gallery.py [DOCS_DIR]
"""
import os
import sys

SIZES = [("phone", "phone (1080×1920)"), ("phone_small", "small phone (720×1280)"),
         ("tablet", "portrait tablet"), ("tablet_small", "small tablet (800×1280)"),
         ("tablet_landscape", "landscape tablet (2048×1536)"), ("desktop", "desktop window")]
TITLES = {"main": "Main screen", "player": "Player", "settings": "Settings", "profile_form": "Profile form",
          "book_store": "Book store", "recordings": "Own recordings", "gate": "Adult gate"}


def split(name):
    stem = name[:-4]
    for size, _ in sorted(SIZES, key=lambda s: -len(s[0])):
        if stem.endswith("_" + size):
            return stem[: -len(size) - 1], size
    return stem, ""


def screen_table(docs, screen):
    pictures, scripts = {}, []
    for name in sorted(os.listdir(os.path.join(docs, screen))):
        if name.endswith(".png"):
            what, size = split(name)
            pictures.setdefault(what, {})[size] = name
        else:
            scripts.append(name)
    used = [s for s in SIZES if any(s[0] in p for p in pictures.values())]
    lines = [f"## {TITLES.get(screen, screen)}", ""]
    if scripts:
        lines += ["Retaken by " + ", ".join(f"[`{s}`]({screen}/{s})" for s in scripts) + ".", ""]
    lines.append("| | " + " | ".join(label for _, label in used) + " |")
    lines.append("|---" * (len(used) + 1) + "|")
    for what, sizes in pictures.items():
        cells = [f"[![{what} {s}]({screen}/{sizes[s]})]({screen}/{sizes[s]})" if s in sizes else ""
                 for s, _ in used]
        lines.append(f"| {what.replace('_', ' ')} | " + " | ".join(cells) + " |")
    return lines + [""]


def main():
    docs = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "docs")
    screens = sorted(d for d in os.listdir(docs) if os.path.isdir(os.path.join(docs, d)))
    order = [s for s in TITLES if s in screens] + [s for s in screens if s not in TITLES]
    out = ["# Screenshots", "",
           "Every screen as it looks at each size, one folder a screen, named `<what>_<size>.png`.",
           "Most come from the screenshot tests (`BAJKOLIN_SCREENSHOT_DIR=docs build/tests/test_NAME",
           "--gtest_filter='*Screenshots*'`), from `tools/layout_shots.sh` (every screen at the wide",
           "sizes) or from the driver scripts beside them. This page is written by",
           "`tools/docs_gallery.py`.", ""]
    for screen in order:
        out += screen_table(docs, screen)
    with open(os.path.join(docs, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
