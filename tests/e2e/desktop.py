# A private desktop for the end-to-end journeys: an X server, a session bus with the accessibility bus, a
# window manager and an XEmbed tray host, each started here and ended by its pid.
import os
import select
import shutil
import subprocess
import time

from Xlib import X, Xatom
from Xlib import display as xdisplay
from Xlib import error as xerror

from processes import WaitTimeout, wait_until

SCREEN_SIZE = (1280, 1024)
# Letters the journeys type that the server's US keyboard lacks. They get spare keys before any program starts,
# so xdotool need not remap a key while the application reads the keyboard.
EXTRA_LETTERS = "é"
_AT_SPI_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
X_ERRORS = (xerror.XError, xerror.ConnectionClosedError)


def _read_line_from(fd, what, timeout):
    """Reads one line a program writes to a pipe when it is ready (display number, bus address)."""
    data = b""
    deadline_wait = timeout
    while not data.endswith(b"\n"):
        ready, _, _ = select.select([fd], [], [], deadline_wait)
        if not ready:
            raise WaitTimeout(f"gave up after {timeout:g} s waiting for {what}")
        chunk = os.read(fd, 256)
        if not chunk:
            raise AssertionError(f"{what}: the program closed its pipe without an answer")
        data += chunk
    return data.decode().strip()


