#!/usr/bin/env python3
"""kez-selfplay --replay and --review on a copy of a history file whose pages after the first
were overwritten with garbage (SQLite's integrity check finds it malformed): each must fail,
naming the file and SQLite's reason, and leave the file as it was.

usage: damaged_history_test.py KEZ_SELFPLAY STORED_HISTORY WORK_FOLDER
"""
import os
import shutil
import sqlite3
import subprocess
import sys


def damaged_copy(stored, work):
    os.makedirs(work, exist_ok=True)
    copy = os.path.join(work, "damaged_history.sqlite3")
    for end in ("", "-wal", "-shm"):
        if os.path.exists(copy + end):
            os.remove(copy + end)
    shutil.copyfile(stored, copy)
    with open(copy, "r+b") as f:
        data = bytearray(f.read())
        page = int.from_bytes(data[16:18], "big")
        if len(data) <= 2 * page:
            sys.exit(f"{stored} is too small to damage: {len(data)} bytes")
        data[page:] = b"\xab" * (len(data) - page)
        f.seek(0)
        f.write(data)
    try:
        verdict = sqlite3.connect(f"file:{copy}?mode=ro", uri=True).execute("PRAGMA integrity_check").fetchone()[0]
    except sqlite3.DatabaseError as e:
        verdict = str(e)
    if verdict == "ok":
        sys.exit("the damaged copy passes SQLite's integrity check")
    return copy


def main():
    tool, stored, work = sys.argv[1:4]
    copy = damaged_copy(stored, work)
    with open(copy, "rb") as f:
        before = f.read()
    failures = []
    for args in (["--replay", copy], ["--review", copy, "--games", "1", "--deals", "10"]):
        run = subprocess.run([tool] + args, capture_output=True, text=True, timeout=120)
        said = run.stdout + run.stderr
        print(f"$ kez-selfplay {' '.join(args)}\nexit {run.returncode}\n{said}")
        if run.returncode == 0:
            failures.append(f"{args[0]} exited 0")
        if copy not in run.stderr:
            failures.append(f"{args[0]} did not name the file")
        if "database disk image is malformed" not in run.stderr:
            failures.append(f"{args[0]} did not give SQLite's reason")
    with open(copy, "rb") as f:
        if f.read() != before:
            failures.append("the file was changed")
    if failures:
        sys.exit("FAILED: " + "; ".join(failures))
    print("the damaged file was refused by both readers and left as it was")


if __name__ == "__main__":
    main()
