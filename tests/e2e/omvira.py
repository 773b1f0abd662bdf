# One run of the built application on the private desktop: its own home and config folders, a fake wall
# clock the test moves, its output in a file, and the database read and written with the sqlite3 tool.
import calendar
import glob
import json
import os
import subprocess
import time

import a11y
from desktop import X_ERRORS
from processes import wait_until

APP_NAME = "Quillbrooke Omvira"
_FAKETIME_LIBRARIES = ("/usr/lib/*/faketime/libfaketime.so.1", "/usr/lib/faketime/libfaketime.so.1",
                       "/usr/lib64/faketime/libfaketime.so.1")


def faketime_library():
    for pattern in _FAKETIME_LIBRARIES:
        found = sorted(glob.glob(pattern))
        if found:
            return found[0]
    raise AssertionError("libfaketime.so.1 not found: is the libfaketime package installed?")


class FakeClock:
    """The application's wall clock: real time plus an offset kept in the timestamp file.

    The offset form keeps the clock running; rewriting the file moves it (forwards or back) while the
    application runs. Monotonic clocks are left alone, so the application's timers keep their pace.
    """

    def __init__(self, path):
        self.path = path

    def set(self, year, month, day, hour, minute, second=0):
        """Makes the clock read this UTC date and time now, and run on from there."""
        target = calendar.timegm((year, month, day, hour, minute, second, 0, 0, 0))
        self._write_offset(target - time.time())

    def _write_offset(self, offset):
        temporary = self.path + ".new"
        with open(temporary, "w") as out:
            out.write(f"{round(offset):+d}\n")
        os.replace(temporary, self.path)

    def env(self):
        return {"LD_PRELOAD": faketime_library(), "FAKETIME_TIMESTAMP_FILE": self.path, "FAKETIME_NO_CACHE": "1",
                "FAKETIME_DONT_FAKE_MONOTONIC": "1"}


