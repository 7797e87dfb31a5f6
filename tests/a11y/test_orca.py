#!/usr/bin/python3
"""A demo game heard through Orca, the screen reader blind Linux players use, with its speech
recorded (kez_orca.py) on a private desktop: the speed set to "Faster" and the demo started
from the Game menu by keys, then Shift alone pressed every few seconds, as Orca users do to
silence speech, while the computer plays the person's seat to the end.

Fails unless
- the demo plays its game to the end (Shift alone does not take it over);
- Orca speaks every announcement the game makes, in order, repeated words included (from
  Orca's own record of what it speaks), and each reaches the speech server;
- Orca is told of every Shift press and of no other key while the demo plays: the program
  presses no key of its own;
- Orca never says "notification" alone, as it does for a notification shown without words.

Prints how many announcements the game made, how many Orca spoke, and the delays.

    test_orca.py --program /abs/path/to/kez [--seed N] [--shift-every S] [--log FILE]
"""

import argparse
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from kez_a11y import Failure, KezSession, run_test, wait_until  # noqa: E402
from kez_orca import Orca  # noqa: E402

SPEED = "Faster"
SPEEDS = ("Slower", "Normal", "Faster", "Fastest")


def check(condition: bool, message: str) -> None:
    if not condition:
        raise Failure(message)


def words(text: str) -> str:
    return " ".join(text.split())


def wait_quiet(orca: Orca, quiet: float = 0.5, timeout: float = 20) -> None:
    """Until Orca's record has stood still for `quiet` seconds: Orca has dealt with every
    event so far, so what comes next is not heard behind a backlog of the set-up's."""
    last = [len(orca.record()), time.monotonic()]

    def still() -> bool:
        n = len(orca.record())
        if n != last[0]:
            last[:] = [n, time.monotonic()]
        return time.monotonic() - last[1] >= quiet

    wait_until(still, timeout, "Orca to finish what it was saying")


def open_game_menu(s: KezSession, orca: Orca) -> None:
    """Alt+G, with Alt held until Orca has let the program have it: the program receives each
    key only once Orca has answered for it, while Alt+G opens the menu at once, so an Alt
    arriving after the G would close the menu again."""
    for _ in range(3):
        since = s.mark()
        seen = len(orca.keys_pressed())
        s._run(["xdotool", "keydown", "alt"])
        try:
            wait_until(lambda: len(orca.keys_pressed()) > seen, 5, "Orca to be told of Alt")
            time.sleep(0.2)
            s._run(["xdotool", "key", "g"])
        finally:
            s._run(["xdotool", "keyup", "alt"])
        try:
            s.wait_event("object:state-changed:focused", lambda e: e.detail1 == 1 and e.source_name == "New Game",
                         since, timeout=5)
            return
        except Failure:
            s.key("Escape")
            wait_quiet(orca)
    raise Failure("Alt+G never opened the Game menu")


def menu_open(s: KezSession) -> bool:
    """The newest focus went to a menu item: a menu is open and has the keyboard."""
    gained = [e for e in s.events("object:state-changed:focused") if e.detail1 == 1]
    return bool(gained) and gained[-1].source_role in ("menu item", "check menu item", "radio menu item")


def choose_speed(s: KezSession, orca: Orca) -> None:
    """Game menu, Right twice to the Speed menu, down to the speed, Return. A menu the table
    closes again as it takes the keyboard back is opened once more."""
    for _ in range(3):
        open_game_menu(s, orca)
        since = s.mark()
        s.key("Right", "Right", *["Down"] * SPEEDS.index(SPEED))
        try:
            s.wait_event("object:state-changed:focused", lambda e: e.detail1 == 1 and e.source_name == SPEED,
                         since, timeout=5)
        except Failure:
            if menu_open(s):
                s.key("Escape", "Escape")
            wait_quiet(orca)
            continue
        s.key("Return")
        return
    raise Failure(f"the Speed menu never reached {SPEED!r}")


