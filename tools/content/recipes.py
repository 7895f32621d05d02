"""Music and effect recipes: music/<clip>.json makes the recording <clip>."""

from .codec import MUSIC_KBPS, opus
from .jobs import Job
from .score import ScoreError, form, part_notes
from .speech import VOICE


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
        params = {"recipe": recipe}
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
