"""Story catalogues and personalised scripts."""

from .check_base import is_int, label, text_ok
from .slot_table import CHANGEABLE, SLOTS
from .stories import CATEGORIES

# Smallest size of each category; personalised is exact (index k names a fixed story).
MIN_STORIES = {"classic": 24, "world": 3, "original": 13, "youngest": 5, "bible": 3, "greek": 3}
PERSONALIZED = 16
# Positions that the achievement rules name (the largest one per category is what matters).
RULE_POSITIONS = {"classic": [0, 1, 3, 4, 5, 6, 7, 9, 13, 14, 15, 16, 18, 19, 21, 23],
                  "youngest": [0, 1, 3, 4], "original": [12],
                  "personalized": [0, 1, 5, 7, 10, 11, 12, 13]}
HIDDEN_REWARD = ("classic", 18)
REAL_MIN_SPEECH_SECONDS = 60
SLOT_CLIP = "Pers/slot"
FEMALE, MALE = 1, 0


def story_where(cat, story, position):
    return f"catalogue/stories/{cat}.json story {position}{label(story, 'storyName')}"


class StoryChecks:
    def __init__(self, check, min_seconds):
        self.c = check
        self.min_seconds = min_seconds   # a listen counts only when the story is longer than this
        self.books = check.catalogue("books.json") or []

    def run(self):
        for cat, track_type in CATEGORIES.items():
            stories = self.c.catalogue(f"stories/{cat}.json")
            if not isinstance(stories, list):
                if stories is not None:
                    self.c.problem(f"catalogue/stories/{cat}.json", "must be an array of stories")
                continue
            self.category(cat, track_type, stories)
        self.scripts()

    def category(self, cat, track_type, stories):
        where = f"catalogue/stories/{cat}.json"
        if cat == "personalized" and len(stories) != PERSONALIZED:
            self.c.problem(where, f"has {len(stories)} stories, must have exactly {PERSONALIZED}")
        elif len(stories) < MIN_STORIES.get(cat, 0):
            self.c.problem(where, f"has {len(stories)} stories, needs at least {MIN_STORIES[cat]}")
        for position in RULE_POSITIONS.get(cat, []):
            if position >= len(stories):
                self.c.problem(where, f"story {position} is missing; an achievement rule names it")
        for position, story in enumerate(stories):
            if not isinstance(story, dict):
                self.c.problem(where, f"story {position} is not an object")
                continue
            self.story(cat, track_type, story, position)
        self.order_ids(cat, stories)
        if cat == HIDDEN_REWARD[0] and len(stories) > HIDDEN_REWARD[1]:
            story = stories[HIDDEN_REWARD[1]]
            if isinstance(story, dict) and story.get("isStoryHidden") is not True:
                self.c.problem(story_where(cat, story, HIDDEN_REWARD[1]),
                               "is the hidden reward story and must have isStoryHidden true")
        if cat == "personalized":
            self.genders(stories)

    def story(self, cat, track_type, story, position):
        where = story_where(cat, story, position)
        if story.get("id") != position:
            self.c.problem(where, f"id is {story.get('id')!r}, must equal its position {position}")
        if story.get("storyType") != track_type:
            self.c.problem(where, f"storyType is {story.get('storyType')!r}, must be {track_type} for {cat}")
        for field in ("storyName", "shortComment", "description", "analyticsName"):
            if not text_ok(story.get(field)):
                self.c.problem(where, f"{field} is empty")
        self.c.picture(story.get("storyImage"), where, "storyImage")
        if story.get("forwardToBookStore"):
            index = story.get("bookStoreForwardingIndex")
            if not is_int(index) or not 0 <= index < len(self.books):
                self.c.problem(where, f"bookStoreForwardingIndex {index!r} is not a book")
        if story.get("isAgeAppropriate") and not (is_int(story.get("ageMinForListening"))
                                                  and 1 <= story["ageMinForListening"] <= 12):
            self.c.problem(where, "isAgeAppropriate needs ageMinForListening between 1 and 12")
        if cat == "personalized":
            self.personalized_story(story, position, where)
        else:
            self.normal_story(story, where)

    def normal_story(self, story, where):
        if story.get("isStoryPersonalized"):
            self.c.problem(where, "isStoryPersonalized must be false outside the personalised category")
        seconds = self.c.recording(story.get("audioClip"), where, "audioClip")
        if seconds is None:
            return
        if seconds <= self.min_seconds:
            self.c.problem(where, f"lasts {seconds:.1f} s, must be longer than antiCheatingTimerSeconds "
                                  f"({self.min_seconds} s) or no listen could ever count")
        if self.c.real and seconds < REAL_MIN_SPEECH_SECONDS:
            self.c.problem(where, f"lasts {seconds:.1f} s, a story needs at least {REAL_MIN_SPEECH_SECONDS} s")

    def personalized_story(self, story, position, where):
        if story.get("isStoryPersonalized") is not True:
            self.c.problem(where, "isStoryPersonalized must be true")
        if story.get("personalizedStoryIndex") != position:
            self.c.problem(where, f"personalizedStoryIndex is {story.get('personalizedStoryIndex')!r}, "
                                  f"must equal its id {position}")
        if story.get("audioClip") is not None:
            self.c.problem(where, "audioClip must be null: the story is assembled at run time")
        if "placeholder" not in str(story.get("storyName", "")):
            self.c.problem(where, "storyName must carry \"placeholder\" where the child's name goes")
        if story.get("personalizedGenderType") not in (FEMALE, MALE):
            self.c.problem(where, "personalizedGenderType must be 0 (boys) or 1 (girls)")
        if position in CHANGEABLE and story.get("isRandomizedPersStory") is not True:
            self.c.problem(where, "has changeable passages and must have isRandomizedPersStory true")

    def order_ids(self, cat, stories):
        where = f"catalogue/stories/{cat}.json"
        seen = {}
        for position, story in enumerate(stories):
            order = story.get("orderId") if isinstance(story, dict) else None
            if not is_int(order) or not 0 <= order < len(stories):
                self.c.problem(story_where(cat, story, position),
                               f"orderId {order!r} is outside 0..{len(stories) - 1}")
            elif order in seen:
                self.c.problem(story_where(cat, story, position),
                               f"orderId {order} is also the orderId of story {seen[order]}")
            else:
                seen[order] = position
        missing = sorted(set(range(len(stories))) - set(seen))
        if missing:
            self.c.problem(where, f"orderIds must form 0..{len(stories) - 1}; missing {missing}")

    def genders(self, stories):
        where = "catalogue/stories/personalized.json"
        records = [s for s in stories if isinstance(s, dict)]
        girls = sum(1 for s in records if s.get("personalizedGenderType") == FEMALE)
        boys = sum(1 for s in records if s.get("personalizedGenderType") == MALE)
        if girls != boys:
            self.c.problem(where, f"{girls} girls' and {boys} boys' variants; they must be balanced")
        by_order = {s.get("orderId"): (i, s) for i, s in enumerate(records)}
        for order, gender, who in ((0, FEMALE, "a girls'"), (1, MALE, "a boys'")):
            position, story = by_order.get(order, (None, None))
            if story is not None and story.get("personalizedGenderType") != gender:
                self.c.problem(story_where("personalized", story, position),
                               f"stands at order position {order}, which must hold {who} variant")

    def scripts(self):
        stories = self.c.catalogue("stories/personalized.json")
        stories = stories if isinstance(stories, list) else []
        self.c.recording(SLOT_CLIP, "catalogue/personalized", "word slot placeholder")
        self.slot_file()
        for k, slots in SLOTS.items():
            rel = f"personalized/{k:02d}.json"
            script = self.c.catalogue(rel)
            if script is None:
                continue
            story = stories[k] if k < len(stories) and isinstance(stories[k], dict) else {}
            ScriptCheck(self.c, f"catalogue/{rel}", script, slots, story, self.min_seconds).run()


    def slot_file(self):
        """The pack's copy of the word-slot table, when it has one, must be the app's table."""
        rel = "personalized/slots.json"
        if not (self.c.pack / "catalogue" / rel).exists():
            return
        data = self.c.catalogue(rel)
        rows = data.get("slots") if isinstance(data, dict) else None
        if not isinstance(rows, list):
            self.c.problem(f"catalogue/{rel}", "must be an object with a slots array")
            return
        found = {}
        for row in rows:
            if isinstance(row, dict) and is_int(row.get("story")):
                words = row.get("words") or []
                found[row["story"]] = {w[0]: w[1] for w in words if isinstance(w, list) and len(w) == 2}
        for k, slots in SLOTS.items():
            if found.get(k) != slots:
                self.c.problem(f"catalogue/{rel} story {k}", "differs from the word slots the app fills")


