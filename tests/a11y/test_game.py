#!/usr/bin/python3
"""A whole unrated game through a real AT-SPI client, played by keys alone from what the
accessibility tree says, as a blind player with a screen reader would: the start-up window
hands the keyboard to the table by itself, Ctrl+N and the new-game dialog by Tab, arrows and
Space, the Speed menu reached from "&Game" with the arrows, then Home/Right/Enter along the
hand, D for the deck, G, O and N for the action button, until "Game over".

Checked on the way: where the focus is after every step, the seat texts (one seat "playing",
the human's at the human's turn), the cards taken named before OK, and that every banner the
table shows ("Draw 4!", "Skip 1", "Reverse 1") reaches the listener inside a notification,
the kind of event a screen reader speaks.

    test_game.py --program /abs/path/to/kez [--window-manager openbox] [--seed N]
                 [--log FILE]   (writes what a screen reader hears through the game)
"""

import argparse
import re
import sys
import time
from collections import Counter
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from kez_a11y import Failure, KezSession, run_test, wait_until  # noqa: E402

COLOURS = ("Blue", "Green", "Red", "Yellow")
BANNER = re.compile(r"^(Draw \d+!|Skip \d+|Reverse \d+)$")
SEAT = re.compile(r", (\d+ cards?|has one card left)")


def check(condition: bool, message: str) -> None:
    if not condition:
        raise Failure(message)


def colour_and_symbol(card: str) -> tuple[str, str]:
    """("Red", "5") for "Red 5", ("*", "Draw Four") for "Wild Draw Four"."""
    if card.startswith("Wild"):
        return "*", card[len("Wild"):].strip() or "Wild"
    colour, _, symbol = card.partition(" ")
    return colour, symbol


def fits(card: str, reference: str, penalty: bool) -> bool:
    """What a player reads from the names alone: a draw card while a penalty is pending, and a
    card of the reference card's colour or symbol (a wild card counts as every colour)."""
    colour, symbol = colour_and_symbol(card)
    ref_colour, ref_symbol = colour_and_symbol(reference)
    if penalty and symbol not in ("Draw Two", "Draw Four"):
        return False
    return colour == "*" or ref_colour == "*" or colour == ref_colour or symbol == ref_symbol


