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
            # The engine's own layers: core (its root files), audio, scene, ui, render, backends.
            ({"src/engine/render/a.cpp": '#include "engine/ui/b.h"\n#include "engine/log.h"\n'}, None),
            ({"src/engine/backends/web/a.cpp": '#include "engine/backends/b.h"\n'}, None),
            ({"src/engine/log.cpp": '#include "engine/audio/mixer.h"\n'},
             "engine/core -> engine/audio: includes a layer above it (1 lines)"),
            ({"src/engine/audio/mixer.cpp": '#include "engine/scene/engine.h"\n'},
             "engine/audio -> engine/scene: includes a layer above it"),
            ({"src/engine/scene/a.h": '#include "engine/backends/web/b.h"\n'},
             "engine/scene -> engine/backends: includes a layer above it"),
            ({"src/engine/gadgets/a.h": '#include "engine/log.h"\n'},
             "engine/gadgets -> engine/core: folder not in the layer list"),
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
