# The end-to-end journeys: the built application on a private X desktop, driven by real key presses and
# pointer clicks, read through the accessibility tree, the tray host's windows, its files and the sqlite3 tool.
import contextlib
import os
import shutil
import tempfile
import time
import traceback
import unittest

import a11y
from desktop import Desktop, require_programs
from omvira import APP_NAME, AppRun
from processes import Processes

# Set by run_journeys.py from its command line.
EXECUTABLE = None
ARTIFACTS = None

PREF_DEFAULTS = {"X": "-1", "Y": "-1", "W": "460", "H": "240", "ShowOnStart": "True", "AlertOnStart": "True",
                 "AddToLogInItems": "False", "ConfirmDelete": "True", "SnoozeMins": "5", "Sound": "False",
                 "SoundName": "Tink", "Volume": "50", "Speak": "False", "ShowNotes": "True", "Launch": "True"}
ONCE_ONLY, HOURLY = 1, 2
OI_COLUMNS = ["What", "Notes", "URLFile", "Remind", "RemindDate", "RemindTime", "Sun", "Mon", "Tue", "Wed", "Thu",
              "Fri", "Sat", "Snoozing", "SnoozeTime", "Acknowledged", "ID"]


def quote(text):
    """An SQL text literal for the sqlite3 tool (test data only; the application binds its values)."""
    return "'" + text.replace("'", "''") + "'"


def insert_reminders(app, *rows):
    """Adds reminders from outside the application, as another program could, in one transaction; each row is
    (what, kind, date text, time text) with the notes as an optional fifth. Returns their IDs by description."""
    values = ", ".join(f"({quote(what)}, {quote(''.join(notes))}, '', {int(kind)}, {quote(date_text)}, "
                       f"{quote(time_text)}, 0, 0, 0, 0, 0, 0, 0, 0, '', 0)"
                       for what, kind, date_text, time_text, *notes in rows)
    app.sql("BEGIN; INSERT INTO Oi (What, Notes, URLFile, Remind, RemindDate, RemindTime, Sun, Mon, Tue, Wed, Thu, "
            f"Fri, Sat, Snoozing, SnoozeTime, Acknowledged) VALUES {values}; COMMIT;")
    return {row["What"]: int(row["ID"]) for row in app.sql("SELECT What, ID FROM Oi")}


class RunLog:
    """The driver's log: every step, click and program start of the run, with the seconds since it began."""

    path = None
    started = time.monotonic()

    @classmethod
    def write(cls, message):
        line = f"[{time.monotonic() - cls.started:7.2f}s] {message}"
        print(line, flush=True)
        if cls.path:
            with open(cls.path, "a", encoding="utf-8") as log:
                log.write(line + "\n")


