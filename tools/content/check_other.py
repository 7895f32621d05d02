"""Achievements, books, the audio manager's clips, the initial profiles, settings and intro lines."""

from urllib.parse import urlsplit

from .check_base import is_int, text_ok
from .slot_table import SLOTS

# Achievement rules: the drop rules with their thresholds, and every other rule.
DROP_THRESHOLDS = {28: 1, 29: 10, 30: 15, 31: 20, 32: 30, 33: 40, 34: 50}
RULED = set(range(7, 27)) | set(DROP_THRESHOLDS) | {35, 36}
BOOKS = {0: (False, None), 1: (True, 1), 2: (True, 0)}   # id -> (personalised, gender)
BOOK_PRICES = ("numberOfPages", "price", "priceWithDiscount", "discount", "domesticDeliveryPrice",
               "internationalDeliveryPrice", "pointsNeededToForDiscount", "ifOrderMoreThanNumber",
               "ifOrderMoreThanDiscount")
REAL_ANTI_CHEATING = 30
REAL_LULLABY_SECONDS = (60, 180)
SETTINGS_LINKS = ("termsLink", "privacyLink", "giftPageLink", "downloadLink", "storeAddressTemplate")
SETTINGS_TEXTS = ("discountCode", "packageIdentifier")
# The test pack's addresses are placeholders on the domains reserved for examples; the real
# pack carries none of them.
EXAMPLE_DOMAINS = ("example.com", "example.org", "example.net")
PROFILE_FIELDS = ("genderType", "nameIndex", "hairIndex", "happyThoughtIndex", "sportIndex", "toyIndex",
                  "foodIndex", "momIndex", "dadIndex", "friendNameIndex", "secondFriendNameIndex",
                  "loveInterestIndex", "loveInterestHairIndex", "jobIndex", "eyeColorIndex")
SLOT_PEOPLE = {"C": "nameIndex", "Mom": "momIndex", "Dad": "dadIndex", "F1": "friendNameIndex",
               "F2": "secondFriendNameIndex", "L": "loveInterestIndex"}
SLOT_CASES = {"N": "nameNominativeAudioClip", "G": "nameGenitiveAudioClip", "D": "nameDativeAudioClip"}
PROFILE_CATALOGUES = {"hairIndex": "hair", "happyThoughtIndex": "thoughts", "sportIndex": "sports",
                      "toyIndex": "toys", "foodIndex": "foods", "loveInterestHairIndex": "hair",
                      "eyeColorIndex": "eyeColors", "jobIndex": "jobs"}


def example_domain(host):
    host = (host or "").lower()
    return any(host == d or host.endswith("." + d) for d in EXAMPLE_DOMAINS)


