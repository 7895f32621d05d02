"""Story catalogues: copied as given; every normal story's text becomes its recording."""

from .codec import speech_opus
from .jobs import Job
from .speech import speech_params

# Category file -> storyType in the track numbering.
CATEGORIES = {"classic": 0, "world": 1, "original": 2, "youngest": 3, "personalized": 4, "bible": 6, "greek": 7}


class PictureRefs:
    """Picture paths the catalogue names, with what a generated picture should show."""

    def __init__(self):
        self.refs = {}

    def add(self, path, where, title="", category="", index=0):
        if isinstance(path, str) and path and path not in self.refs:
            self.refs[path] = {"where": where, "title": title or path, "category": category, "index": index}


def story_number(story, position):
    story_id = story.get("id")
    return story_id if isinstance(story_id, int) and not isinstance(story_id, bool) else position


def build_category(tree, cat, report, pictures):
    """(stories as given, jobs of their recordings) for one category file, or (None, [])."""
    rel = f"stories/{cat}.json"
    stories = tree.json(rel)
    if stories is None:
        return None, []
    where = tree.where(rel)
    if not isinstance(stories, list):
        report.error(where, "must be an array of stories")
        return None, []
    jobs = []
    for position, story in enumerate(stories):
        if not isinstance(story, dict):
            report.error(where, f"story {position} is not an object")
            continue
        number = story_number(story, position)
        pictures.add(story.get("storyImage"), where, story.get("storyName", ""), cat, number)
        if story.get("isStoryPersonalized"):
            continue
        job = story_job(tree, cat, story, number, where, report)
        if job:
            jobs.append(job)
    return stories, jobs


def story_job(tree, cat, story, number, where, report):
    clip = story.get("audioClip")
    if not isinstance(clip, str) or not clip:
        report.error(where, f"story {number} ({story.get('storyName', '?')}) has no audioClip")
        return None
    text_rel = f"texts/{cat}/{number:02d}.txt"
    text = tree.text(text_rel)
    if text is None:
        return None
    if not text.strip():
        report.error(tree.where(text_rel), "is empty")
        return None
    # A story plays on its own: Ogg Opus.
    return Job("speech", f"audio/{clip}.opus", speech_params(text, "story", speech_opus()), tree.where(text_rel),
               cost=len(text) / 50.0)


def build_stories(tree, report, pictures):
    """{category: stories} and the recording jobs of all categories present."""
    catalogues, jobs = {}, []
    known = {f"stories/{cat}.json" for cat in CATEGORIES}
    for rel in tree.files("stories", "*.json"):
        if rel not in known:
            report.warning(tree.where(rel), f"not a category ({', '.join(CATEGORIES)}); ignored")
    for cat in CATEGORIES:
        stories, cat_jobs = build_category(tree, cat, report, pictures)
        if stories is not None:
            catalogues[cat] = stories
            jobs += cat_jobs
    return catalogues, jobs
