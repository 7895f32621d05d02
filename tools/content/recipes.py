"""Music and effect recipes: music/<clip>.json makes the recording <clip>."""

from . import loudness
from .codec import MUSIC_KBPS, opus
from .jobs import Job
from .score import ScoreError, form, part_notes
from .speech import VOICE

RECIPE_CATEGORIES = ("effect", "lullaby", "music", "sample")


def estimated_seconds(recipe):
    """Rough length, so that long pieces start first; also checks the notation early."""
    beat_s = 60.0 / float(recipe.get("tempo", 72))
    lengths = {}
    total = 0.0
    for name, transpose in form(recipe):
        if name not in lengths:
            lengths[name] = part_notes(recipe, name, transpose)[1]
        total += lengths[name] * beat_s
    return total


def loudness_category(clip, recipe):
    """The recipe's own "loudness", else effects by folder, lullabies by name, pieces with
    speech as narration, the rest as menu music."""
    category = recipe.get("loudness")
    if category is not None:
        if category not in RECIPE_CATEGORIES:
            raise ValueError(f"loudness must be one of {', '.join(RECIPE_CATEGORIES)}, not {category!r}")
        return category
    if clip.startswith("Effects/"):
        return "effect"
    if clip.rsplit("/", 1)[-1].startswith("lullaby"):
        return "lullaby"
    return "sample" if recipe.get("speech") else "music"


def build_recipes(tree, report):
    """({clip: source} of the clips recipes make, jobs)."""
    made, jobs = {}, []
    for rel in tree.files("music", "**/*.json"):
        clip = rel[len("music/"):-len(".json")]
        recipe = tree.json(rel)
        if recipe is None:
            continue
        where = tree.where(rel)
        if not isinstance(recipe, dict):
            report.error(where, "a recipe must be an object")
            continue
        try:
            seconds = estimated_seconds(recipe)
        except (ScoreError, TypeError, ValueError, AttributeError) as e:
            report.error(where, str(e))
            continue
        try:
            category = loudness_category(clip, recipe)
        except ValueError as e:
            report.error(where, str(e))
            continue
        params = {"recipe": recipe, "loudness": loudness.params(category)}
        if recipe.get("speech"):
            params["voice"] = VOICE
        # Effects are short and start at once from memory: FLAC. Music is Ogg Opus.
        out = f"audio/{clip}.flac"
        if not clip.startswith("Effects/"):
            params["codec"] = opus(MUSIC_KBPS)
            out = f"audio/{clip}.opus"
        jobs.append(Job("music", out, params, where, cost=20.0 + seconds))
        made[clip] = where
    return made, jobs
