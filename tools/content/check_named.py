"""Stories that the achievement rules name by position must be the stories the rules mean.

The app counts "both Red Riding Hoods" or "every Grimm tale" by fixed positions, so a
catalogue reordered by hand would quietly reward the wrong stories. Each named position must
carry, in its title, short comment or description, a word that says what it is.
"""

from .check_base import label
from .stories import CATEGORIES

# (category, positions, what the rule counts, word stems of which one must appear)
NAMED = [
    ("classic", [0], "Little Red Riding Hood", ["crvenkapic"]),
    ("personalized", [0], "a Red Riding Hood story", ["crvenkapic", "crvenoj kapici", "crvenu kapicu"]),
    ("youngest", [0], "the three little pigs", ["praščić"]),
    ("personalized", [1], "a three-little-pigs story", ["praščić"]),
    ("classic", [9], "Aladdin", ["aladin"]),
    ("personalized", [5], "an Aladdin story", ["aladin", "svjetiljk"]),
    ("original", [12], "the unbelievable event", ["nevjerojat"]),
    ("personalized", [7], "the unbelievable event", ["nevjerojat"]),
    ("personalized", [10, 11], "a Christmas story", ["božić", "badnj"]),
    ("classic", [0, 1, 3, 4, 5, 6, 16, 19, 23], "a Brothers Grimm tale", ["grimm"]),
    ("youngest", [0, 1, 3, 4], "a Brothers Grimm tale", ["grimm"]),
    ("classic", [7, 13, 14, 15, 21], "an Andersen tale", ["andersen"]),
]
TEXT_FIELDS = ("storyName", "shortComment", "description")


class NamedStoryChecks:
    def __init__(self, check):
        self.c = check

    def run(self):
        for cat, positions, what, stems in NAMED:
            stories = self.c.catalogue(f"stories/{cat}.json")
            if not isinstance(stories, list):
                continue   # reported by the story checks
            for position in positions:
                story = stories[position] if position < len(stories) else None
                if isinstance(story, dict):
                    self.story(cat, position, story, what, stems)
        self.new_stories()

    def story(self, cat, position, story, what, stems):
        text = " ".join(str(story.get(f, "")) for f in TEXT_FIELDS).lower()
        if not any(stem in text for stem in stems):
            self.c.problem(f"catalogue/stories/{cat}.json story {position}{label(story, 'storyName')}",
                           f"an achievement rule counts it as {what}, but its texts do not say so "
                           f"(none of: {', '.join(stems)})")

    def new_stories(self):
        """The main screen marks new stories; a catalogue without one never shows the mark."""
        for cat in CATEGORIES:
            stories = self.c.catalogue(f"stories/{cat}.json")
            if isinstance(stories, list) and any(isinstance(s, dict) and s.get("isNewStory") for s in stories):
                return
        self.c.problem("catalogue/stories", "no story has isNewStory set")