class AppRun:
    def __init__(self, desktop, executable, workdir, log):
        self.desktop = desktop
        self.executable = executable
        self.workdir = workdir
        self.log = log
        self.home = os.path.join(workdir, "home")
        self.config = os.path.join(self.home, ".config")
        self.runtime = os.path.join(workdir, "runtime")
        self.tmp = os.path.join(workdir, "tmp")
        for folder in (self.home, self.config, self.tmp):
            os.makedirs(folder, exist_ok=True)
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        self.output_path = os.path.join(workdir, "app-output.log")
        self.clock = FakeClock(os.path.join(workdir, "faketime"))
        self.process = None

    # Files the application keeps.

    @property
    def data_folder(self):
        return os.path.join(self.config, "Quillbrooke")

    @property
    def prefs_path(self):
        return os.path.join(self.data_folder, "quillbrooke-omvira.prefs")

    @property
    def db_path(self):
        return os.path.join(self.data_folder, f"{APP_NAME}.db")

    def prefs(self):
        with open(self.prefs_path, encoding="utf-8") as prefs:
            lines = prefs.read().splitlines()
        return [tuple(line.split("=", 1)) for line in lines if line]

    def db_is_plain(self):
        with open(self.db_path, "rb") as db:
            return db.read(16) == b"SQLite format 3\0"

    def sql_error_of(self, statement):
        """What the sqlite3 tool says when the statement fails (empty when it works)."""
        result = subprocess.run(["sqlite3", "-batch", "-bail", self.db_path, statement], capture_output=True,
                                text=True, encoding="utf-8", timeout=30)
        return "" if result.returncode == 0 else (result.stderr.strip() or f"exit code {result.returncode}")

    def sql(self, statement):
        """Runs SQL through the sqlite3 command-line tool; the rows as dictionaries."""
        result = subprocess.run(["sqlite3", "-batch", "-bail", "-cmd", ".timeout 10000", "-json", self.db_path,
                                 statement], capture_output=True, text=True, encoding="utf-8", timeout=30)
        if result.returncode != 0:
            raise AssertionError(f"sqlite3 failed on {statement!r}: {result.stderr.strip()}")
        return json.loads(result.stdout) if result.stdout.strip() else []

    # The process.

    def env(self):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": self.runtime,
            "TMPDIR": self.tmp,
            "DISPLAY": self.desktop.display_name,
            "DBUS_SESSION_BUS_ADDRESS": self.desktop.bus_address,
            "LANG": "C.UTF-8",
            "TZ": "UTC",
            "QT_QPA_PLATFORM": "xcb",
            # The accessibility bridge on, whatever the desktop's settings say.
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        }
        env.update(self.clock.env())
        return env

    def start(self):
        if not os.path.exists(self.clock.path):
            self.clock._write_offset(0)
        self.process = self.desktop.processes.start("quillbrooke-omvira", [self.executable], self.env(),
                                                    self.output_path)
        return self

    def stop(self):
        if self.process is not None:
            self.desktop.processes.stop(self.process)

    def output(self):
        try:
            with open(self.output_path, encoding="utf-8", errors="replace") as out:
                return out.read()
        except OSError:
            return ""

    def check_alive(self):
        """Raises at once when the application has exited, instead of waiting on for it."""
        code = self.process.poll()
        if code is not None:
            raise AssertionError(f"the application exited (code {code}); its output:\n{self.output()[-3000:]}")

    def wait(self, what, condition, timeout=30, interval=0.2):
        return wait_until(what, condition, timeout, interval=interval, transient=a11y.errors() + X_ERRORS + (OSError,),
                          abort=self.check_alive)

    def stays(self, what, condition, seconds):
        """Checks that condition() holds for the next seconds: a thing that must not happen does not."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.check_alive()
            try:
                holds = condition()
            except a11y.errors() + X_ERRORS:
                holds = True  # could not look this time; look again
            if not holds:
                raise AssertionError(f"{what} stopped holding before {seconds:g} s were up")
            time.sleep(0.2)

    def wait_for_exit(self, timeout=20):
        code = wait_until("the application to exit", lambda: self.process.poll() is not None, timeout)
        return self.process.returncode if code else None

    # Its windows.

    def application(self):
        app = a11y.application(self.process.pid)
        if app is None:
            raise LookupError("the application is not in the accessibility tree yet")
        return app

    def windows(self):
        """The application's windows that are on screen."""
        return a11y.showing_windows(self.application())

    def list_window(self):
        """The reminder list window when it is on screen (the window with the toolbar), else None."""
        for window in self.windows():
            if a11y.find(window, role_name="tool bar") is not None:
                return window
        return None

    def alert_window(self):
        """The alert window when it is on screen (the window with a Snooze button), else None."""
        for window in self.windows():
            if a11y.find(window, role_name="push button", name_is="Snooze for") is not None:
                return window
        return None

    def window_titles_on_screen(self):
        """The titles of the application's windows that the X server shows (the tray icon aside)."""
        return [title for title, *_ in self.desktop.windows_on_screen(self.process.pid)]

    def prefs_window(self):
        """The preferences window when it is on screen (the window with the Database tab), else None."""
        return self.window_with("page tab", "Database")

    def alert_listing(self, *descriptions):
        """The alert window when it is on screen and lists every one of the reminders, else None."""
        window = self.alert_window()
        if window is None or not all(a11y.find(window, name_is=what) for what in descriptions):
            return None
        return window

    def editor_window(self):
        """The reminder editor when it is on screen (the window with Save and Cancel), else None."""
        for window in self.windows():
            if a11y.find(window, role_name="push button", name_is="Save") is not None and \
                    a11y.find(window, role_name="push button", name_is="Cancel") is not None:
                return window
        return None

    def window_with(self, role_name, name):
        """The window on screen that holds an object of that role and name, else None."""
        for window in self.windows():
            if a11y.find(window, role_name=role_name, name_is=name) is not None:
                return window
        return None

    def tray_icon(self):
        return self.desktop.tray_icon_of(self.process.pid)

    def replace_text(self, field, text):
        """Clicks into a text field, selects what it holds and types the text over it, as a person would. A
        password field must show its text (its window's Reveal box ticked), so the typing can be checked."""
        self.click(field)
        self.wait("the text field to take the keyboard focus", lambda: a11y.is_focused(field))
        self.desktop.key("ctrl+a")
        self.desktop.type_text(text)
        self.wait(f"the text field to read {text!r}", lambda: a11y.text_of(field) == text)

    def choose_in_combo(self, combo, item, steps_down):
        """Opens a popup list with a click and moves down to the item with the keyboard, then Return."""
        self.click(combo)
        self.wait("the popup list to open", lambda: a11y.has_area(a11y.find(combo, role_name="list")))
        self.desktop.key(*(["Down"] * steps_down), "Return")
        self.wait(f"the popup to show {item!r}", lambda: a11y.name(combo) == item)

    def click(self, accessible):
        """A real pointer click on the object's centre.

        The point is the object's place inside its window (which the application knows exactly) plus the
        window's place as the X server has it. It is used once the application's idea of where its window
        is agrees with the X server's and has held for a moment: a window just shown is still being framed
        and placed by the window manager, and until the application hears of it, its screen positions are off.
        """
        readings = []

        def settled():
            frame = a11y.extents(a11y.top_window(accessible))
            target = a11y.extents(accessible)
            # Both rectangles share the application's idea of the window's place, so their difference is
            # exact even while that idea is out of date.
            inside = (target.x - frame.x + target.width // 2, target.y - frame.y + target.height // 2)
            for _, x, y, width, height in self.desktop.windows_on_screen(self.process.pid):
                if (width, height) == (frame.width, frame.height) and (x, y) == (frame.x, frame.y):
                    readings.append((x + inside[0], y + inside[1]))
                    break
            else:
                readings.append(None)
            return len(readings) >= 2 and readings[-1] == readings[-2] and readings[-1]

        point = self.wait(f"{a11y.role(accessible)} {a11y.name(accessible)!r} in a window settled on screen",
                          settled, timeout=15, interval=0.15)
        self.desktop.click(*point)
