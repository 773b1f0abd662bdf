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

    // Many reminders at once (the alert on start, the due check after a long sleep): between
    // beginBatch and the matching endBatch each is listed, sounded and makes Mute visible as
    // usual, but the notes of the top row and its selection are shown once, at the end. Showing
    // them lays out the whole list again, so doing it for each of n reminders costs n * n. The
    // preferences are read once for the whole batch (SupPrefs::ReadOnce), not for each reminder.
    static void beginBatch();
    static void endBatch();

    // beginBatch and endBatch for the lifetime of a scope.
    class Batch {
    public:
        Batch() { beginBatch(); }
        ~Batch() { endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};
