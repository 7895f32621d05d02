"""Pictures: SVG sources (drawn, or generated from a template) rendered to PNG by rsvg-convert."""

import os
import re

from .covers import generated_svg
from .jobs import Job
from .tools import run

# Pictures the screens load by fixed path.
FIXED = [f"Sprites/{name}" for name in (
    "heart_full", "heart_empty", "play", "pause", "replay", "option_on", "option_off", "lullaby_on",
    "lullaby_off", "repeat_on", "repeat_off", "arrow_up_white", "arrow_up_dark", "arrow_down_white",
    "arrow_down_dark", "star_empty", "star_full", "oval_on", "oval_off", "rectangle_full_without_shadows",
    "rectangle_only_borders", "elf", "elf_effects", "wizard", "wizard_effects", "edit")] + ["Share/Share_picture_Bajkolin"]

PICTURE_PATH = re.compile(r"^(Sprites|Covers|Items|Books|Share)/[^\s]+$")


def picture_job(path, svg, where):
    return Job("picture", f"pictures/{path}.png", {"svg": svg}, where, cost=0.3)


def build_pictures(tree, refs, report):
    """Jobs for every drawn SVG and for every referenced picture nobody drew."""
    jobs, drawn = [], set()
    for rel in tree.files("pictures", "**/*.svg"):
        path = rel[len("pictures/"):-len(".svg")]
        try:
            with open(tree.path(rel), encoding="utf-8") as f:
                svg = f.read()
        except (OSError, UnicodeDecodeError) as e:
            report.error(tree.where(rel), f"cannot read: {e}")
            continue
        jobs.append(picture_job(path, svg, tree.where(rel)))
        drawn.add(path)
    for path in FIXED:
        refs.add(path, "the screens")
    for path, ref in sorted(refs.refs.items()):
        if path in drawn:
            continue
        svg = generated_svg(path, ref["title"], ref["category"], ref["index"])
        if svg is None:
            report.warning(ref["where"], f"picture '{path}' has no source {tree.where(f'pictures/{path}.svg')}")
            continue
        jobs.append(picture_job(path, svg, f"{ref['where']} (generated)"))
    return jobs


def scan_layout_pictures(value, where, refs):
    """Picture paths named anywhere in a layout file."""
    if isinstance(value, dict):
        for item in value.values():
            scan_layout_pictures(item, where, refs)
    elif isinstance(value, list):
        for item in value:
            scan_layout_pictures(item, where, refs)
    elif isinstance(value, str) and PICTURE_PATH.match(value):
        refs.add(value, where)


def make_picture(params, dest, work):
    """Executor of "picture" jobs."""
    svg = os.path.join(work, "picture.svg")
    with open(svg, "w", encoding="utf-8") as f:
        f.write(params["svg"])
    run(["rsvg-convert", "-f", "png", "-o", dest, svg])
