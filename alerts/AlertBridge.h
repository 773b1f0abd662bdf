// The alert bridge: puts a due reminder into the alert window, with its notes and its sound.
#pragma once

#include <QString>
#include <QtGlobal>

class AlertBridge {
public:
    // Lists the reminder at the top of the alert window (creating and showing the window when none
    // is open), shows its notes, sounds or speaks it as the preferences say and makes Mute visible.
    // False, with nothing changed, when the list holds the ID already.
    static bool AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing);
};
