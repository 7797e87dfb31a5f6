"""The screen reader blind Linux players use, Orca, on a `KezSession`'s private desktop, with
its speech recorded instead of played.

    from kez_a11y import KezSession
    from kez_orca import Orca

    orca = Orca()
    with KezSession(program, before_program=orca.start) as s:
        ...
        orca.stop()                   # a clean exit: Orca says goodbye and closes its record
        for line in orca.spoken():    # what Orca spoke, with the time it spoke it
            ...

`start` runs, in the session's environment and temporary folder:

    speech-dispatcher (its configuration in a folder of its own, one output module:
    speech_file_module.py, which writes every message to a file instead of a sound card)
    ->  Orca (private_orca.py: the system's Orca, its preferences in a folder of its own,
    braille and sounds off, its debug record line-buffered), waiting until Orca has said
    that it is on.

Orca's debug record is what Orca itself says it spoke ("SPEECH OUTPUT: '...'", with the time)
and which keys it saw; the module's file is what reached the speech server. Both processes
belong to the session and end with it, by their process group and by the session's marker
(the module speech-dispatcher starts, and anything Orca starts detached, carry it too).

`Unavailable` (the test skips) when Orca or speech-dispatcher is not installed, or Orca
cannot start on the desktop; the reason names the log to read.
"""

from __future__ import annotations

import os
import re
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass
from datetime import datetime, timedelta, timezone
from pathlib import Path
from typing import Optional

from kez_a11y import Failure, KezSession, Unavailable, wait_until

HERE = Path(__file__).resolve().parent
ORCA = "/usr/bin/orca"
SPEECH_DISPATCHER = "speech-dispatcher"

# "15:04:05.123456 - SPEECH OUTPUT: 'Ann put Red 5.' {'established': False}" in Orca's debug
# record: the time of day, the text, and the voice (" voice=uppercase" first for some texts).
_SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d{6}) - SPEECH OUTPUT: '(.*)'\s*(?:voice=\S+\s*)?(?:\{.*\})?$")
# A key event Orca was told of is a block of "name=value" lines under "KEYBOARD_EVENT:  type=...".
_KEY_EVENT = re.compile(r"^KEYBOARD_EVENT:\s+type=(\S+)")
_KEY_FIELD = re.compile(r"^\s+(\w+)=(.*)$")


@dataclass
class Spoken:
    when: float  # seconds since the epoch
    text: str


@dataclass
class KeySeen:
    when: float  # seconds since the epoch
    name: str    # X key name: "Return", "Shift_L", "g"


