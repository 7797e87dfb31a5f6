#!/usr/bin/env python3
"""The translation check against small .ts files: what it must let through and what it must not."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_translations import problems_in  # noqa: E402

TEMPLATE = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Game</name>
    {message}
</context>
</TS>
"""


def plural(source, *forms):
    inner = "".join(f"<numerusform>{f}</numerusform>" for f in forms)
    return f'<message numerus="yes"><source>{source}</source><translation>{inner}</translation></message>'


def single(source, translation, kind=""):
    attribute = f' type="{kind}"' if kind else ""
    return f"<message><source>{source}</source><translation{attribute}>{translation}</translation></message>"


class CheckTranslations(unittest.TestCase):
    def problems(self, message):
        with tempfile.TemporaryDirectory() as work:
            ts = Path(work) / "kez_de.ts"
            ts.write_text(TEMPLATE.format(message=message), encoding="utf-8")
            return list(problems_in(ts))

    def test_cases(self):
        cases = [
            ("finished with its parts", single("Deal %1 cards", "Gib %1 Karten"), False),
            ("a part left out", single("Deal %1 cards", "Gib Karten"), True),
            ("a part added", single("Deal cards", "Gib %1 Karten"), True),
            ("unfinished", single("Deal", "", "unfinished"), True),
            ("empty", single("Deal", " "), True),
            ("a plural with the number in each form", plural("%n card(s)", "%n Karte", "%n Karten"), False),
            ("a singular that says the number in words", plural("%n card(s)", "eine Karte", "%n Karten"), False),
            ("a plural form without the number", plural("%n card(s)", "%n Karte", "Karten"), True),
            ("a single form without the number", plural("%n card(s)", "Karten"), True),
            ("a plural form empty", plural("%n card(s)", "%n Karte", ""), True),
        ]
        for name, message, faulty in cases:
            with self.subTest(name):
                self.assertEqual(bool(self.problems(message)), faulty, self.problems(message))


if __name__ == "__main__":
    unittest.main()
