#!/usr/bin/env python3
"""kez-server and kez-selfplay --server together on this machine's loopback, as the README runs
them: bots play whole games and the server keeps them in its history; a server stopped in the
middle of games tells its players, who stop at once instead of waiting, and it keeps those games
as unfinished; the bots refuse any address but loopback. Every run is bounded in time.

usage: server_test.py KEZ_SERVER KEZ_SELFPLAY WORK_FOLDER
"""
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import time


def start_server(server, work):
    history = os.path.join(work, "history.sqlite")
    log = open(os.path.join(work, "server.log"), "w+")
    proc = subprocess.Popen([server, "--port", "0", "--messages-per-second", "100000", "--history", history],
                            stdout=log, stderr=subprocess.STDOUT)
    deadline = time.time() + 20
    while time.time() < deadline:
        log.seek(0)
        found = re.search(r"listening on ws://127\.0\.0\.1:(\d+)", log.read())
        if found:
            return proc, int(found.group(1)), log, history
        time.sleep(0.05)
    proc.kill()
    sys.exit("kez-server did not say where it listens")


def stop_server(proc, log):
    proc.send_signal(signal.SIGINT)
    code = proc.wait(timeout=30)
    log.seek(0)
    text = log.read()
    if code != 0 or not text.rstrip().endswith("stopped"):
        sys.exit(f"kez-server did not stop cleanly (exit {code}):\n{text}")
    return text


def games_in(history):
    with sqlite3.connect(history) as db:
        return dict(db.execute("SELECT status, count(*) FROM game GROUP BY status").fetchall())


def main():
    server, selfplay, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    # Whole games: 3 tables of four bots, 2 games each.
    proc, port, log, history = start_server(server, os.path.join(work))
    run = subprocess.run([selfplay, "--server", f"ws://127.0.0.1:{port}", "--tables", "3", "--games", "2",
                          "--time-limit", "120"], capture_output=True, text=True, timeout=180)
    if run.returncode != 0 or "3 tables, 6 games, 0 lost" not in run.stdout:
        sys.exit(f"the bots' run failed (exit {run.returncode}):\n{run.stdout}{run.stderr}")
    text = stop_server(proc, log)
    if len(re.findall(r"table \S+ ended", text)) != 6:
        sys.exit(f"the server should log six games ended:\n{text}")
    stored = games_in(history)
    if stored != {1: 6}:
        sys.exit(f"the server's history should hold six finished games, holds {stored}")

    # Stopped mid-game: the bots hear it and end at once, each game counted as lost.
    os.makedirs(os.path.join(work, "stop"))
    proc, port, log, history = start_server(server, os.path.join(work, "stop"))
    bots = subprocess.Popen([selfplay, "--server", f"ws://127.0.0.1:{port}", "--tables", "2", "--games", "500",
                             "--speed", "1", "--time-limit", "120"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    time.sleep(2)
    stop_server(proc, log)
    started = time.time()
    out, err = bots.communicate(timeout=60)
    if time.time() - started > 15:
        sys.exit("the bots waited long after the server stopped")
    summary = re.search(r"2 tables, (\d+) games, (\d+) lost", out)
    if not summary or int(summary.group(2)) == 0 or "server stopping" not in err:
        sys.exit(f"the bots should say the server stopped:\n{out}{err}")
    finished = int(summary.group(1)) - int(summary.group(2))
    stored = games_in(history)
    if stored.get(2) != 2 or stored.get(1, 0) != finished:
        sys.exit(f"the stopped server should keep {finished} finished games and the two it stopped, holds {stored}")

    # Nothing but loopback.
    refused = subprocess.run([selfplay, "--server", "ws://192.0.2.1:9", "--tables", "1"], capture_output=True, text=True,
                             timeout=30)
    if refused.returncode == 0 or "this machine only" not in refused.stderr:
        sys.exit(f"the bots should refuse an address other than loopback:\n{refused.stdout}{refused.stderr}")
    print("kez-server and its bots: whole games kept, a stop told and kept, loopback only")


if __name__ == "__main__":
    main()
