// The alert bridge: puts a due reminder into the alert window, with its notes and its sound.
#pragma once

#include <QString>
#include <QtGlobal>

class AlertBridge {
public:
    // Lists the reminder at the top of the alert window (creating and showing the window when none
    // is open), shows its notes, sounds or speaks it as the preferences say and makes Mute visible.
    // False, with nothing changed, when the list holds the ID already or adds are suppressed.
    static bool AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing);

    // While one of these lives, AddToReminderWindow adds nothing: the alert window's OK and Snooze
    // hold one over the refresh of the main list they ask for, so the reminders the user has just
    // answered are not handed back to the window that is closing.
    class Suppress {
    public:
        Suppress();
        ~Suppress();
        Suppress(const Suppress&) = delete;
        Suppress& operator=(const Suppress&) = delete;

    private:
        bool m_previous;
    };
    static bool suppressed();

private:
    static bool s_suppressed;
};
