// What the alert window tells the list window: its commands follow the alert window, and its list
// is refreshed once OK or Snooze has written the listed reminders.
#pragma once

// The list window implements this, reaching the list window through its accessor at every call
// (so a closed list window is made again, hidden, the way the alert side has always reached it).
// The application installs it at start-up; with none installed the alert window tells nobody.
class ListWindowLink {
public:
    virtual ~ListWindowLink() = default;

    // The alert window opened or closed (Globals::DisplayingReminder tells which): the list window
    // applies its enable rules to the toolbar and to the menu.
    virtual void ToolbarStatus() = 0;
    virtual void HandleMenuStatus() = 0;
    // OK or Snooze emptied the alert list: the list is refreshed with its current selection. The
    // refresh hands nothing back to the alert window; a fresh list window's alert on start is spent.
    virtual void updateListAfterAlert() = 0;

    // The installed link, or none.
    static ListWindowLink* current();
    // Installs a link (none uninstalls); the caller keeps ownership.
    static void install(ListWindowLink* link);
};
