#!/usr/bin/python3
"""The words against the narration around them: word_levels.py PACK_DIR STORY [--new-child]

One line per slot of personalised story STORY of a built pack with the words of the pack's
initial child (or of a new child, --new-child): the word, how loud it is heard, how loud the
narration within 3 s around it is, and the difference in LU; then the median and range.
"""

import argparse
import json
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content.word_levels import NEW_CHILD, profile_table  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(description="Words against their surroundings in one personalised story.")
    parser.add_argument("pack")
    parser.add_argument("story", type=int)
    parser.add_argument("--new-child", action="store_true", help="a new child's words instead of the initial child's")
    args = parser.parse_args(argv)
    if args.new_child:
        profile = NEW_CHILD
    else:
        with open(Path(args.pack) / "catalogue" / "profiles.json", encoding="utf-8") as f:
            profile = json.load(f)[0]
    rows = profile_table(args.pack, args.story, profile)
    print(f"{'pos':>4} {'slot':<8}{'word':<24}{'word LUFS':>10}{'around':>9}{'diff LU':>9}")
    for p, code, word, heard, around, diff in rows:
        print(f"{p:>4} {code:<8}{word:<24}{heard:>10.2f}{around:>9.2f}{diff:>+9.2f}")
    if rows:
        diffs = [r[5] for r in rows]
        print(f"{len(rows)} slots: median {statistics.median(diffs):+.2f} LU, "
              f"{min(diffs):+.2f} .. {max(diffs):+.2f}")
    return 0 if rows else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