class Desktop:
    def __init__(self, processes, workdir, log):
        self.processes = processes
        self.workdir = workdir
        self.log = log
        self.display_name = None
        self.bus_address = None
        self.x = None
        self.trayer = None
        os.makedirs(os.path.join(workdir, "home"), exist_ok=True)
        self.runtime_dir = os.path.join(workdir, "runtime")
        os.makedirs(self.runtime_dir, mode=0o700, exist_ok=True)

    def env(self):
        """The environment of the desktop's own programs."""
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.path.join(self.workdir, "home"),
            "XDG_CONFIG_HOME": os.path.join(self.workdir, "home", ".config"),
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "LANG": "C.UTF-8",
        }
        if self.display_name:
            env["DISPLAY"] = self.display_name
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        return env

    def _log_file(self, name):
        return os.path.join(self.workdir, f"{name}.log")

    def program_output(self, lines=20):
        """The last lines each of the desktop's programs wrote, for a failure report."""
        report = []
        for name in ("xvfb", "dbus", "at-spi", "openbox", "trayer"):
            try:
                with open(self._log_file(name), encoding="utf-8", errors="replace") as log:
                    tail = log.read().splitlines()[-lines:]
            except OSError:
                tail = ["(no output)"]
            report.append(f"  {name}:")
            report.extend(f"    {line}" for line in tail)
        return "\n".join(report)

    def start(self):
        self._start_x()
        self._bind_extra_letters()
        self._start_bus()
        self._start_accessibility_bus()
        self._start_window_manager()
        self._start_tray()

    def _start_x(self):
        # -displayfd: the server takes the first free display itself and tells us which, so parallel runs
        # never race for a number.
        read_fd, write_fd = os.pipe()
        try:
            self.processes.start("Xvfb", ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                                          f"{SCREEN_SIZE[0]}x{SCREEN_SIZE[1]}x24", "-nolisten", "tcp",
                                          "-noreset"],
                                 self.env(), self._log_file("xvfb"), pass_fds=(write_fd,))
            os.close(write_fd)
            write_fd = None
            number = _read_line_from(read_fd, "the X server's display number", 30)
        finally:
            os.close(read_fd)
            if write_fd is not None:
                os.close(write_fd)
        self.display_name = f":{number}"
        self.x = wait_until("a connection to the X server", lambda: xdisplay.Display(self.display_name), 20,
                            interval=0.2)
        self.log(f"X server up on display {self.display_name}")

    def _bind_extra_letters(self):
        first = self.x.display.info.min_keycode
        mapping = self.x.get_keyboard_mapping(first, self.x.display.info.max_keycode - first + 1)
        spare = [first + index for index, syms in enumerate(mapping) if not any(syms)]
        if len(spare) < len(EXTRA_LETTERS):
            raise AssertionError("the X server has too few spare keys for the letters the journeys type")
        width = len(mapping[0])
        for keycode, letter in zip(spare, EXTRA_LETTERS):
            lower, upper = ord(letter), ord(letter.upper())  # Latin-1 keysyms equal their code points
            self.x.change_keyboard_mapping(keycode, [([lower, upper] * width)[:width]])
        self.x.sync()

    def _start_bus(self):
        read_fd, write_fd = os.pipe()
        try:
            self.processes.start("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--nosyslog",
                                                 f"--print-address={write_fd}",
                                                 f"--address=unix:dir={self.runtime_dir}"],
                                 self.env(), self._log_file("dbus"), pass_fds=(write_fd,))
            os.close(write_fd)
            write_fd = None
            self.bus_address = _read_line_from(read_fd, "the session bus address", 30)
        finally:
            os.close(read_fd)
            if write_fd is not None:
                os.close(write_fd)
        self.log(f"session bus at {self.bus_address}")

    def _name_has_owner(self, name):
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                                env=self.env(), capture_output=True, text=True, timeout=10)
        return result.returncode == 0 and "boolean true" in result.stdout

    def _start_accessibility_bus(self):
        launcher = next((path for path in _AT_SPI_LAUNCHERS if os.access(path, os.X_OK)), None)
        if launcher is None:
            raise AssertionError("at-spi-bus-launcher not found: is at-spi2-core installed?")
        # Started here rather than by bus activation, so it is ours to stop; its private bus and the
        # registry daemon live in its process group.
        self.processes.start("at-spi-bus-launcher", [launcher, "--launch-immediately"], self.env(),
                             self._log_file("at-spi"))
        wait_until("the accessibility bus (org.a11y.Bus) on the session bus",
                   lambda: self._name_has_owner("org.a11y.Bus"), 30, interval=0.2)

    def _root_window_property(self, name, kind):
        root = self.x.screen().root
        prop = root.get_full_property(self.x.intern_atom(name), kind)
        return prop.value if prop else None

    def _start_window_manager(self):
        self.processes.start("openbox", ["openbox", "--sm-disable"], self.env(), self._log_file("openbox"))
        # The window manager claims the screen early in its start-up but frames windows only from its event
        # loop on, and a window mapped in between can stay unmapped for good. So it counts as ready once it
        # has framed a probe window of ours; a probe it missed is replaced by a new one.
        wait_until("the window manager (openbox) to frame a probe window", self._probe_window_framed, 40,
                   interval=0, transient=X_ERRORS)
        self.log("window manager frames windows")

    def _probe_window_framed(self, patience=2.0):
        screen = self.x.screen()
        probe = screen.root.create_window(10, 10, 60, 60, 0, screen.root_depth, X.InputOutput, X.CopyFromParent)
        try:
            probe.set_wm_name("e2e probe")
            probe.map()
            self.x.sync()
            deadline = time.monotonic() + patience
            while time.monotonic() < deadline:
                if probe.query_tree().parent.id != screen.root.id and \
                        probe.get_attributes().map_state == X.IsViewable:
                    return True
                time.sleep(0.05)
            return False
        finally:
            probe.destroy()
            self.x.sync()

    def _start_tray(self):
        self.trayer = self.processes.start(
            "trayer", ["trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"],
            self.env(), self._log_file("trayer"))
        selection = self.x.intern_atom(f"_NET_SYSTEM_TRAY_S{self.x.get_default_screen()}")
        wait_until("the tray host (trayer) to own the system tray selection",
                   lambda: self.x.get_selection_owner(selection) != X.NONE, 30, transient=X_ERRORS)
        wait_until("the tray host's panel on screen",
                   lambda: any(viewable for _, _, viewable, _ in self._windows_of(self.trayer.pid)), 30,
                   transient=X_ERRORS)
        self.log("tray host on screen and owning the tray selection")

    # X window queries.

    def _pid_of(self, window):
        prop = window.get_full_property(self.x.intern_atom("_NET_WM_PID"), Xatom.CARDINAL)
        return prop.value[0] if prop and len(prop.value) else None

    def _walk(self, window):
        yield window
        try:
            children = window.query_tree().children
        except xerror.BadWindow:
            return  # gone while we looked
        for child in children:
            yield from self._walk(child)

    def _windows_of(self, pid):
        """(window, inside the tray host, viewable, geometry) for each window of the process; a window that
        vanishes while it is being looked at is left out."""
        self.x.sync()
        for window in self._walk(self.x.screen().root):
            try:
                if self._pid_of(window) != pid:
                    continue
                viewable = window.get_attributes().map_state == X.IsViewable
                yield window, self._inside_tray(window), viewable, window.get_geometry()
            except (xerror.BadWindow, xerror.BadDrawable):
                continue

    def _inside_tray(self, window):
        ancestor = window.query_tree().parent
        while ancestor and ancestor.id != self.x.screen().root.id:
            if self._pid_of(ancestor) == self.trayer.pid:
                return True
            ancestor = ancestor.query_tree().parent
        return False

    def tray_icon_of(self, pid):
        """The root-relative centre of the application's icon embedded in the tray host, or None.

        Embedded means: a window of the application's process sits inside a window of the tray host's
        process, and it is viewable (mapped together with every ancestor) with a real size.
        """
        for window, in_tray, viewable, geometry in self._windows_of(pid):
            if in_tray and viewable and geometry.width >= 8 and geometry.height >= 8:
                try:
                    origin = self.x.screen().root.translate_coords(window, 0, 0)
                except (xerror.BadWindow, xerror.BadDrawable):
                    continue
                return (origin.x + geometry.width // 2, origin.y + geometry.height // 2)
        return None

    def windows_on_screen(self, pid, frames=False):
        """The process's windows that the X server shows (viewable, outside the tray, of a real size), as
        (title, x, y, width, height) with the position in root coordinates; with frames, each window with the
        title bar and borders the window manager puts around it (_NET_FRAME_EXTENTS)."""
        shown = []
        for window, in_tray, viewable, geometry in self._windows_of(pid):
            if not in_tray and viewable and geometry.width > 40 and geometry.height > 40:
                try:
                    origin = self.x.screen().root.translate_coords(window, 0, 0)
                    left = right = top = bottom = 0
                    if frames:
                        extents = window.get_full_property(self.x.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
                        if extents and len(extents.value) == 4:
                            left, right, top, bottom = extents.value
                    shown.append((window.get_wm_name() or "", origin.x - left, origin.y - top,
                                  geometry.width + left + right, geometry.height + top + bottom))
                except (xerror.BadWindow, xerror.BadDrawable):
                    continue
        return shown

    def work_area(self):
        """The part of the screen the panels leave to windows (_NET_WORKAREA), as (x, y, width, height)."""
        prop = self.x.screen().root.get_full_property(self.x.intern_atom("_NET_WORKAREA"), Xatom.CARDINAL)
        return tuple(prop.value[:4]) if prop and len(prop.value) >= 4 else (0, 0, *SCREEN_SIZE)

    def active_window(self):
        """The id of the window the window manager has made active (_NET_ACTIVE_WINDOW), or None."""
        self.x.sync()
        prop = self.x.screen().root.get_full_property(self.x.intern_atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        return prop.value[0] if prop and len(prop.value) and prop.value[0] else None

    def is_viewable(self, window_id):
        """Whether the X server shows the window (mapped, with every ancestor)."""
        self.x.sync()
        return self.x.create_resource_object("window", window_id).get_attributes().map_state == X.IsViewable

    def minimise(self, window_id):
        """Asks the window manager to minimise the window, as its minimise button does, and waits until the
        window manager has taken it off the screen (it may be put back at once)."""
        self.log(f"minimise window 0x{window_id:x}")
        window = self.x.create_resource_object("window", window_id)
        window.change_attributes(event_mask=X.StructureNotifyMask)
        self.x.sync()
        try:
            self.xdotool("windowminimize", str(window_id))

            def unmapped():
                while self.x.pending_events():
                    event = self.x.next_event()
                    if event.type == X.UnmapNotify and event.window.id == window_id:
                        return True
                return False

            wait_until("the window manager to take the window off the screen", unmapped, 10, interval=0.02,
                       transient=X_ERRORS)
        finally:
            window.change_attributes(event_mask=X.NoEventMask)
            self.x.sync()

    def window_tree(self):
        """Every X window as an indented line: id, title, owner pid, map state, geometry; for failure reports."""
        lines = []

        def describe(window, depth):
            try:
                geometry = window.get_geometry()
                state = {X.IsViewable: "viewable", X.IsUnmapped: "unmapped"}.get(
                    window.get_attributes().map_state, "unviewable")
                lines.append(f"{'  ' * depth}0x{window.id:x} {window.get_wm_name()!r} pid={self._pid_of(window)} "
                             f"{state} {geometry.width}x{geometry.height}+{geometry.x}+{geometry.y}")
                children = window.query_tree().children
            except X_ERRORS as error:
                lines.append(f"{'  ' * depth}0x{window.id:x} <gone: {error}>")
                return
            for child in children:
                describe(child, depth + 1)

        describe(self.x.screen().root, 0)
        return lines

    # Pictures and input.

    def screenshot(self, path):
        result = subprocess.run(["import", "-window", "root", path], env=self.env(), capture_output=True,
                                text=True, timeout=30)
        if result.returncode != 0:
            raise RuntimeError(f"import failed: {result.stderr.strip()}")

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True, timeout=20)
        if result.returncode != 0:
            raise AssertionError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def pointer(self):
        reply = self.x.screen().root.query_pointer()
        return (reply.root_x, reply.root_y)

    def click(self, x, y):
        self.log(f"click at {x},{y}")
        # Not "mousemove --sync": it waits for a motion that never comes when the pointer is already there.
        self.xdotool("mousemove", str(x), str(y))
        wait_until(f"the pointer to reach {x},{y}", lambda: self.pointer() == (x, y), 10, interval=0.02,
                   transient=X_ERRORS)
        self.xdotool("click", "1")

    def key(self, *keys):
        self.log(f"keys {' '.join(keys)}")
        self.xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, text):
        self.log(f"type {text!r}")
        self.xdotool("type", "--delay", "30", text)

    def close(self):
        if self.x is not None:
            try:
                self.x.close()
            except X_ERRORS:
                pass
            self.x = None


def require_programs():
    """Fails at once, naming the package, when a program the run needs is missing."""
    needed = {"Xvfb": "xvfb", "dbus-daemon": "dbus-daemon", "dbus-send": "dbus-bin", "openbox": "openbox",
              "trayer": "trayer", "xdotool": "xdotool", "import": "imagemagick", "sqlite3": "sqlite3"}
    missing = [f"{program} (package {package})" for program, package in needed.items() if not shutil.which(program)]
    if missing:
        raise AssertionError("missing programs: " + ", ".join(missing) + "; run scripts/setup")
