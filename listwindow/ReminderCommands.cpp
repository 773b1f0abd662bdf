// The list window's commands on table Oi: single bound statements, each committed by itself.
#include "listwindow/ReminderCommands.h"

#include "common/GlobalsDates.h"
#include "platform/Database.h"
#include "platform/Date.h"

#include <vector>

namespace ReminderCommands {

namespace {
// Every column but ID, in table order.
constexpr const char* kColumns = "What, Notes, URLFile, Remind, RemindDate, RemindTime, Sun, Mon, Tue, Wed, Thu, "
                                 "Fri, Sat, Snoozing, SnoozeTime, Acknowledged";
} // namespace

ReadResult readReminder(platform::Database& db, qint64 id) {
    ReadResult result;
    platform::Statement st = db.prepare(QStringLiteral("SELECT * FROM Oi WHERE ID = ?"));
    if (!st.isValid())
        return result;
    st.bind(1, id);
    if (st.next()) {
        result.outcome = Outcome::Done;
        result.row = ReminderRow::fromStatement(st);
    } else {
        result.outcome = db.hasError() ? Outcome::Failed : Outcome::Missing;
    }
    return result;
}

bool deleteReminder(platform::Database& db, qint64 id) {
    platform::Statement st = db.prepare(QStringLiteral("DELETE FROM Oi WHERE ID = ?"));
    if (!st.isValid())
        return false;
    st.bind(1, id);
    return st.exec();
}

DuplicateResult duplicateReminder(platform::Database& db, qint64 id) {
    DuplicateResult result;
    // One statement copies the stored values exactly as they are, whatever their types.
    const QString columns = QString::fromLatin1(kColumns);
    platform::Statement st =
        db.prepare(QStringLiteral("INSERT INTO Oi (%1) SELECT %1 FROM Oi WHERE ID = ?").arg(columns));
    if (!st.isValid())
        return result;
    st.bind(1, id);
    if (!st.exec())
        return result;
    if (db.changes() == 0) {
        result.outcome = Outcome::Missing;
        return result;
    }
    result.outcome = Outcome::Done;
    result.newId = db.lastInsertId();
    return result;
}

int removePastOnceOnly(platform::Database& db, const platform::Date& currentMinute) {
    // The IDs are gathered first, so no row is deleted under the running scan.
    std::vector<qint64> past;
    {
        platform::Statement scan =
            db.prepare(QStringLiteral("SELECT O.ID, O.Remind, O.RemindDate, O.RemindTime FROM Oi O"));
        if (!scan.isValid())
            return 0;
        while (scan.next()) {
            if (scan.integer(1) != 1)
                continue;
            const platform::Date stored = Globals::DBDateTimeStrToMinute(scan.text(2), scan.text(3));
            if (stored.totalSeconds() < currentMinute.totalSeconds())
                past.push_back(scan.integer(0));
        }
    }
    int deleted = 0;
    for (qint64 id : past)
        if (deleteReminder(db, id) && db.changes() > 0)
            ++deleted;
    return deleted;
}

} // namespace ReminderCommands
