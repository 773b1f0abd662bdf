// The values of the reminder editor's entry fields, in the forms those fields show.
#pragma once

#include "common/ReminderRow.h"

#include <QString>
#include <array>

namespace platform {
class Date;
}

struct EditorFields {
    QString what;               // edWhat
    QString notes;              // edNotes
    QString urlFile;            // edURLFile
    int remindIndex = 0;        // pmRemind: the recurrence kind
    QString day;                // edDay: 1 to 31, no leading zero
    int monthIndex = 0;         // pmMonth: the month - 1
    QString year;               // edYear: the full year
    int ampmIndex = 0;          // pmAMPM: 0 AM, 1 PM
    QString hour;               // edHour: 1 to 12, no leading zero
    QString minute;             // edMin: 0 to 59, no leading zero
    std::array<bool, 7> days{}; // cbSun .. cbSat

    // A new reminder: empty texts, kind "No", the given moment, no weekday ticked.
    static EditorFields forNew(const platform::Date& now);
    // A stored reminder: its texts, kind and weekdays, and the moment of its date and time texts (the zero
    // date when either has the wrong length).
    static EditorFields fromRow(const ReminderRow& row);

    // The popup's item for a kind: the kind itself from 0 to 6; "No" for any other (another program may store
    // one, and nothing schedules it), so the editor shows and saves only kinds of its popup.
    static int shownKind(qint64 kind) { return kind >= KindNone && kind <= KindYearly ? int(kind) : KindNone; }

    // Puts the date and the time of moment into the fields.
    void setMoment(const platform::Date& moment);
    // Only the time row: hour, minute and AM/PM.
    void setTime(const platform::Date& moment);
    // Only the date row: day, month and year.
    void setDate(const platform::Date& moment);

    // The 12-hour form of a clock hour 0 to 23: 0 is 12 AM, 12 is 12 PM, 13 is 1 PM.
    static int twelveHour(int hour24) { return hour24 == 0 ? 12 : (hour24 > 12 ? hour24 - 12 : hour24); }
    // The AM/PM popup's index for a clock hour: 0 (AM) before noon, 1 (PM) from noon.
    static int ampmIndexOf(int hour24) { return hour24 >= 12 ? 1 : 0; }
};
