#!/usr/bin/python3
"""Runs the system's Orca (/usr/bin/orca) for a test on a private desktop. It takes Orca's own
arguments and runs Orca's own start-up code, with three differences:

- its debug file is line-buffered, so that a test reads every line Orca has written so far;
  a stock Orca writes it in blocks and the last lines reach the disk only when it exits;
- the process is called "kez-orca", not "orca";
- it does not look for other processes called "orca".

A stock Orca refuses to start while another process of the same user is called "orca",
whichever desktop that one reads; and a person's own Orca, started while a test runs, would
refuse in turn because of the test's. This Orca reads a desktop and buses of its own, so
neither is a reason to refuse. `--replace` and `--setup` are refused here: with them Orca
kills every process of the user called "orca".

    private_orca.py --user-prefs DIR --debug-file FILE [other Orca arguments]
"""

import builtins
import sys

ORCA = "/usr/bin/orca"
PROCESS_NAME = "kez-orca"


def main() -> int:
    arguments = sys.argv[1:]
    if any(a in ("-r", "--replace", "-s", "--setup") for a in arguments):
        print("private_orca.py: --replace and --setup end every Orca of this user; not here", file=sys.stderr)
        return 2
    try:
        with open(ORCA, encoding="utf-8") as launcher:
            source = launcher.read()
    except OSError as error:
        print(f"private_orca.py: cannot read {ORCA}: {error}", file=sys.stderr)
        return 3
    namespace = {"__name__": "private_orca", "__file__": ORCA}
    # Defines Orca's start-up functions without running them (its main runs only as __main__).
    exec(compile(source, ORCA, "exec"), namespace)  # noqa: S102 - the installed Orca itself

    def line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
        if "b" not in mode and any(m in mode for m in "wax"):
            buffering = 1
        return builtins.open(file, mode, buffering, *args, **kwargs)

    set_process_name = namespace["setProcessName"]
    namespace["open"] = line_buffered_open
    namespace["setProcessName"] = lambda name: set_process_name(PROCESS_NAME)
    namespace["otherOrcas"] = lambda: []
    sys.argv = [PROCESS_NAME, *arguments]
    return namespace["main"]()


if __name__ == "__main__":
    sys.exit(main())