class ScriptCheck:
    def __init__(self, check, where, script, slots, story, min_seconds):
        self.c, self.where, self.script, self.slots = check, where, script, slots
        self.story, self.min_seconds = story, min_seconds

    def run(self):
        clips = self.script.get("audioClips") if isinstance(self.script, dict) else None
        if not isinstance(clips, list):
            self.c.problem(self.where, "must be an object with an audioClips array")
            return
        needed = max(self.slots) + 1
        if len(clips) < needed:
            self.c.problem(self.where, f"has {len(clips)} positions, needs at least {needed} for its word slots")
        if self.story and self.script.get("genderType") != self.story.get("personalizedGenderType"):
            self.c.problem(self.where, f"genderType {self.script.get('genderType')!r} differs from the "
                                       f"story's personalizedGenderType {self.story.get('personalizedGenderType')!r}")
        words = {s.get("position"): s.get("word") for s in self.script.get("slots") or [] if isinstance(s, dict)}
        narration = 0.0
        for position, clip in enumerate(clips):
            narration += self.position(position, clip, words)
        self.changeable(len(clips))
        if clips and narration <= self.min_seconds:
            self.c.problem(self.where, f"narration lasts {narration:.1f} s, must be longer than "
                                       f"antiCheatingTimerSeconds ({self.min_seconds} s)")

    def position(self, position, clip, words):
        """Checks one position; returns the seconds of narration it holds."""
        what = f"position {position}"
        expected = self.slots.get(position)
        if expected is not None:
            if clip != SLOT_CLIP:
                self.c.problem(self.where, f"{what} must be the word slot {expected} (holds {clip!r})")
            elif words and words.get(position) != expected:
                self.c.problem(self.where, f"{what} is written for {words.get(position)!r}, the app puts "
                                           f"{expected} there")
            return 0.0
        if clip == SLOT_CLIP:
            self.c.problem(self.where, f"{what} is a word slot, but the app fills no word there")
            return 0.0
        return self.c.recording(clip, self.where, what) or 0.0

    def changeable(self, length):
        parts = self.script.get("randomClips") or []
        randomized = bool(self.story.get("isRandomizedPersStory"))
        if randomized and not parts:
            self.c.problem(self.where, "isRandomizedPersStory is set but the script has no changeable passages")
        if parts and not randomized:
            self.c.problem(self.where, "has changeable passages but the story's isRandomizedPersStory is false")
        for part in parts:
            part_id = part.get("Id") if isinstance(part, dict) else None
            what = f"changeable passage Id {part_id!r}"
            if not is_int(part_id) or not 0 <= part_id < length:
                self.c.problem(self.where, f"{what} is not a position of the script (0..{length - 1})")
                continue
            if part_id in self.slots:
                self.c.problem(self.where, f"{what} would overwrite the word slot {self.slots[part_id]}")
            alternatives = part.get("randomAudioClips") or []
            if not 2 <= len(alternatives) <= 3:
                self.c.problem(self.where, f"{what} has {len(alternatives)} alternatives, needs two or three")
            for j, clip in enumerate(alternatives):
                self.c.recording(clip, self.where, f"{what} alternative {j}")