class Game:
    def __init__(self, s: KezSession) -> None:
        self.s = s
        self.table = None
        self.canvas = None
        self.steps = 0
        self.keys: Counter[str] = Counter()  # each way through a turn, by the key that took it

    # --- What the tree says -------------------------------------------------------------------

    def focus_after(self, since: float, what: str, where=lambda node: True, timeout: float = 10.0):
        """The node that got the focus after `since` and satisfies `where` (the newest)."""
        def look():
            for event in reversed(self.s.events("object:state-changed:focused", since)):
                if event.detail1 == 1 and event.source is not None:
                    try:
                        if where(event.source):
                            return event.source
                    except Exception:  # noqa: BLE001 - gone
                        continue
            return None
        return wait_until(look, timeout, what)

    def children(self):
        out = []
        for i in range(self.canvas.childCount):
            child = self.canvas.getChildAtIndex(i)
            if child is not None:
                out.append(child)
        return out

    def node(self, name_start: str):
        for child in self.children():
            if child.name.startswith(name_start) and self.s.has_state(child, "showing"):
                return child
        return None

    def hand(self):
        return self.s.find(self.canvas, role="list", where=lambda n: n.name.startswith("Your hand"), depth=1)

    def seat_texts(self) -> list[str]:
        # The name first, and the role only of the few whose name fits: every question is a
        # round trip to the program.
        texts = []
        for child in self.children():
            name = child.name
            if SEAT.search(name) and child.getRoleName() == "label":
                texts.append(name)
        return texts

    def told_playing(self) -> bool:
        """Whether the newest name the events gave the human's seat text says "playing". The
        event log costs nothing to read, where reading the tree costs a round trip to the
        program for every element on the table."""
        for event in reversed(self.s.events("object:property-change:accessible-name")):
            name = str(event.data or event.source_name)
            if event.source_role == "label" and name.startswith(self.human + ",") and SEAT.search(name):
                return ", playing" in name
        return False

    def action(self):
        return self.s.find(self.canvas, role="push button",
                           where=lambda n: n.name in ("Go", "OK", "Next turn") and self.s.has_state(n, "showing"), depth=1)

    def last_words(self) -> str:
        said = [e for e in self.s.events("object:property-change:accessible-name") if e.source_role == "notification"]
        return str(said[-1].data or said[-1].source_name) if said else ""

    # --- Steps ----------------------------------------------------------------------------------

    def settle(self, since: float) -> str:
        """Waits until the game asks something of the person: the action button or the hand has
        the focus, or the game is over. Returns "action", "hand" or "over"."""
        def look():
            if "Game over" in self.last_words():
                return "over"
            # The newest focus event says where the focus is, without walking the whole tree.
            gained = [e for e in self.s.events("object:state-changed:focused") if e.detail1 == 1]
            if not gained:
                return None
            role, name = gained[-1].source_role, gained[-1].source_name
            if role == "push button" and name in ("Go", "OK", "Next turn"):
                return "action"
            if role in ("list", "list item") and (role == "list item" or name.startswith("Your hand")):
                # The hand has the focus at the human's turn only once the turn is marked: as
                # the events tell it, then as the tree says it.
                if self.told_playing() and any(t.startswith(self.human + ",") and ", playing" in t
                                               for t in self.seat_texts()):
                    return "hand"
            return None
        return wait_until(look, 20, "the game to ask something of the person")

    def play(self) -> None:
        s = self.s
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            since = s.mark()
            state = self.settle(since)
            self.steps += 1
            if state == "over":
                return
            texts = self.seat_texts()
            playing = [t for t in texts if ", playing" in t]
            check(len(playing) == 1, f"one seat should be playing: {texts}")
            if state == "action":
                button = self.action()
                check(button is not None and s.has_state(button, "focused"),
                      f"the action button should have the focus: {s.describe(button)}")
                if button.name == "OK":
                    taken = [c.name for c in self.children() if c.name.startswith("Taken, ") and s.has_state(c, "showing")]
                    check(taken, "the cards just taken are not named before OK")
                key = {"Go": "g", "OK": "o", "Next turn": "n"}[button.name]
                s.key(key)
                self.keys[key] += 1
                def pressed() -> bool:
                    now = self.action()  # one walk of the table a look
                    return now is None or now.name != button.name or "Game over" in self.last_words()
                wait_until(pressed, 10, f"{button.name!r} to be pressed by {key}")
                continue
            check(playing[0].startswith(self.human + ","), f"the hand has the focus at another seat's turn: {texts}")
            self.human_turn()
        raise Failure("the game did not end within 90 s")

    def human_turn(self) -> None:
        s = self.s
        hand = self.hand()
        cards = [hand.getChildAtIndex(i).name for i in range(hand.childCount)]
        check(all(cards), f"unnamed cards in the hand: {cards}")
        reference = self.node("Reference card, ").name[len("Reference card, "):]
        penalty = "put a draw card" in self.last_words()
        choice = next((i for i, card in enumerate(cards) if fits(card, reference, penalty)), None)
        if choice is None:
            since = s.mark()
            s.key("d")
            self.keys["d"] += 1
            button = self.focus_after(since, "the OK button to take the focus after D",
                                      lambda n: n.getRoleName() == "push button" and n.name == "OK")
            check(button is not None, "no OK after D")
            return
        since = s.mark()
        s.key("Home", *(["Right"] * choice))
        # The focus is on the raised card, a selected entry of the hand named by its card.
        item = self.focus_after(since, f"the focus on {cards[choice]!r}",
                                lambda n: n.getRoleName() == "list item" and n.name == cards[choice])
        check(s.has_state(item, "selected"), f"the raised card is not selected: {s.describe(item)}")
        since = s.mark()
        s.key("Return")
        self.keys["Return"] += 1
        # The put card is said, and "Next turn" (or the game's end) follows.
        wait_until(lambda: any(cards[choice] in str(e.data or e.source_name)
                               for e in s.events("object:property-change:accessible-name", since)
                               if e.source_role == "notification"), 10, f"the put of {cards[choice]} to be said")


def start_game(s: KezSession, g: Game) -> None:
    since = s.mark()
    s.key("ctrl+n")
    dialog = s.wait_window("New Game")
    # Tab to the game kind, the arrows to "Unrated Game", Tab to Start, Space.
    s.wait_focus(lambda n: s.has_state(n, "showing"), "the focus in the new-game dialog")

    def now():
        gained = [e for e in s.events("object:state-changed:focused") if e.detail1 == 1]
        return gained[-1] if gained else None

    def tab_to(role: str, what: str) -> None:
        for _ in range(25):
            if now() is not None and now().source_role == role:
                return
            since = s.mark()
            s.key("Tab")
            s.wait_event("object:state-changed:focused", lambda e: e.detail1 == 1, since)
        raise Failure(f"Tab never reached {what}")

    tab_to("radio button", "the game kind")
    if now().source_name != "Unrated Game":
        since = s.mark()
        s.key("Right")
        s.wait_event("object:state-changed:focused", lambda e: e.detail1 == 1 and e.source_name == "Unrated Game", since)
    unrated = s.find(dialog, role="radio button", name="Unrated Game")
    check(s.has_state(unrated, "checked"), "the arrows did not choose 'Unrated Game'")
    # Three cards each, for a short game: the deal list, Up to the top.
    tab_to("combo box", "the option lists")
    for _ in range(4):
        if now().source_name in ("3 cards", "5 cards", "7 cards"):
            break
        since = s.mark()
        s.key("Tab")
        s.wait_event("object:state-changed:focused", lambda e: e.detail1 == 1, since)
    s.key("Up", "Up")
    # An unrated game needs the person's name in the first name box.
    tab_to("text", "the name boxes")
    check(now().source_name == "Player 1", f"Tab reached {now()}, not the box 'Player 1'")
    s.key("ctrl+a")
    s._run(["xdotool", "type", "--delay", "30", "Ann"])
    tab_to("push button", "Start")
    while now().source_name != "Start":
        since = s.mark()
        s.key("Tab")
        s.wait_event("object:state-changed:focused", lambda e: e.detail1 == 1, since)
    since = s.mark()
    s.key("space")
    s.wait_window_gone("New Game") if s.window_manager else wait_until(
        lambda: s.window("New Game") is None, s.timeout, "the new-game dialog to close")
    check(g.settle(since) in ("action", "hand"), "the table did not take the focus after Start")


