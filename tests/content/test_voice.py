"""The voice limits: a story spoken by the build's voice meets them, the same recording sped
up by 30 % fails them by name; syllables and pauses are counted from the text as a reader
would count them."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get("BAJKOLIN_SOURCE_DIR", Path(__file__).resolve().parents[2]))
sys.path.insert(0, str(SOURCE / "tools"))

from content import prosody  # noqa: E402
from content.speech import shape, speech_params  # noqa: E402


class CountedFromTheText(unittest.TestCase):
    def test_syllables(self):
        for text, count in [("Ana", 2), ("Crvenkapica", 5), ("prst", 1), ("vrt i trg", 3), ("rđa", 2),
                            ("Bila jednom jedna djevojčica.", 10), ("", 0)]:
            with self.subTest(text):
                self.assertEqual(prosody.syllables(text), count)

    def test_pauses_the_text_asks_for(self):
        text = "Bila je. Zvala se „Ana.“ Imala je psa, mačku i konja.\n\nJednog jutra, rano, otišla je!"
        self.assertEqual(prosody.expected_pauses(text), (1, 2, 3))


class VoiceLimits(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="voice-")
        cls.text = (SOURCE / "content" / "texts" / "bible" / "02.txt").read_text(encoding="utf-8")
        cls.wav = shape(speech_params(cls.text, "story"), cls.tmp, "story")

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["rm", "-rf", cls.tmp], check=False)

    def row(self, wav):
        return dict(prosody.measure(wav, self.text), file="audio/Stories/bible_02.opus")

    def test_the_builds_voice_meets_the_limits(self):
        row = self.row(self.wav)
        self.assertEqual(prosody.outliers([row]), [], row)

    def test_a_recording_sped_up_30_percent_fails_them(self):
        fast = os.path.join(self.tmp, "fast.wav")
        subprocess.run(["sox", "-q", self.wav, fast, "tempo", "-s", "1.3"], check=True)
        row = self.row(fast)
        problems = [message for _, message in prosody.outliers([row])]
        self.assertTrue(any("rate" in p for p in problems), (row, problems))
        self.assertTrue(all(p.startswith("audio/Stories/bible_02.opus: ") for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