class OtherChecks:
    def __init__(self, check):
        self.c = check

    def run(self):
        self.achievements()
        self.books()
        self.config()
        self.profiles()
        self.settings()
        self.intro()

    def achievements(self):
        where = "catalogue/achievements.json"
        items = self.c.catalogue("achievements.json")
        if not isinstance(items, list):
            return
        seen = {}
        for i, entry, a in self.c.numbered(where, items, "entry", "itemName"):
            rule = a.get("achievemenEnum")
            if rule not in RULED:
                self.c.problem(entry, f"achievemenEnum {rule!r} has no rule: it could never be achieved, "
                                      "and the hidden reward needs every achievement")
            elif rule in seen:
                self.c.problem(entry, f"achievemenEnum {rule} is also the rule of entry {seen[rule]}")
            else:
                seen[rule] = i
            for field in ("description", "itemName"):
                if not text_ok(a.get(field)):
                    self.c.problem(entry, f"{field} is empty")
            self.c.picture(a.get("image"), entry, "image")
            self.drop_cost(a, rule, entry)
        for rule in sorted(RULED - set(seen)):
            self.c.problem(where, f"no achievement for the rule achievemenEnum {rule}")

    def drop_cost(self, a, rule, entry):
        cost = a.get("dropsRequiredToUnlock")
        if not is_int(cost) or cost < 0:
            self.c.problem(entry, f"dropsRequiredToUnlock {cost!r} must be a whole number, 0 or more")
            return
        if not a.get("isUnlockedWithDrop"):
            return
        threshold = DROP_THRESHOLDS.get(rule)
        if threshold is None:
            self.c.problem(entry, "costs drops but is not a drop achievement: claiming it could take "
                                  "the drops counter below 0")
        elif cost > threshold:
            self.c.problem(entry, f"costs {cost} drops, more than its threshold of {threshold}")

    def books(self):
        where = "catalogue/books.json"
        books = self.c.catalogue("books.json")
        if not isinstance(books, list):
            return
        if len(books) != len(BOOKS):
            self.c.problem(where, f"has {len(books)} books; the store can order exactly ids 0, 1 and 2")
        for i, entry, book in self.c.numbered(where, books, "book", "title"):
            personalised, gender = BOOKS.get(i, (None, None))
            if personalised is not None and bool(book.get("isBookPersonalized")) != personalised:
                self.c.problem(entry, f"isBookPersonalized must be {str(personalised).lower()}")
            if gender is not None and book.get("personalizedGenderType") != gender:
                self.c.problem(entry, f"personalizedGenderType must be {gender}")
            for field in ("title", "description"):
                if not text_ok(book.get(field)):
                    self.c.problem(entry, f"{field} is empty")
            for field in BOOK_PRICES:
                if not is_int(book.get(field)) or book[field] < 0:
                    self.c.problem(entry, f"{field} must be a whole number, 0 or more")
            if is_int(book.get("price")) and is_int(book.get("priceWithDiscount")) and \
                    book["priceWithDiscount"] > book["price"]:
                self.c.problem(entry, "priceWithDiscount is larger than price")
            elif all(is_int(book.get(f)) for f in ("price", "priceWithDiscount", "discount")) and \
                    book["discount"] != book["price"] - book["priceWithDiscount"]:
                self.c.problem(entry, f"discount {book['discount']} kn is not the saving of "
                                      f"{book['price'] - book['priceWithDiscount']} kn (price - priceWithDiscount)")
            self.c.picture(book.get("image"), entry, "image")
            spreads = book.get("displayImages")
            if not isinstance(spreads, list) or not spreads:
                self.c.problem(entry, "displayImages needs at least one spread")
            for j, spread in enumerate(spreads or []):
                self.c.picture(spread, entry, f"displayImages {j}")

    def config(self):
        where = "catalogue/config.json"
        config = self.c.catalogue("config.json")
        if not isinstance(config, dict):
            return
        seconds = config.get("antiCheatingTimerSeconds")
        if not isinstance(seconds, (int, float)) or isinstance(seconds, bool) or seconds < 0:
            self.c.problem(where, f"antiCheatingTimerSeconds {seconds!r} must be a number, 0 or more")
        elif self.c.real and seconds != REAL_ANTI_CHEATING:
            self.c.problem(where, f"antiCheatingTimerSeconds is {seconds}, the app's is {REAL_ANTI_CHEATING}")
        lullabies = config.get("lullabies")
        if not isinstance(lullabies, list) or len(lullabies) != 4:
            self.c.problem(where, "lullabies must list four clips: long, short, guitar, dream world")
            lullabies = []
        low, high = REAL_LULLABY_SECONDS
        for i, clip in enumerate(lullabies):
            length = self.c.recording(clip, where, f"lullabies {i}")
            if length is not None and self.c.real and not low <= length <= high:
                self.c.problem(where, f"lullabies {i} ('{clip}') lasts {length:.0f} s; a lullaby lasts "
                                      f"one to three minutes")
        for field in ("personalizedPanelSample", "introClip", "backgroundMusicClip", "dropClip"):
            self.c.recording(config.get(field), where, field)
        effects = config.get("effectClips")
        if not isinstance(effects, list) or len(effects) < 2:
            self.c.problem(where, "effectClips needs at least two item-unlock sounds")
        for i, clip in enumerate(effects or []):
            self.c.recording(clip, where, f"effectClips {i}")

    def profiles(self):
        where = "catalogue/profiles.json"
        profiles = self.c.catalogue("profiles.json")
        if not isinstance(profiles, list):
            return
        if not profiles:
            self.c.problem(where, "needs at least one initial profile")
        for i, profile in enumerate(profiles):
            ProfileCheck(self.c, f"{where} profile {i}", profile).run()

    def settings(self):
        where = "catalogue/settings.json"
        settings = self.c.catalogue("settings.json")
        if not isinstance(settings, dict):
            return
        if self.c.real:
            self.real_addresses(where, settings)
        else:
            self.placeholder_addresses(where, settings)
        for field in SETTINGS_TEXTS:
            if not text_ok(settings.get(field)):
                self.c.problem(where, f"{field} is empty")

    def placeholder_addresses(self, where, settings):
        """The test pack: every address there, and each a placeholder on an example domain."""
        email = settings.get("contactEmail")
        if not text_ok(email) or "@" not in email or not example_domain(email.rsplit("@", 1)[1]):
            self.c.problem(where, f"contactEmail {email!r} must be an address on an example domain")
        for field in SETTINGS_LINKS:
            link = settings.get(field)
            if not text_ok(link) or urlsplit(link).scheme != "https" or not example_domain(urlsplit(link).hostname):
                self.c.problem(where, f"{field} {link!r} must be an https link on an example domain")
        if "{0}" not in str(settings.get("storeAddressTemplate", "")):
            self.c.problem(where, "storeAddressTemplate must hold {0} where the package identifier goes")

    def real_addresses(self, where, settings):
        """The shipped pack: an address is the deployment's (a distributor's settings file) or
        a real one; a placeholder would send a parent's order or open a page to nowhere."""
        email = settings.get("contactEmail")
        if email is not None and (not text_ok(email) or "@" not in email or
                                  example_domain(email.rsplit("@", 1)[1])):
            self.c.problem(where, f"contactEmail {email!r} is a placeholder; leave it to the deployment")
        for field in SETTINGS_LINKS:
            link = settings.get(field)
            if link is None:
                continue
            if not text_ok(link) or urlsplit(link).scheme != "https" or example_domain(urlsplit(link).hostname):
                self.c.problem(where, f"{field} {link!r} is a placeholder; leave it to the deployment")
        template = settings.get("storeAddressTemplate")
        if template is not None and "{0}" not in str(template):
            self.c.problem(where, "storeAddressTemplate must hold {0} where the package identifier goes")

    def intro(self):
        intro = self.c.catalogue("intro.json")
        lines = intro.get("introText") if isinstance(intro, dict) else None
        if intro is not None and (not isinstance(lines, list) or not lines or not all(map(text_ok, lines))):
            self.c.problem("catalogue/intro.json", "introText must be a list of non-empty lines")