class Orca:
    def __init__(self, startup_timeout: float = 30.0) -> None:
        self.startup_timeout = startup_timeout
        self.session: Optional[KezSession] = None
        self.folder: Optional[Path] = None
        self.debug_file: Optional[Path] = None
        self.speech_file: Optional[Path] = None
        self.process: Optional[subprocess.Popen] = None
        self.speech_server: Optional[subprocess.Popen] = None
        # Orca writes its record in local time without a date; the day is the day it started.
        self._day = datetime.now(timezone.utc).date()

    # --- Starting and stopping ---------------------------------------------------------------

    def start(self, session: KezSession) -> None:
        missing = [tool for tool in (ORCA,) if not os.access(tool, os.X_OK)]
        if shutil.which(SPEECH_DISPATCHER) is None:
            missing.append(SPEECH_DISPATCHER)
        if missing:
            raise Unavailable("missing: " + ", ".join(missing) + " (scripts/setup.sh installs them)")
        assert session.work is not None
        self.session = session
        self.folder = session.work / "orca"
        self.folder.mkdir()
        self.debug_file = self.folder / "orca-debug.txt"
        self.speech_file = self.folder / "speech.txt"
        self.speech_file.touch()
        self._day = datetime.now(timezone.utc).date()
        self._start_speech_server(session)
        self._start_orca(session)

    def _start_speech_server(self, session: KezSession) -> None:
        assert self.folder is not None and self.speech_file is not None
        config = self.folder / "speech-dispatcher"
        (config / "modules").mkdir(parents=True)
        modules = self.folder / "speech-modules"
        modules.mkdir()
        logs = self.folder / "speech-logs"
        logs.mkdir()
        (modules / "sd_kez_file").symlink_to(HERE / "speech_file_module.py")
        (config / "speechd.conf").write_text(
            f'LogLevel 3\nLogDir "{logs}"\n'
            'AddModule "kez-file" "sd_kez_file" "kez-file.conf"\n'
            'DefaultModule "kez-file"\nDefaultLanguage "en"\n')
        (config / "modules" / "kez-file.conf").write_text(f'SpeechFile "{self.speech_file}"\n')
        # The same configuration where a speech-dispatcher started on demand by a client
        # looks for it, should a client not find this one.
        user_config = Path(session.env["XDG_CONFIG_HOME"]) / "speech-dispatcher"
        if not user_config.exists():
            user_config.symlink_to(config)
        self.speech_server = session.spawn(
            "speech dispatcher", [SPEECH_DISPATCHER, "--run-single", "--timeout", "0", "--config-dir", str(config),
                                  "--module-dir", str(modules)])
        socket = Path(session.env["XDG_RUNTIME_DIR"]) / "speech-dispatcher" / "speechd.sock"

        def up() -> bool:
            if self.speech_server is not None and self.speech_server.poll() is not None:
                raise Unavailable(f"speech-dispatcher ended at start (exit code {self.speech_server.returncode}); "
                                  f"see {logs} and {session.work}/speech-dispatcher.log")
            return socket.exists()

        try:
            wait_until(up, 10, "speech-dispatcher's socket")
        except Failure as failure:
            raise Unavailable(str(failure)) from None

    def _start_orca(self, session: KezSession) -> None:
        assert self.folder is not None and self.debug_file is not None
        prefs = self.folder / "orca-prefs"
        prefs.mkdir()
        # Orca writes the time of day in its record; in UTC it reads the same as this process.
        env = dict(session.env, TZ="UTC", GSETTINGS_BACKEND="memory")
        self.process = session.spawn(
            "orca", [sys.executable, str(HERE / "private_orca.py"), "--user-prefs", str(prefs),
                     "--debug-file", str(self.debug_file), "--disable", "braille,braille-monitor,sound"],
            env=env)

        def said_on() -> bool:
            if self.process is not None and self.process.poll() is not None:
                raise Unavailable(f"Orca ended at start (exit code {self.process.returncode}); see "
                                  f"{session.work}/orca.log and {self.debug_file}")
            return any(True for _ in self.spoken())

        try:
            wait_until(said_on, self.startup_timeout, "Orca to speak for the first time")
        except Failure as failure:
            raise Unavailable(f"{failure}; see {session.work}/orca.log and {self.debug_file}") from None

    def stop(self, timeout: float = 10.0) -> Optional[int]:
        """Asks Orca to end (SIGTERM, as a desktop ends it) and waits: Orca says goodbye, lets
        go of the speech server and closes its record. Returns its exit code, None if it had
        to be killed."""
        if self.process is None or self.process.poll() is not None:
            return None if self.process is None else self.process.returncode
        try:
            os.kill(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            return self.process.poll()
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait(timeout=5)
            return None

    # --- What Orca did ------------------------------------------------------------------------

    def record(self) -> list[str]:
        if self.debug_file is None or not self.debug_file.exists():
            return []
        return self.debug_file.read_text(encoding="utf-8", errors="replace").splitlines()

    def _time(self, hours: str, minutes: str, seconds: str, micro: str) -> float:
        moment = datetime(self._day.year, self._day.month, self._day.day, int(hours), int(minutes), int(seconds),
                          int(micro), tzinfo=timezone.utc)
        # A run across midnight: the record's time of day is then before the start's.
        if moment.timestamp() < time.time() - 12 * 3600:
            moment += timedelta(days=1)
        return moment.timestamp()

    def spoken(self) -> list[Spoken]:
        """Every "SPEECH OUTPUT" of Orca's record, oldest first."""
        out = []
        for line in self.record():
            match = _SPOKEN.match(line)
            if match:
                out.append(Spoken(self._time(*match.groups()[:4]), match.group(5)))
        return out

    def keys_pressed(self) -> list[KeySeen]:
        """The key presses Orca was told of, oldest first, with the time each was made."""
        out = []
        fields: Optional[dict[str, str]] = None
        for line in self.record() + [""]:
            event = _KEY_EVENT.match(line)
            field = _KEY_FIELD.match(line) if fields is not None else None
            if field:
                fields[field.group(1)] = field.group(2)
                continue
            if fields is not None and fields.get("type") == "ATSPI_KEY_PRESSED_EVENT":
                try:
                    out.append(KeySeen(float(fields.get("time", "0")), fields.get("keyval_name", "").strip("()")))
                except ValueError:
                    pass
            fields = {"type": event.group(1)} if event else None
        return out

    def speech_server_heard(self) -> list[Spoken]:
        """What reached the speech server through the module, oldest first."""
        if self.speech_file is None or not self.speech_file.exists():
            return []
        out = []
        for line in self.speech_file.read_text(encoding="utf-8", errors="replace").splitlines():
            when, _, text = line.partition("\t")
            try:
                out.append(Spoken(float(when), text))
            except ValueError:
                continue
        return out
