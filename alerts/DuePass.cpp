// The due check's pass: read every row once, decide with the due rules, then call the alerts.
#include "alerts/DuePass.h"

#include "alerts/AlertSink.h"
#include "alerts/DueRule.h"
#include "common/PrefKeys.h"
#include "common/ReminderRow.h"
#include "common/SupPrefs.h"
#include "platform/Date.h"
#include "platform/Launcher.h"
#include "platform/Services.h"

#include <vector>

namespace {

const QString kQuery = QStringLiteral(
    "SELECT O.ID, O.What, O.Remind, O.RemindDate, O.RemindTime, O.Snoozing, O.SnoozeTime, O.Acknowledged, O.Sun, "
    "O.Mon, O.Tue, O.Wed, O.Thu, O.Fri, O.Sat, O.URLFile FROM Oi O");

// Column positions in the query.
enum Column {
    ColId = 0,
    ColWhat,
    ColRemind,
    ColRemindDate,
    ColRemindTime,
    ColSnoozing,
    ColSnoozeTime,
    ColAcknowledged,
    ColSun,
    ColUrlFile = ColSun + 7,
};

// What a row asks of the alerts, kept until the query has finished reading.
struct Action {
    qint64 id = 0;
    bool resetAck = false;
    bool due = false;
    QString what;
    QString urlFile;
    int hour = 0;
    int minute = 0;
    bool snoozing = false;
};

class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& m_flag;
};

} // namespace

DuePass::DuePass(platform::Database& db) : m_db(db) {}

void DuePass::invalidate() {
    m_query = platform::Statement();
    m_preparedOn = nullptr;
}

bool DuePass::ensurePrepared() {
    const sqlite3* handle = m_db.handle();
    if (m_query.isValid() && handle == m_preparedOn)
        return true;
    // A closed or replaced connection: the old statement would only refuse to run.
    invalidate();
    if (!handle)
        return false;
    m_query = m_db.prepare(kQuery);
    if (!m_query.isValid())
        return false;
    m_preparedOn = handle;
    return true;
}

void DuePass::run(const platform::Date& now, qint64 editingRec, AlertSink& sink) {
    if (m_running || !ensurePrepared())
        return;
    RunningFlag running(m_running);
    const NowFields nowFields = NowFields::fromDate(now);

    // Read everything first: the sink writes to the database and may run an event loop (which
    // could even close the connection), so no call goes out while the query is stepping.
    std::vector<Action> actions;
    DueInput row;
    m_query.reset();
    while (m_query.next()) {
        // Columns are read only as far as the row needs them; the ID only for a row that acts.
        row.kind = int(m_query.integer(ColRemind));
        if (!isScheduledKind(row.kind))
            continue;
        row.acknowledged = m_query.boolean(ColAcknowledged);
        row.snoozing = m_query.boolean(ColSnoozing);
        // Most rows are decided by their minute alone, before the date text is read.
        const QString tested = m_query.text(row.snoozing ? ColSnoozeTime : ColRemindTime);
        if (!mayActThisMinute(row.kind, row.acknowledged, row.snoozing, tested, nowFields))
            continue;
        row.remindDate = m_query.text(ColRemindDate);
        row.remindTime = row.snoozing ? m_query.text(ColRemindTime) : tested;
        row.snoozeTime = row.snoozing ? tested : QString();
        if (row.kind == KindDaily) {
            for (int i = 0; i < 7; ++i)
                row.days[i] = m_query.boolean(ColSun + i);
        }
        const DueResult result = evaluateDue(row, nowFields);
        if (!result.resetAck && !result.due)
            continue;
        const qint64 id = m_query.integer(ColId);
        if (id == editingRec) // open in the editor: neither reset nor alerted
            continue;
        Action action;
        action.id = id;
        action.resetAck = result.resetAck;
        action.due = result.due;
        if (result.due) {
            action.what = m_query.text(ColWhat);
            action.urlFile = m_query.text(ColUrlFile);
            action.hour = result.alertHour;
            action.minute = result.alertMinute;
            action.snoozing = row.snoozing;
        }
        actions.push_back(std::move(action));
    }
    m_query.reset(); // releases the read lock whether the loop ended at the last row or on an error

    int launch = -1; // the preference is read once, when a URL or file first asks to open
    for (const Action& action : actions) {
        if (action.resetAck)
            sink.SetAck(action.id, false);
        if (!action.due)
            continue;
        const bool added =
            sink.AddToReminderWindow(action.id, action.what, action.hour, action.minute, action.snoozing);
        if (!added || action.urlFile.isEmpty())
            continue;
        if (launch < 0)
            launch = SupPrefs::isTrue(PrefKeys::Launch) ? 1 : 0;
        if (launch == 1)
            platform::services().launcher->open(action.urlFile);
    }
}
