#!/usr/bin/python3
"""The program in German through a real AT-SPI client: what a screen reader is given is the
German a person sees. The table's menus, the new-game dialog's name boxes, the help window's
title (saying the manual is English), and, once a demo game deals, the announcement and the
hand list with their plural forms.

    test_german.py --program /abs/path/to/kez [--window-manager openbox] [--seed N] [--dump]
"""

import argparse
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from kez_a11y import Failure, KezSession, run_test, wait_until  # noqa: E402


def check(condition: bool, message: str) -> None:
    if not condition:
        raise Failure(message)


def menus(s: KezSession, table) -> None:
    bar = s.find(table, role="menu bar", depth=3)
    titles = [child.name for child in bar]
    check(titles == ["Spiel", "Tisch", "Tempo", "Hilfe"], f"the menus are {titles}\n{s.dump(bar, depth=2)}")


def new_game_dialog(s: KezSession) -> None:
    s.key("ctrl+n")
    dialog = s.wait_window("Neues Spiel")
    names = sorted(box.name for box in s.find_all(dialog, role="text"))
    check(names == ["Spieler 1", "Spieler 2", "Spieler 3", "Spieler 4"], f"the name boxes are named {names}")
    check(s.find(dialog, role="list", name="Wähle deinen Spielernamen") is not None,
          f"no list named 'Wähle deinen Spielernamen'\n{s.dump(dialog)}")
    s.key("Escape")
    s.wait_window_gone("Neues Spiel")


def help_window(s: KezSession) -> None:
    s.key("F1")
    s.wait_window("Kez Cards! Hilfe (Handbuch auf Englisch)")
    s.key("Escape")
    s.wait_window_gone("Kez Cards! Hilfe (Handbuch auf Englisch)")


def demo_deal(s: KezSession, table) -> None:
    since = s.mark()
    s.key("alt+s", "d")
    said = s.wait_event("object:property-change:accessible-name",
                        lambda e: e.source_role == "notification" and e.source_name.startswith("Neues Spiel."),
                        since=since)
    check(re.match(r"Neues Spiel\. Du hast (1 Karte|\d+ Karten); die Ablagekarte ist \S", said.source_name) is not None,
          f"the deal was announced as {said.source_name!r}")
    hand = s.find(table, role="list", where=lambda n: n.name.startswith("Deine Hand, "), depth=4)
    check(hand is not None and re.fullmatch(r"Deine Hand, (1 Karte|\d+ Karten)", hand.name) is not None,
          f"the hand list is {hand.name if hand else None!r}\n{s.dump(table, depth=3)}")
    # Any key takes the game over from the demo.
    s.key("Escape")


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--window-manager")
    parser.add_argument("--seed", type=int, default=5)
    parser.add_argument("--dump", action="store_true")
    args = parser.parse_args()
    with KezSession(args.program, seed=args.seed, window_manager=args.window_manager,
                    args=["--language", "de"]) as s:
        # The start-up window shows for three seconds before the table takes over.
        table = s.wait_for_table(timeout=20)
        if args.dump:
            print(s.dump(table))
        menus(s, table)
        new_game_dialog(s)
        help_window(s)
        demo_deal(s, table)
        if args.dump:
            print(s.event_log())


if __name__ == "__main__":
    sys.exit(run_test(main))