class ProfileCheck:
    """An initial profile: every id resolves, and the names and the job fit the genders."""

    def __init__(self, check, where, profile):
        self.c, self.where, self.p = check, where, profile

    def lookup(self, kind, entry_id):
        entries = self.c.catalogue(f"words/{kind}.json")
        for entry in entries if isinstance(entries, list) else []:
            if isinstance(entry, dict) and entry.get("id") == entry_id:
                return entry
        return None

    def run(self):
        if not isinstance(self.p, dict):
            self.c.problem(self.where, "is not an object")
            return
        for field in PROFILE_FIELDS:
            if not is_int(self.p.get(field)):
                self.c.problem(self.where, f"{field} must be a whole number")
                return
        gender = self.p["genderType"]
        if gender not in (0, 1):
            self.c.problem(self.where, "genderType must be 0 (boy) or 1 (girl)")
            return
        for field, kind in PROFILE_CATALOGUES.items():
            entry = self.lookup(kind, self.p[field])
            if entry is None:
                self.c.problem(self.where, f"{field} {self.p[field]} is no entry of {kind}")
            elif field == "jobIndex" and entry.get("gender") != gender:
                self.c.problem(self.where, f"jobIndex {self.p[field]} is not a job for the child's gender")
        other = 1 - gender
        for field, want in (("nameIndex", gender), ("friendNameIndex", gender), ("secondFriendNameIndex", gender),
                            ("loveInterestIndex", other), ("momIndex", 1), ("dadIndex", 0)):
            entry = self.lookup("names", self.p[field])
            if entry is None:
                self.c.problem(self.where, f"{field} {self.p[field]} is no entry of names")
            elif entry.get("gender") != want:
                self.c.problem(self.where, f"{field} {self.p[field]} ({entry.get('name')}) is not a "
                                           f"{'girl' if want else 'boy'}'s name")
        self.every_word_heard()

    def every_word_heard(self):
        """The first story a parent plays is told with this profile: no slot may stay silent."""
        used = {word for slots in SLOTS.values() for word in slots.values() if "." in word}
        for word in sorted(used):
            person, case = word.split(".")
            field = SLOT_PEOPLE[person]
            entry = self.lookup("names", self.p[field])
            if entry is not None and entry.get(SLOT_CASES[case]) is None:
                self.c.problem(self.where, f"{field} {self.p[field]} ({entry.get('name')}) has no recording "
                                           f"for the slot {word}; the stories would skip the word")