class Journey:
    """One journey's folder and application; on failure it leaves a screenshot, the application's output and
    the accessibility tree beside the test log and names them."""

    def __init__(self, test, name):
        self.test = test
        self.name = name
        self.workdir = tempfile.mkdtemp(prefix=f"{name}-", dir=test.rundir)
        self.app = AppRun(test.desktop, EXECUTABLE, self.workdir, self.log)

    @staticmethod
    def log(message):
        RunLog.write(message)

    def step(self, message):
        self.log(f"-- {message}")

    def save_failure(self):
        saved = [f"log: {RunLog.path}"]
        screenshot = os.path.join(ARTIFACTS, f"e2e-{self.name}-screen.png")
        try:
            self.test.desktop.screenshot(screenshot)
            saved.append(f"screenshot: {screenshot}")
        except Exception as error:  # noqa: BLE001 - the report goes on without it
            saved.append(f"screenshot failed: {error}")
        output = os.path.join(ARTIFACTS, f"e2e-{self.name}-app-output.log")
        if os.path.exists(self.app.output_path):
            shutil.copyfile(self.app.output_path, output)
        else:
            open(output, "w").close()
        saved.append(f"application output: {output}")
        tree = os.path.join(ARTIFACTS, f"e2e-{self.name}-a11y.txt")
        try:
            lines = a11y.dump(self.app.application()) if self.app.process else ["(not started)"]
        except Exception as error:  # noqa: BLE001
            lines = [f"(unreadable: {error})"]
        with open(tree, "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
        saved.append(f"accessibility tree: {tree}")
        windows = os.path.join(ARTIFACTS, f"e2e-{self.name}-windows.txt")
        try:
            lines = self.test.desktop.window_tree()
        except Exception as error:  # noqa: BLE001
            lines = [f"(unreadable: {error})"]
        with open(windows, "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
        saved.append(f"X windows: {windows}")
        return saved


class Journeys(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        require_programs()
        os.makedirs(ARTIFACTS, exist_ok=True)
        # Sockets live below this folder, so it stays short whatever TMPDIR says.
        base = tempfile.gettempdir()
        cls.rundir = tempfile.mkdtemp(prefix="omvira-e2e-", dir=base if len(base) < 40 else "/tmp")
        cls.processes = Processes(RunLog.write)
        try:
            cls.desktop = Desktop(cls.processes, os.path.join(cls.rundir, "desktop"), RunLog.write)
            cls.desktop.start()
            a11y.connect(cls.desktop.display_name, cls.desktop.bus_address)
        except BaseException:
            cls._stop_desktop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls._stop_desktop()

    @classmethod
    def _stop_desktop(cls):
        cls.processes.stop_all()
        if getattr(cls, "desktop", None):
            cls.desktop.close()
        shutil.rmtree(cls.rundir, ignore_errors=True)

    @contextlib.contextmanager
    def journey(self, name):
        journey = Journey(self, name)
        journey.log(f"== journey {name}")
        try:
            yield journey
        except BaseException as error:
            journey.log("FAILED:\n" + "".join(traceback.format_exception(error)))
            journey.log("the desktop's programs said:\n" + self.desktop.program_output())
            journey.log("the programs' states:\n" + self.processes.states())
            saved = journey.save_failure()
            raise AssertionError(f"{name}: {error}\n  " + "\n  ".join(saved)) from error
        finally:
            journey.app.stop()
        journey.log("passed")

    # The journeys.

    def test_first_run(self):
        with self.journey("first_run") as j:
            app = j.app
            j.step("start with no preferences and no database")
            app.start()
            app.wait("the tray icon embedded in the tray host", app.tray_icon)
            window = app.wait("the reminder list window on screen", app.list_window)
            app.wait("the empty list's count '0 reminders'",
                     lambda: a11y.find(app.list_window(), role_name="label", name_is="0 reminders"))
            j.log(f"list window: {a11y.name(window)!r}")

            j.step("the preferences file holds the sixteen first-run preferences")
            prefs = app.prefs()
            keys = [key for key, _ in prefs]
            self.assertEqual(len(keys), 16, f"preference lines: {prefs}")
            expected = dict(PREF_DEFAULTS, Location=app.data_folder + os.sep)
            self.assertEqual(dict(prefs), expected)

            j.step("the database is a plain SQLite file with the reminders table, empty")
            self.assertTrue(app.db_is_plain(), "the new database is not a plain SQLite file")
            self.assertEqual([column["name"] for column in app.sql("PRAGMA table_info(Oi)")], OI_COLUMNS)
            self.assertEqual(app.sql("SELECT count(*) AS n FROM Oi"), [{"n": 0}])

    def test_new_reminder_rings_snoozes_and_is_acknowledged(self):
        with self.journey("new_reminder_rings_snoozes_and_is_acknowledged") as j:
            app = j.app
            app.clock.set(2031, 5, 14, 9, 0, 0)
            app.start()
            window = app.wait("the reminder list window on screen", app.list_window)

            j.step("at 10:58, New opens the editor with the current date and time")
            app.clock.set(2031, 5, 14, 10, 58, 0)
            app.click(a11y.find(window, role_name="push button", name_is="New"))
            editor = app.wait("the reminder editor on screen", app.editor_window)
            self.assertEqual([a11y.text_of(a11y.field_beside(editor, "At")), a11y.name(a11y.find(
                editor, role_name="combo box", name_is="AM"))], ["10", "AM"])

            j.step("fill in a description with a quote and a non-ASCII letter, notes, once only at 10:59")
            what, notes = "Call O'Brien about the café", "Ask about the invoice"
            app.replace_text(a11y.field_beside(editor, "Reminder"), what)
            app.replace_text(a11y.field_beside(editor, "Notes"), notes)
            app.choose_in_combo(a11y.find(editor, role_name="combo box", name_is="No"), "Once only", 1)
            app.replace_text(a11y.field_beside(editor, ":"), "59")

            j.step("Save writes the row and the list shows its due text")
            app.click(a11y.find(editor, role_name="push button", name_is="Save"))
            app.wait("the editor to close", lambda: app.editor_window() is None)
            rows = app.sql("SELECT ID, What, Notes, URLFile, Remind, RemindDate, RemindTime, Snoozing, SnoozeTime, "
                           "Acknowledged FROM Oi")
            self.assertEqual(len(rows), 1, rows)
            row = rows[0]
            reminder_id = int(row.pop("ID"))
            self.assertEqual(row, {"What": what, "Notes": notes, "URLFile": "", "Remind": 1,
                                   "RemindDate": "14-05-2031", "RemindTime": "10:59AM", "Snoozing": 0,
                                   "SnoozeTime": "", "Acknowledged": 0})
            due = "Once: Wed 14 May 2031  10:59am"
            app.wait(f"the list to show {what!r} due {due!r}",
                     lambda: a11y.find(app.list_window(), name_is=what) and a11y.find(app.list_window(), name_is=due))

            j.step("10:59: the alert window comes up with it")
            app.clock.set(2031, 5, 14, 10, 59, 2)
            alert = app.wait("the alert window listing the reminder", lambda: app.alert_listing(what))

            j.step("Snooze for 1 minute: the alert closes and the row is snoozing until 11:00")
            app.replace_text(a11y.field_beside(alert, "minutes", side="left"), "1")
            app.click(a11y.find(alert, role_name="push button", name_is="Snooze for"))
            app.wait("the alert window to close", lambda: app.alert_window() is None)
            self.assertEqual(app.sql(f"SELECT Snoozing, SnoozeTime, Acknowledged FROM Oi WHERE ID = {reminder_id}"),
                             [{"Snoozing": 1, "SnoozeTime": "11:00AM", "Acknowledged": 0}])

            j.step("11:00: it comes back; OK acknowledges it")
            app.clock.set(2031, 5, 14, 11, 0, 2)
            alert = app.wait("the alert window listing the snoozed reminder again", lambda: app.alert_listing(what))
            app.click(a11y.find(alert, role_name="push button", name_is="OK"))
            app.wait("the alert window to close", lambda: app.alert_window() is None)
            self.assertEqual(app.sql(f"SELECT Snoozing, Acknowledged FROM Oi WHERE ID = {reminder_id}"),
                             [{"Snoozing": 0, "Acknowledged": 1}])

    def test_sleep_over_reminders_rings_them_late_once(self):
        with self.journey("sleep_over_reminders_rings_them_late_once") as j:
            app = j.app
            app.clock.set(2031, 5, 14, 10, 58, 0)
            app.start()
            app.wait("the reminder list window on screen", app.list_window)

            j.step("at 10:58 three reminders go in at once: one due now, one for 10:59, an hourly one at :15")
            app.clock.set(2031, 5, 14, 10, 58, 0)
            now, once, hourly = "Put the kettle on", "Take the bread out", "Stretch your legs"
            ids = insert_reminders(app, (now, ONCE_ONLY, "14-05-2031", "10:58AM"),
                                   (once, ONCE_ONLY, "14-05-2031", "10:59AM"),
                                   (hourly, HOURLY, "14-05-2031", "10:15AM"))

            j.step("the one due now rings (so the due check knows all three); OK")
            alert = app.wait("the alert window listing the reminder due now", lambda: app.alert_listing(now))
            app.click(a11y.find(alert, role_name="push button", name_is="OK"))
            app.wait("the alert window to close", lambda: app.alert_window() is None)

            j.step("the machine sleeps until 13:20: on waking the two missed ones ring, late, each listed once")
            app.clock.set(2031, 5, 14, 13, 20, 0)
            alert = app.wait("the alert window listing both missed reminders", lambda: app.alert_listing(once, hourly))
            for what in (once, hourly):
                self.assertEqual(len([item for item in a11y.descendants(alert) if a11y.name(item) == what]), 1,
                                 f"{what!r} is not listed exactly once")
            self.assertIsNone(a11y.find(alert, name_is=now), "the acknowledged reminder rang again")
            self.assertIsNotNone(a11y.find(alert, name_is="10:59am"), "the late reminder lacks its due time 10:59am")

            j.step("OK acknowledges them, and nothing rings again over the next two due checks")
            app.click(a11y.find(alert, role_name="push button", name_is="OK"))
            app.wait("the alert window to close", lambda: app.alert_window() is None)
            self.assertEqual(app.sql(f"SELECT Acknowledged FROM Oi WHERE ID = {ids[once]}"), [{"Acknowledged": 1}])
            app.stays("no alert window", lambda: app.alert_window() is None, 12)

    def test_master_password_locks_the_database(self):
        with self.journey("master_password_locks_the_database") as j:
            app = j.app
            password = "Lantern-é42"
            app.start()
            window = app.wait("the reminder list window on screen", app.list_window)

            j.step("Preferences, Database tab, Set: a new password encrypts the database")
            prefs = self.open_database_tab(app, window)
            app.click(a11y.find(prefs, role_name="push button", name_is="Set"))
            dialog = app.wait("the master password dialog", lambda: app.window_with("label", "New password:"))
            app.click(a11y.find(dialog, role_name="check box", name_is="Reveal the passwords"))
            app.replace_text(a11y.field_beside(dialog, "New password:", side="below"), password)
            app.replace_text(a11y.field_beside(dialog, "Repeat the new password:", side="below"), password)
            app.click(a11y.find(dialog, role_name="push button", name_is="OK"))
            app.wait("the master password dialog to close",
                     lambda: app.window_with("label", "New password:") is None)
            app.wait("the database file to be encrypted", lambda: not app.db_is_plain())
            self.assertIn("file is not a database", app.sql_error_of("SELECT count(*) FROM Oi"))

            j.step("Ctrl+Q quits; at the next start a wrong password is refused and the right one opens the list")
            self.quit_with_ctrl_q(app)
            app.start()
            self.log_in(app, "not the password")
            message = app.wait("the wrong password refused",
                               lambda: app.window_with("label", "You entered an incorrect password."))
            self.assertIsNone(app.list_window(), "the list window came up after a wrong password")
            app.click(a11y.find(message, role_name="push button", name_is="OK"))
            self.log_in(app, password)
            window = app.wait("the reminder list window after the right password", app.list_window)
            self.assertIn("file is not a database", app.sql_error_of("SELECT count(*) FROM Oi"))

            j.step("Remove: the password comes off and the file is plain again")
            prefs = self.open_database_tab(app, window)
            app.click(a11y.find(prefs, role_name="push button", name_is="Remove"))
            dialog = app.wait("the remove dialog", lambda: app.window_with("label", "Current password:"))
            app.click(a11y.find(dialog, role_name="check box", name_is="Reveal the password"))
            app.replace_text(a11y.field_beside(dialog, "Current password:", side="below"), password)
            app.click(a11y.find(dialog, role_name="push button", name_is="OK"))
            app.wait("the remove dialog to close", lambda: app.window_with("label", "Current password:") is None)
            app.wait("the database file to be plain again", app.db_is_plain)
            self.assertEqual(app.sql("SELECT count(*) AS n FROM Oi"), [{"n": 0}])

            j.step("the next start asks for no password")
            self.quit_with_ctrl_q(app)
            app.start()
            app.wait("the reminder list window on screen", app.list_window)
            self.assertIsNone(self.login_window(app)(), "the log-in window came up without a master password")

    def quit_with_ctrl_q(self, app):
        """Closes the preferences window with OK when it is up, then quits from the list window with Ctrl+Q."""
        if app.prefs_window() is not None:
            app.click(a11y.find(app.prefs_window(), role_name="push button", name_is="OK"))
            app.wait("the preferences window to close", lambda: app.prefs_window() is None)
        app.click(a11y.find(app.list_window(), role_name="tree"))
        app.wait("the list window to be the active window", lambda: a11y.is_active(app.list_window()))
        app.desktop.key("ctrl+q")
        self.assertEqual(app.wait_for_exit(), 0, "Ctrl+Q did not end the application cleanly")

    def open_database_tab(self, app, list_window):
        app.click(a11y.find(list_window, role_name="push button", name_is="Preferences"))
        prefs = app.wait("the preferences window", app.prefs_window)
        app.click(a11y.find(prefs, role_name="page tab", name_is="Database"))
        app.wait("the Database tab on top",
                 lambda: a11y.is_showing(a11y.find(prefs, role_name="push button", name_is="Set")))
        return prefs

    def log_in(self, app, password):
        login = app.wait("the log-in window asking for the master password", self.login_window(app))
        reveal = a11y.find(login, role_name="check box", name_is="Reveal")
        if not a11y.is_checked(reveal):
            app.click(reveal)
            app.wait("the password shown", lambda: a11y.is_checked(reveal))
        app.replace_text(a11y.find(login, role_name="text"), password)
        app.desktop.key("Return")
        app.wait("the log-in window to go", lambda: self.login_window(app)() is None)

    @staticmethod
    def login_window(app):
        return lambda: app.window_with("push button", "Quit")

    def test_hide_and_show_from_tray(self):
        with self.journey("hide_and_show_from_tray") as j:
            app = j.app
            app.start()
            window = app.wait("the reminder list window on screen", app.list_window)
            app.wait("the tray icon embedded in the tray host", app.tray_icon)

            j.step("click into the list, so a child widget has the keyboard focus, then Ctrl+W")
            app.click(a11y.find(window, role_name="tree"))
            app.wait("the list window to be the active window", lambda: a11y.is_active(app.list_window()))
            app.desktop.key("ctrl+w")
            app.wait("the list window to hide after Ctrl+W", lambda: app.list_window() is None)
            app.wait("no window of the application left on screen", lambda: not app.window_titles_on_screen())

            j.step("the application stays in the tray")
            app.check_alive()
            icon = app.wait("the tray icon still embedded", app.tray_icon)
            self.assertNotEqual(dict(app.prefs())["X"], "-1", "hiding did not store the window position")

            j.step("a click on the tray icon shows the list window again")
            app.desktop.click(*icon)
            app.wait("the list window back on screen after the tray click", app.list_window)
            self.assertEqual(app.window_titles_on_screen(), [APP_NAME])

    def test_huge_stored_size_keeps_the_window_on_the_screen(self):
        with self.journey("huge_stored_size_keeps_the_window_on_the_screen") as j:
            app = j.app
            j.step("preferences that ask for a centred window of 999999999999 by 999999999999 pixels")
            os.makedirs(app.data_folder, exist_ok=True)
            with open(app.prefs_path, "w", encoding="utf-8") as prefs:
                for key, value in dict(PREF_DEFAULTS, W="999999999999", H="999999999999").items():
                    prefs.write(f"{key}={value}\n")
            app.start()
            app.wait("the reminder list window on screen", app.list_window)

            j.step("the window fills the available area, and all of its frame lies on it")
            area_x, area_y, area_width, area_height = app.desktop.work_area()

            def framed_and_filling_the_area():
                windows = app.desktop.windows_on_screen(app.process.pid)
                frames = app.desktop.windows_on_screen(app.process.pid, frames=True)
                j.log(f"window {windows}, frame {frames}, available area {area_x},{area_y} {area_width}x{area_height}")
                return len(frames) == 1 and frames != windows and \
                    frames[0][1:] == (area_x, area_y, area_width, area_height)

            app.wait("the list window framed, its frame filling the available area exactly",
                     framed_and_filling_the_area)

    def test_tray_click_brings_forward_the_dialog_that_waits(self):
        with self.journey("tray_click_brings_forward_the_dialog_that_waits") as j:
            app = j.app
            app.start()
            window = app.wait("the reminder list window on screen", app.list_window)
            icon = app.wait("the tray icon embedded in the tray host", app.tray_icon)

            j.step("Preferences, Database tab, Set: the master password dialog waits over both windows")
            prefs = self.open_database_tab(app, window)
            app.click(a11y.find(prefs, role_name="push button", name_is="Set"))

            def dialog():
                return app.window_with("label", "New password:")

            app.wait("the master password dialog, active", lambda: dialog() is not None and a11y.is_active(dialog()))
            app.click(a11y.find(dialog(), role_name="check box", name_is="Reveal the passwords"))
            field = a11y.field_beside(dialog(), "New password:", side="below")
            app.click(field)
            app.wait("the new password field to take the keyboard focus", lambda: a11y.is_focused(field))
            dialog_id = app.wait("the dialog active in the window manager", app.desktop.active_window)

            j.step("the window manager minimises the dialog; openbox takes the whole stack down, and the "
                   "preferences window's guard brings it back")
            app.desktop.minimise(dialog_id)
            app.wait("the dialog back on screen", lambda: app.desktop.is_viewable(dialog_id))

            j.step("a click on the tray icon leaves the dialog the active window, not the list window under it")
            app.desktop.click(*icon)
            app.wait("the list window on screen", app.list_window)
            app.wait("the dialog the active window", lambda: app.desktop.active_window() == dialog_id)
            app.desktop.type_text("Lantern")
            app.wait("the typed keys in the dialog's field", lambda: a11y.text_of(field) == "Lantern")

    def test_alert_for_row_added_outside(self):
        with self.journey("alert_for_row_added_outside") as j:
            app = j.app
            app.clock.set(2031, 5, 14, 9, 0, 0)
            app.start()
            app.wait("the reminder list window on screen", app.list_window)

            j.step("at 10:58 a once-only reminder for 10:59 goes into the database from outside")
            app.clock.set(2031, 5, 14, 10, 58, 0)
            what, notes = "Water the ferns", "Big pot first, then the hanging ones"
            reminder_id = insert_reminders(app, (what, ONCE_ONLY, "14-05-2031", "10:59AM", notes))[what]
            self.assertIsNone(app.alert_window(), "an alert came up before its minute")

            j.step("the clock reaches 10:59: the alert window comes up with the reminder and its notes")
            app.clock.set(2031, 5, 14, 10, 59, 2)
            alert = app.wait("the alert window listing the reminder", lambda: app.alert_listing(what))
            self.assertIsNotNone(a11y.find(alert, name_is="10:59am"), "the alert lacks the due time 10:59am")
            app.wait("the reminder's notes in the alert window",
                     lambda: any(a11y.text_of(t) == notes for t in a11y.find_all(app.alert_window(), "text")))

            j.step("OK closes the alert and acknowledges the reminder")
            app.click(a11y.find(alert, role_name="push button", name_is="OK"))
            app.wait("the alert window to close", lambda: app.alert_window() is None)
            row = app.sql(f"SELECT Acknowledged, Snoozing FROM Oi WHERE ID = {reminder_id}")
            self.assertEqual(row, [{"Acknowledged": 1, "Snoozing": 0}])
