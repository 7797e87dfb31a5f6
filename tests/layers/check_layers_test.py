#!/usr/bin/env python3
"""The layer check on trees of its own: what it must let through and what it must not."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from check_layers import problems_in  # noqa: E402

LAYERS = "window\ngame\ncards\nqt: window\n"


def problems(files, layers=LAYERS):
    """The check's complaints about a tree of `files` (path: text) ordered by `layers`."""
    with tempfile.TemporaryDirectory() as work:
        root = Path(work)
        (root / "layers.txt").write_text(layers)
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        for folder in ("window", "game", "cards"):
            (root / folder).mkdir(exist_ok=True)
        return list(problems_in(root, root / "layers.txt"))


class CheckLayers(unittest.TestCase):
    def test_the_planted_fixture_fails_naming_the_file_and_the_include(self):
        run = subprocess.run([sys.executable, str(HERE / "check_layers.py"), "--root", str(HERE / "fixture")],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertEqual(run.stdout.splitlines()[:-1], [
            'cards/deck.h:4: includes "game/turns.h", of game, which is above cards',
            "cards/deck.h:5: includes <QString>, a Qt header, outside the Qt folders",
        ])

    def test_cases(self):
        cases = [
            ("down a layer, past one, and in its own folder",
             {"window/a.h": '#include "game/b.h"\n#include "cards/c.h"\n#include "d.h"\n',
              "window/d.h": "", "game/b.h": "", "cards/c.h": ""}, LAYERS, []),
            ("Qt in a Qt folder's subfolder, system headers anywhere",
             {"window/sub/a.cpp": "#include <QtWidgets/QLabel>\n#include <qglobal.h>\n",
              "cards/c.h": "#include <vector>\n#include <sqlite3.h>\n"}, LAYERS, []),
            ("up by a path from the file's own folder",
             {"cards/c.h": '#include "../game/b.h"\n', "game/b.h": ""}, LAYERS,
             ['cards/c.h:1: includes "../game/b.h", of game, which is above cards']),
            ("up through an include folder of its own",
             {"cards/c.h": '  # include "tools/t.h"\n', "window/tools/t.h": ""}, LAYERS,
             ['cards/c.h:1: includes "tools/t.h", of window, which is above cards']),
            ("a header that two folders hold",
             {"window/a.h": '#include "t.h"\n', "game/x/t.h": "", "cards/x/t.h": ""}, LAYERS,
             ['window/a.h:1: includes "t.h", which could be any of cards/x/t.h, game/x/t.h; '
              'write its path from the root']),
            ("beside on one line",
             {"game/b.h": '#include "cards/c.h"\n', "cards/c.h": ""}, "window\ngame cards\n",
             ['game/b.h:1: includes "cards/c.h", of cards, which is beside game']),
            ("a folder named above its parent is a layer of its own",
             {"game/b.h": '#include "game/rooms/r.h"\n', "game/rooms/r.h": ""}, "game/rooms\n" + LAYERS,
             ['game/b.h:1: includes "game/rooms/r.h", of game/rooms, which is above game']),
            ("what moc makes, in a plain folder",
             {"game/b.cpp": '#include "b.moc"\n'}, LAYERS,
             ['game/b.cpp:1: includes "b.moc", a Qt header, outside the Qt folders']),
            ("a source in no named folder",
             {"extra/e.h": ""}, LAYERS, ["extra/e.h: in no folder of layers.txt"]),
            ("a folder named twice, and one that is not there",
             {}, LAYERS + "gone\ngame\n",
             ["layers.txt:6: game is named twice", "layers.txt: gone is not a folder of the tree"]),
            ("build folders and trees with an order of their own are left out",
             {"cards/build/CMakeCache.txt": "", "cards/build/moc.cpp": '#include "game/b.h"\n<QObject>',
              "cards/fixture/layers.txt": "", "cards/fixture/x.h": '#include "window/a.h"\n',
              "game/b.h": "", "window/a.h": ""}, LAYERS, []),
        ]
        for name, files, layers, expected in cases:
            with self.subTest(name):
                self.assertEqual(problems(files, layers), expected)


if __name__ == "__main__":
    unittest.main()
