"""Drives the built program as a screen reader user would: through a real AT-SPI client.

One `KezSession` starts, in a private environment of its own,

    Xvfb (on a free display)  ->  a D-Bus session bus  ->  the AT-SPI bus and registry
    ->  optionally a window manager  ->  the program, in a temporary copy of its folder

and offers what a test needs to look at the program through AT-SPI (find nodes by role and
name, the focused node, a dump of the tree, a log of the events the program sends) and to
press keys on the X display with xdotool, as a person at the keyboard would.

    from kez_a11y import KezSession, Unavailable, SKIP

    with KezSession("/path/to/build/kez", seed=7) as s:
        table = s.wait_for_table()
        s.key("ctrl+n")
        dialog = s.wait_window("New Game")
        box = s.find(dialog, role="text", name="Player 1")
        print(s.dump(dialog))

Everything the session starts runs in a process group of its own, carries a marker in its
environment and dies with the session, also when a check fails or the test is interrupted.
The program's folder is a copy in a temporary folder, so the program keeps its data files
there (it writes them beside itself when it can) and never touches the build folder.

AT-SPI binds a process to one bus when it is first used, so a process runs one session at a
time; pyatspi is imported only once the session's bus is up.

`Unavailable` is raised when a tool is missing or no X server can start; a test then exits
with `SKIP` (77), which ctest reports as skipped.
"""

from __future__ import annotations

import importlib
import importlib.util
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import uuid
from dataclasses import dataclass, field
from pathlib import Path
from typing import Any, Callable, Iterable, Iterator, Optional

SKIP = 77

# What a copy of the program folder needs beside the executable: pictures, cursors, manual,
# translations, sounds.
_PROGRAM_FILE_SUFFIXES = (".jpg", ".png", ".cur", ".chm", ".qm", ".wav")

# The events recorded by default: focus, text and name changes, announcements, windows
# appearing and going, and anything a window does.
DEFAULT_EVENTS = (
    "object:state-changed:focused",
    "object:state-changed:showing",
    "object:state-changed:selected",
    "object:state-changed:checked",
    "object:text-changed",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:announcement",
    "object:selection-changed",
    "object:active-descendant-changed",
    "object:children-changed",
    "window",
)


class Unavailable(Exception):
    """The machine cannot run the session (a tool is missing, no X server starts)."""


class Failure(AssertionError):
    """A check on the program failed; the message says what was expected and what was seen."""


@dataclass
class Event:
    """One AT-SPI event as the listener saw it; the source's name and role are read at once,
    since the object may be gone by the time a test looks."""

    when: float
    type: str
    source_name: str
    source_role: str
    detail1: int
    detail2: int
    data: Any
    source: Any = field(repr=False, default=None)

    def __str__(self) -> str:
        data = f" {self.data!r}" if self.data not in (None, "") else ""
        return (f"{self.when:7.3f} {self.type} [{self.source_role}] {self.source_name!r} "
                f"{self.detail1},{self.detail2}{data}")


def wait_until(check: Callable[[], Any], timeout: float, what: str, interval: float = 0.05) -> Any:
    """Polls `check` until it returns something true and returns that; raises `Failure`
    naming `what` after `timeout` seconds. Exceptions from `check` count as "not yet": the
    tree changes under a client while windows come and go."""
    deadline = time.monotonic() + timeout
    last_error: Optional[BaseException] = None
    while True:
        try:
            result = check()
            if result:
                return result
        except Exception as error:  # noqa: BLE001 - a vanishing node raises anything
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(interval)


