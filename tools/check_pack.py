#!/usr/bin/python3
"""The content check: check_pack.py PACK_DIR [--real] [--code SRC_DIR]

Verifies on a built pack every rule the app relies on without checking it at run time
(catalogue ids and order, the stories the achievement rules name, personalised variants
and scripts, word catalogues and how loud each word is against the narration around its
slots, achievements, books, clips and their format and length, initial profiles, settings) and that every
resource path named by the layouts (and, with --code, by string literals of the code)
resolves. --real adds the rules only the real pack must meet (length of stories and
lullabies, the listening minimum). Prints one line per problem, naming the file and the
story, script position or entry; exit status 1 when there is any.
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content.check_base import PackCheck  # noqa: E402
from content.check_named import NamedStoryChecks  # noqa: E402
from content.check_other import OtherChecks  # noqa: E402
from content.check_resources import ResourceChecks  # noqa: E402
from content.check_stories import StoryChecks  # noqa: E402
from content.check_word_levels import WordLevelChecks  # noqa: E402
from content.check_words import WordChecks  # noqa: E402


def check_pack(pack, real=False, code=None):
    """The list of problems of a pack (empty when it is sound)."""
    check = PackCheck(pack, real)
    if not Path(pack).is_dir():
        return [f"{pack}: not a directory"]
    config = check.catalogue("config.json")
    minimum = config.get("antiCheatingTimerSeconds", 0) if isinstance(config, dict) else 0
    minimum = minimum if isinstance(minimum, (int, float)) else 0
    StoryChecks(check, minimum).run()
    NamedStoryChecks(check).run()
    WordChecks(check).run()
    WordLevelChecks(check).run()
    OtherChecks(check).run()
    ResourceChecks(check, code).run()
    return check.problems


def main(argv):
    parser = argparse.ArgumentParser(description="Check a built Bajkolin content pack.")
    parser.add_argument("pack")
    parser.add_argument("--real", action="store_true", help="also the rules of the real pack")
    parser.add_argument("--code", help="source folder whose resource literals must resolve")
    args = parser.parse_args(argv)
    problems = check_pack(args.pack, args.real, args.code)
    for line in problems:
        print(line)
    print(f"content check of {args.pack}: {len(problems)} problem(s)", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
