// One row of table Oi as the program reads it.
#pragma once

#include <QString>
#include <array>

namespace platform {
class Statement;
}

// Recurrence kinds, the index of the editor's popup and the value of column Remind.
enum RemindKind {
    KindNone = 0,
    KindOnce = 1,
    KindHourly = 2,
    KindDaily = 3,
    KindWeekly = 4,
    KindMonthly = 5,
    KindYearly = 6
};

// The kind a stored Remind value stands for. Another program may store any integer there; one outside 0 to 6 is no
// kind at all (-1), never the kind its low 32 bits would happen to name.
inline int kindFromStored(qint64 stored) {
    return stored >= KindNone && stored <= KindYearly ? int(stored) : -1;
}

struct ReminderRow {
    qint64 id = 0;
    QString what;
    QString notes;
    QString urlFile;
    int remind = KindNone;
    QString remindDate;         // "DD-MM-YYYY"
    QString remindTime;         // "HH:MMAM"
    std::array<bool, 7> days{}; // Sun .. Sat (weekday 1 .. 7)
    bool snoozing = false;
    QString snoozeTime;
    bool acknowledged = false;

    bool onWeekday(int weekday) const { return weekday >= 1 && weekday <= 7 && days[weekday - 1]; }

    // Reads the current row of a statement that selected the columns by name (SELECT * FROM Oi ...).
    static ReminderRow fromStatement(const platform::Statement& st);
};

// Column names of Oi, in order.
namespace OiColumns {
inline constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
}
