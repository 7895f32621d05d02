"""The layer check on small trees: it passes the real one and names each kind of wrong edge."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"


def run_check(root):
    return subprocess.run([sys.executable, str(CHECK), "--root", str(root)],
                          capture_output=True, text=True, check=False)


class CheckLayers(unittest.TestCase):
    def test_this_repository_imports_only_downwards(self):
        result = run_check(CHECK.parents[1])
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_wrong_edge_is_named(self):
        cases = [
            # (files, error the check must print; None: the tree is fine)
            ({"src/model/A.cpp": '#include "engine/x.h"\n#include "records/y.h"\n'}, None),
            ({"src/storage/A.cpp": '#include "model/DataManager.h"\n'},
             "storage -> model: includes a layer above it (1 lines)"),
            ({"src/screens/p/A.cpp": '  #  include "app/Utility.h"\n'},
             "screens -> app: includes a layer above it"),
            ({"src/extra/A.h": '#include "engine/x.h"\n'}, "extra -> engine: folder not in the layer list"),
            ({"tools/content/a.py": "from .b import X\n", "tools/content/b.py": "from . import a\n"},
             "tools/content import loop: a -> b -> a"),
            ({"tools/content/a.py": "from .b import X\n", "tools/content/b.py": "X = 1\n"}, None),
        ]
        for files, error in cases:
            with self.subTest(files=sorted(files)), tempfile.TemporaryDirectory() as d:
                root = Path(d)
                (root / "src").mkdir()
                (root / "tools" / "content").mkdir(parents=True)
                for name, text in files.items():
                    (root / name).parent.mkdir(parents=True, exist_ok=True)
                    (root / name).write_text(text, encoding="utf-8")
                result = run_check(root)
                if error is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(error, result.stderr)


if __name__ == "__main__":
    unittest.main()
