// The due check's pass: decide over the rows kept in memory, read what rings, then call the alerts.
#include "alerts/DuePass.h"

#include "alerts/AlertSink.h"
#include "alerts/DueRule.h"
#include "common/PrefKeys.h"
#include "common/ReminderRow.h"
#include "common/SupPrefs.h"
#include "platform/Date.h"
#include "platform/Launcher.h"
#include "platform/NoBusyWait.h"
#include "platform/Services.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// What one row asks of the alerts in this pass.
struct Action {
    qint32 position = 0; // in the cache's rows
    qint64 id = 0;
    bool resetAck = false;
    bool due = false;
    qint64 occurrence = 0;     // the minute it fell due: now's, or a missed one
    bool dueInStretch = false; // due in a missed minute: the rung stretch counts as seen
    int hour = 0;
    int minute = 0;
    bool snoozing = false;
    QString what;
    QString urlFile;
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

// Ends the sink's batch of alerts however the pass leaves.
class AlertBatch {
public:
    explicit AlertBatch(AlertSink& sink) : m_sink(sink) { m_sink.beginAlerts(); }
    ~AlertBatch() { m_sink.endAlerts(); }
    AlertBatch(const AlertBatch&) = delete;
    AlertBatch& operator=(const AlertBatch&) = delete;

private:
    AlertSink& m_sink;
};

} // namespace

DuePass::DuePass(platform::Database& db) : m_db(db), m_cache(db) {}

void DuePass::invalidate() {
    m_cache.invalidate();
}

void DuePass::run(const platform::Date& now, qint64 editingRec, AlertSink& sink) {
    if (m_running)
        return;
    RunningFlag running(m_running);
    // The interface thread never waits for another program's lock here: a busy database skips the
    // pass, and the missed minutes come back as the next pass's catch-up.
    platform::NoBusyWait noWait(m_db);
    if (!m_cache.refresh())
        return;

    const NowFields nowFields = NowFields::fromDate(now);
    const qint64 nowMinute = nowFields.minuteNumber();
    const MissedMinutes::Plan plan = m_minutes.plan(nowMinute);
    const std::vector<DueFields>& rows = m_cache.rows();

    // Index of each acting row's action, by its position in the cache.
    std::vector<Action> actions;
    QHash<qint32, qsizetype> actionOf;
    const auto actionFor = [&](qint32 position) -> Action& {
        const auto found = actionOf.constFind(position);
        if (found != actionOf.constEnd())
            return actions[std::size_t(*found)];
        actionOf.insert(position, qsizetype(actions.size()));
        Action& action = actions.emplace_back();
        action.position = position;
        action.id = rows[std::size_t(position)].id;
        return action;
    };
    const auto positionOf = [&rows](const DueFields& row) { return qint32(&row - rows.data()); };

    // Minutes no pass saw: each reminder rings once for the last of its occurrences there.
    if (plan.catchUp()) {
        const MinuteStretch stretch(plan.first, plan.last);
        const auto consider = [&](const DueFields& row) {
            if (row.id == editingRec)
                return;
            const MissedResult missed = evaluateMissed(row, stretch);
            if (!missed.resetAck && !missed.due)
                return;
            Action& action = actionFor(positionOf(row));
            action.resetAck = missed.resetAck;
            action.due = missed.due;
            action.dueInStretch = missed.due;
            action.occurrence = missed.minute;
            action.hour = missed.alertHour;
            action.minute = missed.alertMinute;
        };
        if (stretch.length() >= 60) {
            for (const DueFields& row : rows)
                consider(row);
        } else {
            // Shorter than an hour: only rows whose minute the stretch holds, and the acknowledged
            // repeating ones, whose acknowledgement any other minute clears.
            for (qint64 m = stretch.first(); m <= stretch.last(); ++m) {
                for (const DueFields& row : m_cache.atMinute(stretch.at(m).minute)) {
                    if (!row.acknowledged || row.kind == KindOnce)
                        consider(row);
                }
            }
            for (qint32 position : m_cache.acknowledgedRepeating())
                consider(rows[std::size_t(position)]);
        }
    }

    // This minute. A row whose acknowledgement the missed minutes cleared is no longer acknowledged.
    const auto evaluateNow = [&](qint32 position) {
        DueFields row = rows[std::size_t(position)];
        if (row.id == editingRec) // open in the editor: neither reset nor alerted
            return;
        const auto found = actionOf.constFind(position);
        if (found != actionOf.constEnd() && actions[std::size_t(*found)].resetAck)
            row.acknowledged = false;
        const DueResult result = evaluateDue(row, nowFields);
        if (!result.resetAck && !result.due)
            return;
        // A minute seen again (the clock set back): what rang in it the first time does not ring again.
        const bool rangBefore = result.due && plan.seenBefore && m_minutes.rangBefore(row, nowMinute);
        if (!result.resetAck && rangBefore)
            return;
        Action& action = actionFor(position);
        action.resetAck = action.resetAck || result.resetAck;
        if (result.due && !rangBefore) { // rings now, and so not for a missed minute as well
            action.due = true;
            action.occurrence = nowMinute;
            action.hour = result.alertHour;
            action.minute = result.alertMinute;
        }
    };
    // The rows of this minute of the hour and the acknowledged repeating ones: every row that
    // mayActThisMinute lets through, so no row that would act is passed over.
    for (const DueFields& row : m_cache.atMinute(nowFields.minute))
        evaluateNow(positionOf(row));
    for (qint32 position : m_cache.acknowledgedRepeating())
        evaluateNow(position);

    // Order: resets by ID, then the rings by the minute they fell due and ID, so the newest
    // alert ends at the top of the list.
    std::sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
        if (a.due != b.due)
            return !a.due;
        if (a.due && a.occurrence != b.occurrence)
            return a.occurrence < b.occurrence;
        return a.id < b.id;
    });

    // Everything is read before any call goes out: the sink writes to the database and may run an
    // event loop. A read that fails (the database just became busy) skips the whole pass.
    std::vector<qint64> ringing;
    for (const Action& action : actions) {
        if (action.due)
            ringing.push_back(action.id);
    }
    QHash<qint64, DueCache::Details> details;
    if (!m_cache.details(std::move(ringing), details))
        return;
    for (Action& action : actions) {
        if (!action.due)
            continue;
        const auto found = details.constFind(action.id);
        if (found == details.constEnd()) {
            action.due = false; // removed since the rows were read
            continue;
        }
        action.snoozing = rows[std::size_t(action.position)].snoozing;
        action.what = found->what;
        action.urlFile = found->urlFile;
    }
    for (const Action& action : actions) {
        if (!action.due)
            continue;
        m_minutes.rang(action.id, action.occurrence);
        if (action.dueInStretch)
            m_minutes.rangForStretch(plan, rows[std::size_t(action.position)]);
    }
    m_minutes.passed(nowMinute);

    // The sink's alerts and the launches read the preferences file once between them.
    const SupPrefs::ReadOnce prefs;
    AlertBatch batch(sink);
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
