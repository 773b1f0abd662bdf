// One pass of the due check over every reminder: find what is due now and hand it to the alerts.
#pragma once

#include "platform/Database.h"

#include <QtGlobal>

class AlertSink;

namespace platform {
class Date;
}

// Keeps one prepared query for the lifetime of the database connection it was prepared on;
// a pass resets it and reads every row of Oi once. The database must outlive the pass object.
class DuePass {
public:
    explicit DuePass(platform::Database& db);

    // Tests every reminder but editingRec against the minute of now (its second is ignored):
    // clears stale acknowledgements through the sink, lists due reminders, and opens the URL or
    // file of a newly listed one when the preference "Launch" is on. Reports nothing; a closed or
    // failing database makes an empty pass. A call made while a pass is running (from a nested
    // event loop inside the sink) returns at once.
    void run(const platform::Date& now, qint64 editingRec, AlertSink& sink);

    // Drops the prepared query, so the connection can close at once; the next pass prepares anew.
    // Not needed for correctness: a pass notices a new connection by itself.
    void invalidate();

private:
    bool ensurePrepared();

    platform::Database& m_db;
    platform::Statement m_query;
    const sqlite3* m_preparedOn = nullptr;
    bool m_running = false;
};
