#!/usr/bin/python3
"""Build the content pack: build_content.py SRC_DIR OUT_DIR [--cache DIR] [-j N] [-q]

SRC_DIR is a source tree (content/ or tests/pack_src/), OUT_DIR the pack. Only outputs whose
inputs changed are made again; finished files are kept in the cache directory (default
OUT_DIR/.cache), which several packs may share. Exit status 1 when a source is bad or an
output failed.
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content.build import main  # noqa: E402


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Build the Bajkolin content pack.")
    parser.add_argument("src", help="source tree (content/ or tests/pack_src/)")
    parser.add_argument("out", help="pack directory to build into")
    parser.add_argument("--cache", default=None, help="store of finished files, shared between packs")
    parser.add_argument("-j", "--jobs", type=int, default=None, help="parallel workers (default: all cores)")
    parser.add_argument("-q", "--quiet", action="store_true", help="print only warnings and errors")
    return parser.parse_args(argv)


if __name__ == "__main__":
    args = parse_args(sys.argv[1:])
    sys.exit(main(args.src, args.out, args.cache, args.jobs, args.quiet))
