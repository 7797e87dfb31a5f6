#!/usr/bin/python3
"""The windows through a real AT-SPI client, driven by keys alone, in each language the game
ships: what a screen reader is given is what a person sees. The start-up window hands over to
the table, whose menus are named; Ctrl+N opens the new-game dialog with its name boxes and its
screen-name list named and the focus on a control a person can see, Escape closes it; F1 opens
the help window with both panes named, Escape closes it; the statistics window, opened from the Game menu
by its access key, gives the keyboard to its named list and names its pages, and its page of placings has
a chart read as a chart with its numbers in words; the past games window, opened
by its access key, gives the keyboard to its named list of games and names its filter and its button;
with games stored by the self-play tool, Enter opens the replay window, which gives the keyboard to
its named list of moves, names its step and review buttons and names the table with the step a key
took it to; a demo game deals and is announced,
the hand list names its cards with their plural form, and a key takes the game over.

    test_dialogs.py --program /abs/path/to/kez [--language de] [--window-manager openbox]
                    [--seed N] [--selfplay /abs/path/to/kez-selfplay] [--dump]
"""

import argparse
import re
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from kez_a11y import Failure, KezSession, run_test, wait_until  # noqa: E402


@dataclass(frozen=True)
class Texts:
    menus: list[str]
    new_game: str
    name_boxes: list[str]
    screen_names: str
    help_title: str
    contents: str
    help_page: str
    statistics: str
    statistics_key: str  # the access key of "Statistics..." in the Game menu
    games_of: str
    unrated: str
    summary: str
    placings_key: str  # the access key of the page of placings
    placings_chart: str
    placings_words: str  # the start of the chart's description
    past_games: str
    past_games_key: str  # the access key of "Past Games..." in the Game menu
    games_list: str
    name_filter: str
    replay: str
    replay_title: str  # the start of the replay window's title, before the game's date
    moves: str
    step_buttons: list[str]
    review: str
    table_step: str  # a pattern of the replayed table's name at the last step
    deal: str  # a pattern of the announcement of a deal
    hand: str  # a pattern of the hand list's name
    demo_status: str


LANGUAGES = {
    "en": Texts(menus=["Game", "Surface", "Speed", "Help", "Settings"], new_game="New Game",
                name_boxes=["Player 1", "Player 2", "Player 3", "Player 4"],
                screen_names="Select your screen name", help_title="Kez Cards! Help",
                contents="Contents", help_page="Help page",
                statistics="Statistics", statistics_key="t", games_of="Games of", unrated="Unrated play",
                summary="Summary", placings_key="p", placings_chart="Bar chart of placings",
                placings_words="Placings: winner ",
                past_games="Past Games", past_games_key="p", games_list="Past games",
                name_filter="Show the games of the screen name", replay="Replay the chosen game",
                replay_title="Replay of the game of ", moves="Moves",
                step_buttons=["First step", "Step back", "Step forward", "Last step"], review="Review my play",
                table_step=r"Table, Step (\d+) of \1: \S",
                deal=r"New game\. You hold (1 card|\d+ cards); the reference card is \S",
                hand=r"Your hand, (1 card|\d+ cards)", demo_status="Demo: press any key or click to take over"),
    "de": Texts(menus=["Spiel", "Tisch", "Tempo", "Hilfe", "Einstellungen"], new_game="Neues Spiel",
                name_boxes=["Spieler 1", "Spieler 2", "Spieler 3", "Spieler 4"],
                screen_names="Wähle deinen Spielernamen", help_title="Kez Cards! Hilfe (Handbuch auf Englisch)",
                contents="Inhalt", help_page="Hilfeseite",
                statistics="Statistik", statistics_key="i", games_of="Spiele von", unrated="Ungewertete Spiele",
                summary="Übersicht", placings_key="p", placings_chart="Balkendiagramm der Platzierungen",
                placings_words="Platzierungen: Sieger ",
                past_games="Vergangene Spiele", past_games_key="v", games_list="Vergangene Spiele",
                name_filter="Die Spiele dieses Spielernamens zeigen", replay="Das gewählte Spiel wiederholen",
                replay_title="Wiederholung des Spiels vom ", moves="Züge",
                step_buttons=["Erster Schritt", "Schritt zurück", "Schritt vor", "Letzter Schritt"],
                review="Mein Spiel bewerten", table_step=r"Tisch, Schritt (\d+) von \1: \S",
                deal=r"Neues Spiel\. Du hast (1 Karte|\d+ Karten); die Ablagekarte ist \S",
                hand=r"Deine Hand, (1 Karte|\d+ Karten)",
                demo_status="Demo: Drücke eine Taste oder klicke, um selbst weiterzuspielen"),
}