def match_in_order(said: list[tuple[float, str]], spoken) -> list:
    """For each announcement in turn, the first of Orca's utterances after the previous match
    that holds its words; None where there is none."""
    out = []
    at = 0
    for _, text in said:
        found = None
        for k in range(at, len(spoken)):
            if words(text) in words(spoken[k].text):
                found = k
                break
        out.append(found)
        if found is not None:
            at = found + 1
    return out


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="absolute path of the built program")
    parser.add_argument("--seed", type=int, default=3, help="3 deals a short game")
    parser.add_argument("--shift-every", type=float, default=2.0, help="seconds between two Shift presses")
    parser.add_argument("--log", default=None, help="write the announcements and Orca's speech to this file")
    options = parser.parse_args()

    orca = Orca()
    with KezSession(options.program, seed=options.seed, before_program=orca.start, timeout=15) as s:
        def table():
            windows = [w for w in s.windows() if w.name == "Kez Cards!"]
            return windows[0] if len(windows) == 1 and s.find(windows[0], role="menu bar", depth=3) else None

        wait_until(table, 25, "the table window after the start-up window")
        s.wait_focus(lambda n: n.name == "Card table", "the table to have the keyboard")
        wait_quiet(orca)
        choose_speed(s, orca)
        wait_quiet(orca)

        def announcements() -> list[tuple[float, str]]:
            return [(start_wall + e.when - start_mark, str(e.data or e.source_name))
                    for e in s.events("object:property-change:accessible-name", start_mark)
                    if e.source_role == "notification"]

        # From here on the test presses D once, to start the demo, and then Shift alone.
        for _ in range(3):
            open_game_menu(s, orca)
            wait_quiet(orca)
            if not menu_open(s):
                continue
            start_mark, start_wall = s.mark(), time.time()
            s.key("d")
            try:
                wait_until(announcements, 10, "the demo's first words")
                break
            except Failure:
                wait_quiet(orca)
        else:
            raise Failure("the demo never started from the Game menu")

        shifts = 0
        shift_times: list[float] = []
        next_shift = time.monotonic() + options.shift_every
        deadline = time.monotonic() + 60
        while True:
            said = announcements()
            if said and said[-1][1].startswith("Game over: "):
                break
            check(time.monotonic() < deadline, f"the demo did not end within 60 s; last words: {said[-1:]}")
            # The demo plays on: the game never stands still longer than its slowest step.
            quiet_since = said[-1][0] if said else start_wall
            before = sum(1 for t in shift_times if t <= quiet_since)
            check(time.time() - quiet_since < 15,
                  f"the table fell silent after Shift press {before + 1} of {shifts}; last words: {said[-1:]}")
            if time.monotonic() >= next_shift:
                s.key("shift")
                shifts += 1
                shift_times.append(time.time())
                next_shift += options.shift_every
            time.sleep(0.05)
        game_time = time.time() - start_wall

        said = announcements()
        shown = [e for e in s.events("object:state-changed:showing", start_mark)
                 if e.source_role == "notification" and e.detail1 == 1]
        check(len(shown) >= len(said) > 0, f"{len(said)} announcements but {len(shown)} notifications shown")

        # Orca has a moment to catch up, then ends as a desktop ends it and closes its record.
        try:
            wait_until(lambda: None not in match_in_order(said, orca.spoken()), 10, "Orca to speak every announcement")
        except Failure:
            pass
        wait_quiet(orca)
        exit_code = orca.stop()
        spoken = orca.spoken()
        heard = orca.speech_server_heard()
        matched = match_in_order(said, spoken)
        delays = [spoken[k].when - when for (when, _), k in zip(said, matched) if k is not None]
        presses = [k for k in orca.keys_pressed() if k.when >= start_wall]
        summary = (f"{len(said)} announcements in a demo game of {game_time:.1f} s at {SPEED!r}; Orca spoke "
                   f"{len(delays)} of them")
        if delays:
            summary += (f", {sum(delays) / len(delays):.3f} s after the game on average, "
                        f"{max(delays):.3f} s at the longest")
        summary += (f"; {shifts} Shift presses, Orca told of {len(presses)} key presses; "
                    f"{len(heard)} messages reached the speech server")
        print(summary)
        if options.log:
            lines = [f"{when:.3f} {text}" for when, text in said]
            lines += ["", "--- Orca spoke ---"] + [f"{x.when:.3f} {x.text}" for x in spoken]
            lines += ["", "--- keys Orca was told of ---"] + [f"{x.when:.3f} {x.name}" for x in orca.keys_pressed()]
            Path(options.log).write_text("\n".join(lines) + "\n")

        missed = [text for (_, text), k in zip(said, matched) if k is None]
        check(not missed, f"Orca did not speak {len(missed)} of {len(said)} announcements: {missed}")
        check(exit_code == 0, f"Orca did not end cleanly (exit code {exit_code})")
        # Key presses: D, then only the Shift presses of the test.
        check(presses and presses[0].name == "d", f"Orca was not told of D first: {presses[:3]}")
        others = [k.name for k in presses[1:] if k.name not in ("Shift_L", "Shift_R")]
        check(not others, f"Orca was told of keys the test did not press: {others}")
        check(len(presses) - 1 == shifts, f"{shifts} Shift presses, Orca was told of {len(presses) - 1}")
        echoes = [x.text for x in spoken if x.when >= start_wall and words(x.text).lower() == "return"]
        check(not echoes, f"Orca echoed {echoes}")
        # A notification shown without words is read out as the bare word.
        bare = [x.text for x in spoken if words(x.text).rstrip(".").lower() == "notification"]
        check(not bare, f"Orca said {bare!r} for a notification without words")
        # What Orca spoke reached the speech server.
        server = [words(x.text) for x in heard]
        lost = [text for _, text in said if not any(words(text) in line for line in server)]
        check(not lost, f"{len(lost)} announcements never reached the speech server: {lost}")


if __name__ == "__main__":
    sys.exit(run_test(main))