class KezSession:
    """The program running in a private X display and accessibility bus.

    program        path of the built executable (absolute; the program folder is its folder)
    seed           passed as --seed, so games are the same every run
    window_manager None for a bare X server, or a window manager's command ("openbox")
    args           further command-line arguments for the program
    events         event types the listener records (prefixes, as pyatspi takes them)
    timeout        default seconds for every wait
    keep           keep the temporary folder (for looking at the program's data files)
    before_program runs once the desktop and its buses are up, before the program starts: for
                   starting what a person would have running before they start the game
    """

    def __init__(self, program: str | os.PathLike, seed: int = 1, window_manager: Optional[str] = None,
                 args: Iterable[str] = (), events: Iterable[str] = DEFAULT_EVENTS, timeout: float = 10.0,
                 screen: str = "1024x768x24", keep: bool = False,
                 before_program: Optional[Callable[["KezSession"], None]] = None) -> None:
        self.program = Path(program)
        self.seed = seed
        self.window_manager = window_manager
        self.args = list(args)
        self.event_types = list(events)
        self.timeout = timeout
        self.screen = screen
        self.keep = keep
        self.before_program = before_program

        self.work: Optional[Path] = None
        self.program_folder: Optional[Path] = None
        self.display: Optional[str] = None
        self.env: dict[str, str] = {}
        self.app_process: Optional[subprocess.Popen] = None
        self.pyatspi: Any = None
        self._processes: list[tuple[str, subprocess.Popen]] = []
        # The marker names this process, so that a later session can tell what an earlier one
        # left behind when it was killed outright.
        self._marker = f"{os.getpid()}-{uuid.uuid4().hex}"
        self._events: list[Event] = []
        self._events_lock = threading.Lock()
        self._listener_thread: Optional[threading.Thread] = None
        self._listener_ready = threading.Event()
        self._started = 0.0

    # --- Starting and stopping --------------------------------------------------------------

    def __enter__(self) -> "KezSession":
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc: Any) -> None:
        self.stop()

    def start(self) -> None:
        self._started = time.monotonic()
        self._check_tools()
        _clear_killed_sessions()
        if not self.program.is_absolute() or not self.program.is_file():
            raise Failure(f"the program must be given by an absolute path to a file: {self.program}")

        self.work = Path(tempfile.mkdtemp(prefix=f"kez-a11y-{os.getpid()}-"))
        home = self.work / "home"
        runtime = self.work / "runtime"
        for folder in (home, runtime, home / ".config", home / ".local/share", home / ".cache"):
            folder.mkdir(parents=True, exist_ok=True)
        runtime.chmod(0o700)
        self.program_folder = self._copy_program(self.work / "program")

        # Nothing from the caller's desktop may leak in: no display, no session bus, no
        # accessibility bus, no settings of the caller's home.
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                            "XAUTHORITY", "QT_QPA_PLATFORM", "SESSION_MANAGER", "XDG_SESSION_TYPE")}
        env.update({
            "HOME": str(home),
            "XDG_CONFIG_HOME": str(home / ".config"),
            "XDG_DATA_HOME": str(home / ".local/share"),
            "XDG_CACHE_HOME": str(home / ".cache"),
            "XDG_RUNTIME_DIR": str(runtime),
            "NO_AT_BRIDGE": "0",
            "KEZ_A11Y_SESSION": self._marker,
        })
        self.env = env

        self._start_x_server()
        self._start_session_bus()
        self._start_accessibility_bus()
        if self.window_manager:
            self._spawn("window manager", self.window_manager.split())
            # A window manager announces itself on the root window before it manages windows.
            wait_until(lambda: self._root_property("_NET_SUPPORTING_WM_CHECK"), self.timeout,
                       f"the window manager {self.window_manager} to start")

        # The client side of AT-SPI reads these when it first connects, which is on import.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME"):
            os.environ[key] = self.env[key]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        self.pyatspi = importlib.import_module("pyatspi")
        self._start_listener()
        if self.before_program is not None:
            self.before_program(self)

        app_env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       QT_QPA_PLATFORM="xcb")
        self.app_process = self._spawn(
            "program", [str(self.program_folder / self.program.name), "--seed", str(self.seed), *self.args],
            env=app_env)

    def stop(self) -> None:
        """Ends everything the session started, newest first, then anything else still
        carrying the session's marker; removes the temporary folder unless kept."""
        if self.pyatspi is not None and self._listener_thread is not None:
            try:
                self.pyatspi.Registry.stop()
            except Exception:  # noqa: BLE001 - the bus may already be gone
                pass
            self._listener_thread.join(timeout=2)
            self._listener_thread = None
        for _, process in reversed(self._processes):
            self._end(process)
        self._processes.clear()
        self._end_marked()
        if self.work is not None and not self.keep:
            shutil.rmtree(self.work, ignore_errors=True)

    # --- Finding things ---------------------------------------------------------------------

    def application(self) -> Any:
        """The program's application node, found by its process id."""
        pid = self.app_process.pid if self.app_process else None

        def look() -> Any:
            if self.app_process is not None and self.app_process.poll() is not None:
                raise Failure(f"the program ended with exit code {self.app_process.returncode}")
            desktop = self.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == pid:
                    return app
            return None

        return wait_until(look, self.timeout, "the program to appear on the accessibility bus")

    def windows(self) -> list[Any]:
        """The program's top-level windows that are showing."""
        app = self.application()
        out = []
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and self.has_state(window, "showing"):
                out.append(window)
        return out

    def window(self, name: str) -> Optional[Any]:
        for window in self.windows():
            if window.name == name:
                return window
        return None

    def wait_window(self, name: str, timeout: Optional[float] = None) -> Any:
        """Waits for a showing top-level window named `name` and returns it."""
        return wait_until(lambda: self.window(name), timeout or self.timeout, f"the window {name!r}")

    def wait_window_gone(self, name: str, timeout: Optional[float] = None) -> None:
        """Waits until no showing window is named `name`. Without a window manager the
        keyboard then goes back to the program's one remaining window, as a window manager
        would give it."""
        wait_until(lambda: self.window(name) is None, timeout or self.timeout, f"the window {name!r} to close")
        if not self.window_manager:
            left = self.windows()
            if len(left) == 1:
                self.focus_window(left[0].name)

    def wait_for_table(self, timeout: Optional[float] = None) -> Any:
        """Waits for the start-up window to hand over to the table window (a "Kez Cards!"
        window with a menu bar, and no other "Kez Cards!" window left) and returns it."""
        def table() -> Any:
            windows = [w for w in self.windows() if w.name == "Kez Cards!"]
            if len(windows) != 1:
                return None
            return windows[0] if self.find(windows[0], role="menu bar", depth=3) is not None else None

        found = wait_until(table, timeout or self.timeout, "the table window after the start-up window")
        if not self.window_manager:
            # With no window manager nothing gives a new window the keyboard.
            self.focus_window("Kez Cards!")
        return found

    @staticmethod
    def walk(node: Any, depth: int = 64) -> Iterator[Any]:
        """`node` and everything under it, depth first, down to `depth` levels."""
        yield node
        if depth <= 0:
            return
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from KezSession.walk(child, depth - 1)

    def find_all(self, root: Any, role: Optional[str] = None, name: Optional[str] = None,
                 where: Optional[Callable[[Any], bool]] = None, depth: int = 64) -> list[Any]:
        """Nodes under `root` (itself included) with the role (pyatspi's role name, e.g.
        "push button", "text", "list") and the name given, for which `where` holds."""
        out = []
        for node in self.walk(root, depth):
            if role is not None and node.getRoleName() != role:
                continue
            if name is not None and node.name != name:
                continue
            if where is not None and not where(node):
                continue
            out.append(node)
        return out

    def find(self, root: Any, role: Optional[str] = None, name: Optional[str] = None,
             where: Optional[Callable[[Any], bool]] = None, depth: int = 64) -> Optional[Any]:
        found = self.find_all(root, role, name, where, depth)
        return found[0] if found else None

    def wait_find(self, root: Any, role: Optional[str] = None, name: Optional[str] = None,
                  where: Optional[Callable[[Any], bool]] = None, timeout: Optional[float] = None) -> Any:
        return wait_until(lambda: self.find(root, role, name, where), timeout or self.timeout,
                          f"a node role={role!r} name={name!r}")

    def has_state(self, node: Any, state: str) -> bool:
        """`state` by its pyatspi name without the prefix: "focused", "showing", "editable"..."""
        return node.getState().contains(getattr(self.pyatspi, "STATE_" + state.upper().replace(" ", "_")))

    def states(self, node: Any) -> list[str]:
        return sorted(self.pyatspi.stateToString(s) for s in node.getState().getStates())

    def active_window(self) -> Optional[Any]:
        """The program's window that has the keyboard, if any."""
        for window in self.windows():
            if self.has_state(window, "active"):
                return window
        return None

    def focused(self) -> Optional[Any]:
        """The node that has the keyboard focus: the focused node of the active window."""
        for window in self.windows():
            if not self.has_state(window, "active"):
                continue
            found = self.find(window, where=lambda n: self.has_state(n, "focused"))
            if found is not None:
                return found
        return None

    def wait_focus(self, where: Callable[[Any], bool], what: str, timeout: Optional[float] = None) -> Any:
        """Waits until the focused node satisfies `where`; returns it."""
        def look() -> Any:
            node = self.focused()
            return node if node is not None and where(node) else None

        try:
            return wait_until(look, timeout or self.timeout, what)
        except Failure as failure:
            node = self.focused()
            raise Failure(f"{failure}; the focus is on {self.describe(node)}") from None

    def describe(self, node: Any) -> str:
        if node is None:
            return "nothing"
        try:
            return f"[{node.getRoleName()}] {node.name!r} ({', '.join(self.states(node))})"
        except Exception as error:  # noqa: BLE001
            return f"<gone: {error}>"

    def text(self, node: Any) -> str:
        """The text of a node with the Text interface (a text box, a label)."""
        t = node.queryText()
        return t.getText(0, t.characterCount)

    def dump(self, root: Optional[Any] = None, depth: int = 64) -> str:
        """The tree under `root` (the application by default), one node a line, indented."""
        lines: list[str] = []

        def visit(node: Any, level: int) -> None:
            lines.append("  " * level + self.describe(node))
            if level >= depth:
                return
            for i in range(node.childCount):
                child = node.getChildAtIndex(i)
                if child is not None:
                    visit(child, level + 1)

        visit(root if root is not None else self.application(), 0)
        return "\n".join(lines)

    # --- Events ------------------------------------------------------------------------------

    def events(self, prefix: str = "", since: float = 0.0) -> list[Event]:
        """Recorded events whose type starts with `prefix`, from `since` (a `mark()`) on."""
        with self._events_lock:
            return [e for e in self._events if e.type.startswith(prefix) and e.when >= since]

    def mark(self) -> float:
        """A point in the event log; pass it as `since` to see only what came after."""
        return time.monotonic() - self._started

    def wait_event(self, prefix: str, where: Callable[[Event], bool] = lambda e: True, since: float = 0.0,
                   timeout: Optional[float] = None) -> Event:
        """Waits for an event of the type `prefix` for which `where` holds; returns it."""
        def look() -> Optional[Event]:
            for event in self.events(prefix, since):
                if where(event):
                    return event
            return None

        return wait_until(look, timeout or self.timeout, f"an event {prefix!r}")

    def event_log(self, since: float = 0.0) -> str:
        return "\n".join(str(e) for e in self.events("", since))

    # --- The keyboard and the screen --------------------------------------------------------

    def key(self, *keys: str, window: Optional[str] = None) -> None:
        """Presses keys by xdotool's names ("ctrl+n", "F1", "Escape", "Down"). Without
        `window` they go through the X server's input, to whatever has the focus, as typed
        keys do; with an X window id they are sent to that window."""
        command = ["xdotool", "key", "--delay", "30"]
        if window is not None:
            command += ["--window", window]
        self._run(command + list(keys))

    def window_id(self, name: str) -> str:
        """The X window id of the program's window titled `name`."""
        def look() -> Optional[str]:
            result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                                    env=self.env, capture_output=True, text=True, timeout=5)
            ids = result.stdout.split()
            return ids[-1] if ids else None

        return wait_until(look, self.timeout, f"the X window {name!r}")

    def focus_window(self, name: str) -> None:
        """Gives the X input focus to the program's window titled `name`, as a window manager
        does when a window appears; needed only when the session runs without one."""
        self._run(["xdotool", "windowfocus", "--sync", self.window_id(name)])

    def screenshot(self, path: str | os.PathLike) -> None:
        """The whole screen as a PNG, for looking at a failure (needs ImageMagick)."""
        self._run(["import", "-window", "root", str(path)])

    def data_file(self, name: str) -> Path:
        """A file of the program's data folder, which is its temporary program folder."""
        assert self.program_folder is not None
        return self.program_folder / name

    # --- Internals ---------------------------------------------------------------------------

    def _check_tools(self) -> None:
        missing = [tool for tool in ("Xvfb", "xdotool", "dbus-daemon") if shutil.which(tool) is None]
        for path in ("/usr/libexec/at-spi-bus-launcher", "/usr/libexec/at-spi2-registryd"):
            if not os.access(path, os.X_OK):
                missing.append(path)
        if self.window_manager and shutil.which(self.window_manager.split()[0]) is None:
            missing.append(self.window_manager.split()[0])
        if self.window_manager and shutil.which("xprop") is None:
            missing.append("xprop")
        if importlib.util.find_spec("pyatspi") is None:
            missing.append("python3-pyatspi")
        if missing:
            raise Unavailable("missing: " + ", ".join(missing) + " (scripts/setup.sh installs them)")

    def _copy_program(self, folder: Path) -> Path:
        # The executable is copied, not linked: the program finds its folder through the
        # resolved path of its executable.
        folder.mkdir()
        shutil.copy2(self.program, folder / self.program.name)
        for file in self.program.parent.iterdir():
            if file.suffix.lower() in _PROGRAM_FILE_SUFFIXES and file.is_file():
                os.symlink(file, folder / file.name)
        return folder

    def spawn(self, role: str, command: list[str], env: Optional[dict[str, str]] = None,
              **kwargs: Any) -> subprocess.Popen:
        """Starts `command` as part of the session, in the session's environment (or `env`)
        and its temporary folder's log `<role>.log`; it is ended with the session."""
        return self._spawn(role, command, env, **kwargs)

    def _spawn(self, role: str, command: list[str], env: Optional[dict[str, str]] = None,
               **kwargs: Any) -> subprocess.Popen:
        log = open(self.work / f"{role.replace(' ', '-')}.log", "wb")  # type: ignore[operator]
        kwargs.setdefault("stdout", log)
        kwargs.setdefault("stderr", log)
        # A process group of its own, ended as a whole; and killed by the kernel if this
        # process dies without cleaning up (ctest's timeout kills it outright).
        process = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", "--", *command], env=env or self.env,
                                   start_new_session=True, stdin=subprocess.DEVNULL, **kwargs)
        log.close()
        self._processes.append((role, process))
        return process

    def _run(self, command: list[str]) -> None:
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=10)
        if result.returncode != 0:
            raise Failure(f"{' '.join(command)} failed: {result.stderr.strip()}")

    def _start_x_server(self) -> None:
        # -displayfd lets the server take the first free display and tell which.
        read_end, write_end = os.pipe()
        self._spawn("x server", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                                 "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        number = self._read_line(read_end, "the X server to start")
        if not number.isdigit():
            raise Unavailable(f"the X server did not start (it said {number!r}); see {self.work}/x-server.log")
        self.display = ":" + number
        self.env["DISPLAY"] = self.display

    def _start_session_bus(self) -> None:
        read_end, write_end = os.pipe()
        self._spawn("session bus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                    f"--print-address={write_end}"], pass_fds=(write_end,))
        os.close(write_end)
        address = self._read_line(read_end, "the D-Bus session bus to start")
        if not address:
            raise Unavailable("the D-Bus session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self) -> None:
        self._spawn("accessibility bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # The launcher owns org.a11y.Bus on the session bus once the accessibility bus is up.
        wait_until(lambda: self._bus_has("org.a11y.Bus"), self.timeout, "the accessibility bus launcher")
        # The registry is normally started on demand by the accessibility bus; started here it
        # is there before the first client asks. A second one finds the name taken and ends.
        self._spawn("registry", ["/usr/libexec/at-spi2-registryd"])

    def _bus_has(self, name: str) -> bool:
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
            env=self.env, capture_output=True, text=True, timeout=5)
        return "boolean true" in result.stdout

    def _root_property(self, name: str) -> bool:
        result = subprocess.run(["xprop", "-root", name], env=self.env, capture_output=True, text=True, timeout=5)
        return result.returncode == 0 and "not found" not in result.stdout and "no such atom" not in result.stdout

    def _read_line(self, fd: int, what: str) -> str:
        """The first line written to `fd`, waiting at most the session's timeout."""
        import select

        data = b""
        deadline = time.monotonic() + self.timeout
        try:
            while b"\n" not in data:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Unavailable(f"timed out waiting for {what}")
                ready, _, _ = select.select([fd], [], [], left)
                if not ready:
                    continue
                chunk = os.read(fd, 4096)
                if not chunk:
                    break
                data += chunk
        finally:
            os.close(fd)
        return data.decode(errors="replace").strip()

    def _start_listener(self) -> None:
        registry = self.pyatspi.Registry

        def record(event: Any) -> None:
            try:
                source = event.source
                name = source.name if source is not None else ""
                role = source.getRoleName() if source is not None else ""
            except Exception:  # noqa: BLE001 - the source may be gone already
                source, name, role = None, "", ""
            data = event.any_data
            if data is not None and not isinstance(data, (str, int, float, bool)):
                try:
                    data = data.name
                except Exception:  # noqa: BLE001
                    data = repr(data)
            with self._events_lock:
                self._events.append(Event(self.mark(), event.type, name or "", role or "", event.detail1,
                                          event.detail2, data, source))

        registry.registerEventListener(record, *self.event_types)

        def run() -> None:
            self._listener_ready.set()
            registry.start()

        self._listener_thread = threading.Thread(target=run, name="at-spi events", daemon=True)
        self._listener_thread.start()
        self._listener_ready.wait(timeout=self.timeout)

    def _end(self, process: subprocess.Popen) -> None:
        if process.poll() is not None:
            return
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait(timeout=3)

    def _end_marked(self) -> None:
        """Kills what the session's processes started in groups of their own (the buses
        started on demand), found by the marker in their environment."""
        marker = f"KEZ_A11Y_SESSION={self._marker}".encode()
        me = os.getpid()
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit() or int(entry.name) == me:
                continue
            try:
                if marker in (entry / "environ").read_bytes().split(b"\0"):
                    os.kill(int(entry.name), signal.SIGKILL)
            except (OSError, ValueError):
                continue


def _alive(pid: int) -> bool:
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    return True


def _clear_killed_sessions() -> None:
    """Ends what sessions of processes killed outright left: a process's children die with
    it, but not what they started in turn (the accessibility bus's own daemon). Found by the
    marker in their environment, whose owner is gone; their temporary folders go too."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            for variable in (entry / "environ").read_bytes().split(b"\0"):
                if variable.startswith(b"KEZ_A11Y_SESSION="):
                    owner = int(variable.split(b"=", 1)[1].split(b"-", 1)[0])
                    if not _alive(owner):
                        os.kill(int(entry.name), signal.SIGKILL)
                    break
        except (OSError, ValueError):
            continue
    for folder in Path(tempfile.gettempdir()).glob("kez-a11y-*-*"):
        try:
            owner = int(folder.name.split("-")[2])
        except (IndexError, ValueError):
            continue
        if not _alive(owner):
            shutil.rmtree(folder, ignore_errors=True)


def run_test(main: Callable[[], None]) -> int:
    """Runs a test's `main`, turning the outcome into the exit code ctest reads: 0 passed,
    1 failed (with the message), SKIP when the machine cannot run the session. SIGTERM
    (ctest's timeout, a Ctrl+C) ends the session cleanly too."""
    def terminated(signum: int, frame: Any) -> None:
        raise KeyboardInterrupt(f"signal {signum}")

    signal.signal(signal.SIGTERM, terminated)
    try:
        main()
    except Unavailable as reason:
        print(f"SKIPPED: the accessibility test cannot run here: {reason}")
        return SKIP
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("PASSED")
    return 0