def check(condition: bool, message: str) -> None:
    if not condition:
        raise Failure(message)


def expect_named(s: KezSession, window, role: str, name: str) -> None:
    check(s.find(window, role=role, name=name) is not None, f"no {role} {name!r}\n{s.dump(window, depth=5)}")


def menus(s: KezSession, table, t: Texts) -> None:
    bar = s.find(table, role="menu bar", depth=3)
    titles = [child.name for child in bar]
    check(titles == t.menus, f"the menus are {titles}\n{s.dump(bar, depth=2)}")


def new_game_dialog(s: KezSession, t: Texts) -> None:
    s.key("ctrl+n")
    dialog = s.wait_window(t.new_game)

    names = sorted(box.name for box in s.find_all(dialog, role="text"))
    check(names == t.name_boxes, f"the name boxes are named {names}\n{s.dump(dialog)}")
    check(s.find(dialog, role="list", name=t.screen_names) is not None,
          f"no list named {t.screen_names!r}\n{s.dump(dialog)}")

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
    s.wait_window_gone(t.new_game)
    wait_until(lambda: (w := s.active_window()) is not None and w.name == "Kez Cards!", s.timeout,
               "the table window to have the keyboard again")


def help_window(s: KezSession, t: Texts) -> None:
    s.key("F1")
    viewer = s.wait_window(t.help_title)
    contents = s.find(viewer, name=t.contents, where=lambda n: n.getRoleName() in ("tree", "tree table", "list"))
    check(contents is not None, f"no contents pane named {t.contents!r}\n{s.dump(viewer, depth=4)}")
    page = s.find(viewer, name=t.help_page, depth=6)
    check(page is not None, f"no page pane named {t.help_page!r}\n{s.dump(viewer, depth=4)}")
    s.wait_focus(lambda n: s.has_state(n, "showing"), "the focus in the help window")

    s.key("Escape")
    s.wait_window_gone(t.help_title)


def statistics_window(s: KezSession, t: Texts) -> None:
    s.key("alt+" + t.menus[0][0].lower(), t.statistics_key)
    window = s.wait_window(t.statistics)
    # The list of whose games to show has the keyboard; like every combo box it is read with
    # its entry, after the label that names it.
    s.wait_focus(lambda n: n.getRoleName() == "combo box" and n.name == t.unrated,
                 f"the list showing {t.unrated!r} to have the focus")
    expect_named(s, window, "label", t.games_of)
    expect_named(s, window, "page tab", t.summary)
    # The page of placings by its access key (the keyboard stays on the list), past the page tabs
    # onto its chart, which is read as a chart with its numbers in words.
    s.key("alt+" + t.placings_key, "Tab")
    s.wait_focus(lambda n: n.getRoleName() == "page tab list", "the page tabs to have the focus")
    s.key("Tab")
    chart = s.wait_focus(lambda n: n.getRoleName() == "chart" and n.name == t.placings_chart,
                         f"the chart {t.placings_chart!r} to have the focus")
    check(chart.description.startswith(t.placings_words), f"the chart is described as {chart.description!r}")
    s.key("Escape")
    s.wait_window_gone(t.statistics)