def fastest(s: KezSession, table) -> None:
    """The Speed menu from "&Game" with the arrows: Alt+G, Right, Right, down to "Fastest"."""
    for attempt in range(3):
        since = s.mark()
        s.key("alt+g")
        # The menu is open once its first item has the focus; a window manager may still be
        # handing the keyboard over when Alt+G comes.
        try:
            s.wait_event("object:state-changed:focused", lambda e: e.detail1 == 1 and e.source_name == "New Game",
                         since, timeout=3)
        except Failure:
            s.key("Escape")
            continue
        s.key("Right", "Right", "Down", "Down", "Down")
        # On a loaded machine the menu may close again under the arrows before they arrive;
        # then the walk starts over from a closed menu.
        try:
            s.wait_event("object:state-changed:focused", lambda e: e.detail1 == 1 and e.source_name == "Fastest",
                         since, timeout=5)
        except Failure:
            s.key("Escape", "Escape")
            continue
        s.key("Return")
        return
    raise Failure("Alt+G and the arrows never reached 'Fastest' in the Speed menu")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="absolute path of the built program")
    parser.add_argument("--window-manager", default=None, help='a window manager to run, e.g. "openbox"')
    parser.add_argument("--seed", type=int, default=11)
    parser.add_argument("--log", default=None, help="write what a screen reader hears to this file")
    options = parser.parse_args()

    with KezSession(options.program, seed=options.seed, window_manager=options.window_manager) as s:
        g = Game(s)
        try:
            # The program hands the keyboard to the table itself, with or without a window
            # manager: no focus_window() here.
            def table():
                windows = [w for w in s.windows() if w.name == "Kez Cards!"]
                return windows[0] if len(windows) == 1 and s.find(windows[0], role="menu bar", depth=3) else None
            g.table = wait_until(table, 25, "the table window after the start-up window")
            g.canvas = s.find(g.table, name="Card table", depth=4)
            check(g.canvas is not None, f"no 'Card table'\n{s.dump(g.table, depth=3)}")
            s.wait_focus(lambda n: n.name == "Card table", "the table to have the keyboard after the start-up window")
            fastest(s, g.table)
            s.wait_focus(lambda n: n.name == "Card table", "the focus back on the table after the menu")
            g.human = "Ann"
            start_game(s, g)
            g.play()

            # Every banner the table showed was said in a notification.
            banners = {str(e.data or e.source_name) for e in s.events("object:property-change:accessible-name")
                       if e.source_role == "label" and BANNER.match(str(e.data or e.source_name))}
            words = [str(e.data or e.source_name) for e in s.events("object:property-change:accessible-name")
                     if e.source_role == "notification"]
            shown = [e for e in s.events("object:state-changed:showing") if e.source_role == "notification"]
            check(len(shown) >= len(words) > 0, f"{len(words)} words, {len(shown)} notifications shown")
            for banner in banners:
                check(any(banner in w for w in words), f"{banner!r} was shown but never said:\n" + "\n".join(words))
            check(words[-1].startswith("Game over: ") or "Game over: " in words[-1], f"last words: {words[-1]}")
            # A finished table is still: nothing shows or hides on its own, which a screen
            # reader would speak or chatter about.
            still = s.mark()
            time.sleep(2)
            moving = [f"{e.source_role} {e.source_name!r}" for e in s.events("object:state-changed:showing", since=still)]
            check(not moving, "after the game, elements still showed or hid: " + ", ".join(moving))
            # The game walked every way through a turn a person meets: a card put (Return), the
            # deck (D) and the cards taken (O), the next turn (N), and a banner of each kind.
            for key in ("Return", "d", "o", "n"):
                check(g.keys[key] > 0, f"the game never took the way of the key {key!r}: {dict(g.keys)}")
            for kind in ("Draw", "Skip", "Reverse"):
                check(any(b.startswith(kind) for b in banners), f"no {kind} banner in this game: {sorted(banners)}")
            print(f"{g.steps} steps, {len(words)} announcements, keys {dict(sorted(g.keys.items()))}, "
                  f"banners said: {sorted(banners)}")
            if options.log:
                Path(options.log).write_text("\n".join(words) + "\n\n--- events ---\n" + s.event_log() + "\n")
        except Failure:
            print("--- events ---")
            print(s.event_log()[-20000:])
            raise


if __name__ == "__main__":
    sys.exit(run_test(main))
