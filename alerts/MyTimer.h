// The five-second timer of the due check.
#pragma once

#include "alerts/DuePass.h"

#include <QTimer>

class AlertSink;

namespace platform {
class Database;
}

// MyTimer, the original design's name for the due-check timer.
// Repeats every 5000 ms from its construction on; each timeout runs one pass of the due check
// at the clock's current minute, skipping the reminder open in the editor.
class MyTimer : public QTimer {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 5000;

    // The database and the sink must outlive the timer.
    MyTimer(platform::Database& db, AlertSink& sink, QObject* parent = nullptr);

    // One pass now; what each timeout does.
    void Event_Action();

    // The pass, e.g. to drop its prepared query before the database file is moved.
    DuePass& pass() { return m_pass; }

private:
    DuePass m_pass;
    AlertSink& m_sink;
};
