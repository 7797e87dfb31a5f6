#!/usr/bin/python3
"""The dialogs through a real AT-SPI client, driven by keys alone: the start-up window hands
over to the table, Ctrl+N opens the new-game dialog with its name boxes and its screen-name
list named and the focus on a control a person can see, Escape closes it; F1 opens the help
window with both panes named, Escape closes it.

    test_dialogs.py --program /abs/path/to/kez [--window-manager openbox] [--seed N] [--dump]
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from kez_a11y import Failure, KezSession, run_test, wait_until  # noqa: E402


def check(condition: bool, message: str) -> None:
    if not condition:
        raise Failure(message)


def new_game_dialog(s: KezSession, table) -> None:
    s.key("ctrl+n")
    dialog = s.wait_window("New Game")

    boxes = s.find_all(dialog, role="text")
    names = sorted(box.name for box in boxes)
    check(names == ["Player 1", "Player 2", "Player 3", "Player 4"],
          f"the name boxes are named {names}\n{s.dump(dialog)}")
    screen_names = s.find(dialog, role="list", name="Select your screen name")
    check(screen_names is not None, f"no list named 'Select your screen name'\n{s.dump(dialog)}")

    # The focus is inside the dialog, on a control a person can see and use: never on the
    # read-only Player 1 box of a rated game, which is drawn without a frame.
    def usable(node) -> bool:
        if not (s.has_state(node, "showing") and s.has_state(node, "enabled") and node.name):
            return False
        if node.getRoleName() == "text":
            return s.has_state(node, "editable")
        return True

    focus = s.wait_focus(lambda n: s.has_state(n, "showing"), "the focus in the new-game dialog")
    check(usable(focus), f"the dialog opened with the focus on {s.describe(focus)}")

    s.key("Escape")
    s.wait_window_gone("New Game")
    wait_until(lambda: (w := s.active_window()) is not None and w.name == "Kez Cards!", s.timeout,
               "the table window to have the keyboard again")


def help_window(s: KezSession) -> None:
    s.key("F1")
    viewer = s.wait_window("Kez Cards! Help")
    contents = s.find(viewer, name="Contents", where=lambda n: n.getRoleName() in ("tree", "tree table", "list"))
    check(contents is not None, f"no contents pane named 'Contents'\n{s.dump(viewer, depth=4)}")
    page = s.find(viewer, name="Help page", depth=6)
    check(page is not None, f"no page pane named 'Help page'\n{s.dump(viewer, depth=4)}")
    s.wait_focus(lambda n: s.has_state(n, "showing"), "the focus in the help window")

    s.key("Escape")
    s.wait_window_gone("Kez Cards! Help")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="absolute path of the built program")
    parser.add_argument("--window-manager", default=None, help='a window manager to run, e.g. "openbox"')
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--dump", action="store_true", help="print the tree and the event log at the end")
    options = parser.parse_args()

    with KezSession(options.program, seed=options.seed, window_manager=options.window_manager) as s:
        try:
            # The start-up window shows for three seconds before the table takes over.
            table = s.wait_for_table(timeout=20)
            s.wait_focus(lambda n: s.has_state(n, "showing"), "the focus on the table")
            new_game_dialog(s, table)
            help_window(s)
            if options.dump:
                print(s.dump())
                print(s.event_log())
        except Failure:
            print("--- events ---")
            print(s.event_log())
            raise


if __name__ == "__main__":
    sys.exit(run_test(main))
