// The values the preferences window shows and stores, read from and written to the preference store
// apart from the window.
#pragma once

#include <QString>
#include <functional>

struct PrefsValues {
    bool launch = false;
    bool showOnStart = false;
    bool addToLogInItems = false;
    bool confirmDelete = false;
    bool alertOnStart = false;
    bool showNotes = false;
    bool sound = false;
    bool speak = false;
    // The snooze entry as shown or typed.
    QString snoozeMins;
    // The database folder as shown, ending with "/".
    QString location;
    // The row of the sound among the fourteen alert sounds, -1 when none is selected.
    int soundIndex = -1;
    int volume = 0;

    // The values as the window opens: a box is ticked when its preference is "True"; snooze minutes
    // outside 1 to 59 (or no number) show 5; the sound name picks its row ignoring case, any other
    // name none; a volume outside 0 to 100 shows 50; location is the folder in use.
    static PrefsValues read(const QString& locationFolder);

    // The snooze minutes of an entry (the number it starts with), or 0 when the entry is not 1 to 59.
    static int snoozeMinutes(const QString& entry);
    static QString snoozeRangeMessage();
    // The sound's name, "" when none is selected.
    QString soundName() const;

    // What OK stores. The first five options are stored first; then a snooze entry outside 1 to 59
    // stops with its message and nothing more is stored. Otherwise a shown location that is no longer
    // an existing folder gives way to locationFolder(), and the rest is stored in order.
    struct Stored {
        bool complete = false;
        QString message;  // the rejection of the snooze entry
        QString location; // the database folder stored
    };
    Stored store(const std::function<QString()>& locationFolder) const;
};
