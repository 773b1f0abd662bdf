// One pass of the due check over every reminder: find what is due now, or was due in minutes no pass saw, and hand it
// to the alerts.
#pragma once

#include "alerts/DueCache.h"
#include "alerts/MissedMinutes.h"

#include <QtGlobal>

class AlertSink;

namespace platform {
class Database;
class Date;
} // namespace platform

// Keeps the schedule fields of the rows between passes (DueCache) and the minutes it has seen
// (MissedMinutes). The database must outlive the pass object.
class DuePass {
public:
    explicit DuePass(platform::Database& db);

    // Tests every reminder but editingRec against the minute of now (its second is ignored), and
    // against the minutes since the last pass that no pass saw: clears stale acknowledgements
    // through the sink, lists due reminders, and opens the URL or file of a newly listed one when
    // the preference "Launch" is on. Reports nothing. Never waits for a lock: a closed, busy or
    // failing database makes the pass do nothing, and the next pass catches up its minute. A call
    // made while a pass is running (from a nested event loop inside the sink) returns at once.
    void run(const platform::Date& now, qint64 editingRec, AlertSink& sink);

    // Drops the prepared statements, so the connection can close at once; the next pass reads
    // afresh. Not needed for correctness: a pass notices a new connection by itself.
    void invalidate();

    const DueCache& cache() const { return m_cache; }

private:
    platform::Database& m_db;
    DueCache m_cache;
    MissedMinutes m_minutes;
    bool m_running = false;
};