def past_games_window(s: KezSession, t: Texts, with_games: bool) -> None:
    s.key("alt+" + t.menus[0][0].lower(), t.past_games_key)
    window = s.wait_window(t.past_games)
    # The list of games has the keyboard; the filter and the button that opens a game are named.
    s.wait_focus(lambda n: n.getRoleName() == "table" and n.name == t.games_list,
                 f"the list {t.games_list!r} to have the focus")
    expect_named(s, window, "text", t.name_filter)
    expect_named(s, window, "push button", t.replay)
    if with_games:
        replay_window(s, t)
    s.key("Escape")
    s.wait_window_gone(t.past_games)


def replay_window(s: KezSession, t: Texts) -> None:
    # Enter on the list opens the game in the replay window, its list of moves with the keyboard.
    s.key("ctrl+Home", "Return")
    window = wait_until(lambda: next((w for w in s.windows() if w.name.startswith(t.replay_title)), None),
                        s.timeout, "the replay window")
    s.wait_focus(lambda n: n.getRoleName() == "list" and n.name == t.moves, f"the list {t.moves!r} to have the focus")
    for name in [*t.step_buttons, t.review]:
        expect_named(s, window, "push button", name)
    # A step taken by key is heard from the table: its name says where the replay stands.
    s.key("End")
    wait_until(lambda: s.find(window, where=lambda n: re.match(t.table_step, n.name or "") is not None),
               s.timeout, f"the table to be named like {t.table_step!r}")
    title = window.name
    s.key("Escape")
    s.wait_window_gone(title)


def status_text(s: KezSession, table) -> str:
    bar = s.find(table, role="status bar", depth=3)
    if bar is None:
        return ""
    label = s.find(bar, role="label") or bar
    return label.name or ""


def demo_deal_and_take_over(s: KezSession, table, t: Texts) -> None:
    since = s.mark()
    s.key("alt+" + t.menus[0][0].lower(), "d")
    said = s.wait_event("object:property-change:accessible-name",
                        lambda e: e.source_role == "notification" and re.match(t.deal, e.source_name) is not None,
                        since=since)
    check(said is not None, "the deal was not announced")
    hand = s.find(table, role="list", where=lambda n: re.fullmatch(t.hand, n.name) is not None, depth=4)
    check(hand is not None, f"no hand list named like {t.hand!r}\n{s.dump(table, depth=3)}")
    wait_until(lambda: status_text(s, table) == t.demo_status, s.timeout, "the demo to say how to take over")
    # Any key but a lone modifier takes the game over from the demo.
    s.key("Escape")
    wait_until(lambda: status_text(s, table) != t.demo_status, s.timeout, "the demo to hand the game over")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="absolute path of the built program")
    parser.add_argument("--language", default="en", choices=sorted(LANGUAGES))
    parser.add_argument("--window-manager", default=None, help='a window manager to run, e.g. "openbox"')
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--dump", action="store_true", help="print the tree and the event log at the end")
    parser.add_argument("--selfplay", default=None,
                        help="the self-play tool, to store a few games for the past games and replay windows")
    options = parser.parse_args()
    t = LANGUAGES[options.language]

    def store_games(session: KezSession) -> None:
        subprocess.run([options.selfplay, "--games", "2", "--seed", "3", "--history",
                        str(session.program_folder / "history.sqlite3")],
                       check=True, stdout=subprocess.DEVNULL, env=session.env)

    with KezSession(options.program, seed=options.seed, window_manager=options.window_manager,
                    args=["--language", options.language],
                    before_program=store_games if options.selfplay else None) as s:
        try:
            # The start-up window shows for three seconds before the table takes over.
            table = s.wait_for_table(timeout=20)
            s.wait_focus(lambda n: s.has_state(n, "showing"), "the focus on the table")
            menus(s, table, t)
            new_game_dialog(s, t)
            help_window(s, t)
            statistics_window(s, t)
            past_games_window(s, t, with_games=options.selfplay is not None)
            demo_deal_and_take_over(s, table, t)
            if options.dump:
                print(s.dump())
                print(s.event_log())
        except Failure:
            print("--- events ---")
            print(s.event_log())
            raise


if __name__ == "__main__":
    sys.exit(run_test(main))
