// The rows of the main window's reminder list: due texts, sort keys, pictures and the alert on start.
#pragma once

#include "common/ReminderRow.h"
#include "platform/Date.h"

#include <QString>
#include <QtCore/qnamespace.h>
#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace ReminderListRows {

// The state picture at the left of a row.
enum class RowPicture { Clock, Past, Snoozing };

// One row of the list: "Reminder", "Due", "Type", "Secs", "ID" and the picture.
struct ListRow {
    QString what;
    QString due;
    int kind = KindNone;
    qint64 secs = 0; // the sort key: reference moment minus now, in seconds
    qint64 id = 0;
    RowPicture picture = RowPicture::Clock;
};

// A missed once-only reminder that the first refresh hands to the alert window.
struct AlertOnStart {
    qint64 id = 0;
    QString what;
    int hour = 0; // the stored hour 0..23, not the snooze time
    int minute = 0;
    bool snoozing = false;
};

// The two instants of one refresh, both from a single clock reading: now with its
// seconds set to 0, and the row clock with the reading's seconds.
struct RefreshInstant {
    platform::Date now;
    platform::Date rowClock;
    static RefreshInstant fromClock(const platform::Date& reading);
};

// The statement of a refresh for the filter popup's index: 0 lists every reminder,
// k lists the reminders whose Remind is k - 1 (bound, never pasted into the text).
struct ListQuery {
    QString sql;
    std::optional<int> kind;
};
ListQuery listQuery(int filterIndex);

// What one row of Oi shows, each computed as the refresh does it.
// The stored moment: the row's date and time texts with the seconds set to 0.
platform::Date storedMoment(const ReminderRow& row);
// Kind word, ": " and when-text; empty for kind 0 and kinds outside 0..6.
QString dueText(const ReminderRow& row);
// The moment whose distance from now orders the row.
platform::Date referenceMoment(const ReminderRow& row, const RefreshInstant& at);
qint64 sortKey(const ReminderRow& row, const RefreshInstant& at);
// A once-only reminder before the current minute, acknowledged or snoozing.
bool isExpired(const ReminderRow& row, const RefreshInstant& at);
RowPicture rowPicture(bool expired, bool snoozing);
ListRow makeListRow(const ReminderRow& row, const RefreshInstant& at);

// The result of one refresh. ok is false when there was no database, the statement gave no
// result set or the read failed on the way; rows then stays empty.
struct Refresh {
    bool ok = false;
    std::vector<ListRow> rows;              // in database order, not yet sorted
    std::vector<AlertOnStart> alertOnStart; // in database order
};

// Which rows a refresh builds: all, or none when only the alert on start is wanted.
enum class Rows { All, AlertOnStartOnly };

// Runs the list statement and builds every row. collectAlertOnStart is the window's first
// refresh with the preference AlertOnStart on; only then are missed reminders gathered.
// The clock is read once, through platform::services(), unless a reading is given.
Refresh load(platform::Database* db, int filterIndex, bool collectAlertOnStart, Rows rows = Rows::All);
Refresh load(platform::Database* db, int filterIndex, bool collectAlertOnStart, const platform::Date& clockReading,
             Rows rows = Rows::All);

// The list's row comparison: for two rows of kind 0 their descriptions, regardless of case,
// else their sort keys; +1 when row1 is the smaller, -1 when it is the larger, 0 when equal.
// A negative result places row1 first in ascending direction, so ascending lists the largest
// keys first and the kind-0 rows, whose key is lowest, last in reverse text order.
int compareRows(const ListRow& row1, const ListRow& row2);

// Orders rows by compareRows in the given direction, ties broken by ID (ascending IDs in
// ascending direction), so the order is total and the same for the same rows.
void sortRows(std::vector<ListRow>& rows, Qt::SortOrder order = Qt::AscendingOrder);

} // namespace ReminderListRows
