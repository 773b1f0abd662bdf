# Starting and stopping the programs of an end-to-end run, and bounded waiting.
#
# Every program starts in a session of its own (so its process group id is its pid) and dies with this
# driver (parent-death signal). Stopping signals the group by that id, then waits a bounded time, then kills
# it. The driver is also a child subreaper: a helper that daemonises (a D-Bus activated service, say) is
# re-parented to us instead of init, so the final sweep finds and ends it by its pid as well.
import ctypes
import os
import signal
import subprocess
import time

_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


class WaitTimeout(AssertionError):
    pass


def wait_until(what, condition, timeout, interval=0.1, transient=(Exception,), abort=None):
    """Polls condition() until it returns something true, which is returned.

    Exceptions of the transient kinds count as "not yet" (a window that vanished during a look, a busy
    database); AssertionError always passes through. abort() may raise to end the wait early (the program
    under test has exited). Raises WaitTimeout naming what was awaited and the last transient error.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        if abort:
            abort()
        try:
            value = condition()
            if value:
                return value
            last_error = None  # the look worked; what it saw was just not there yet
        except AssertionError:
            raise
        except transient as error:  # noqa: PERF203 - retried until the deadline
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise WaitTimeout(f"gave up after {timeout:g} s waiting for {what}{detail}")
        time.sleep(interval)


def _child_setup():
    os.setsid()
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def _children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def _command_of(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return ""


class Processes:
    """The programs this run started, newest last; stop_all() ends them all, newest first."""

    def __init__(self, log):
        self._log = log
        self._started = []
        _libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    def start(self, name, argv, env, output_path, pass_fds=()):
        output = open(output_path, "ab")
        try:
            process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=output,
                                       stderr=subprocess.STDOUT, preexec_fn=_child_setup, pass_fds=pass_fds)
        finally:
            output.close()
        self._started.append((name, process))
        self._log(f"started {name} (pid {process.pid}): {' '.join(argv)}")
        return process

    def states(self):
        """Each running program's state and what the kernel says it waits in, for a failure report."""
        lines = []
        for name, process in self._started:
            try:
                with open(f"/proc/{process.pid}/stat") as stat:
                    state = stat.read().rsplit(")", 1)[1].split()[0]
                with open(f"/proc/{process.pid}/wchan") as wchan:
                    waiting = wchan.read().strip() or "-"
            except OSError:
                state, waiting = "gone", "-"
            lines.append(f"  {name} (pid {process.pid}): state {state}, waiting in {waiting}")
        return "\n".join(lines)

    def stop(self, process, grace=5.0):
        """Ends one program and its process group; returns its exit code."""
        for name, started in list(self._started):
            if started is process:
                self._stop_group(name, process, grace)
                self._started.remove((name, started))
        return process.returncode

    def stop_all(self):
        while self._started:
            name, process = self._started.pop()
            self._stop_group(name, process, 5.0)
        self._sweep_orphans()

    def _stop_group(self, name, process, grace):
        if process.poll() is None:
            self._signal_group(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=grace)
            except subprocess.TimeoutExpired:
                self._log(f"{name} (pid {process.pid}) ignored SIGTERM for {grace:g} s; killing it")
                self._signal_group(process.pid, signal.SIGKILL)
                try:
                    process.wait(timeout=grace)
                except subprocess.TimeoutExpired:
                    self._log(f"{name} (pid {process.pid}) outlived SIGKILL by {grace:g} s; leaving it")
        # Whatever the program left in its group (helpers it started) goes too.
        self._signal_group(process.pid, signal.SIGKILL)
        self._log(f"stopped {name} (pid {process.pid}, exit code {process.returncode})")

    @staticmethod
    def _signal_group(pgid, signum):
        try:
            os.killpg(pgid, signum)
        except ProcessLookupError:
            pass

    def _sweep_orphans(self):
        """Ends, by pid, any daemonised helper that was re-parented to this driver, and reaps it."""
        for _ in range(3):
            orphans = _children_of(os.getpid())
            if not orphans:
                return
            for pid in orphans:
                command = _command_of(pid)
                self._log(f"ending left-over helper pid {pid}: {command}" if command else f"reaping helper pid {pid}")
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 5
            for pid in orphans:
                while time.monotonic() < deadline:
                    try:
                        if os.waitpid(pid, os.WNOHANG) != (0, 0):
                            break
                    except ChildProcessError:
                        break
                    time.sleep(0.05)
