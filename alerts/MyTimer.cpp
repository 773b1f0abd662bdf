// The five-second timer of the due check.
#include "alerts/MyTimer.h"

#include "common/GlobalsState.h"
#include "platform/Clock.h"
#include "platform/Services.h"

MyTimer::MyTimer(platform::Database& db, AlertSink& sink, QObject* parent) : QTimer(parent), m_pass(db), m_sink(sink) {
    setInterval(kPeriodMs);
    setSingleShot(false);
    connect(this, &QTimer::timeout, this, &MyTimer::Event_Action);
    start();
}

void MyTimer::Event_Action() {
    platform::Date now = platform::services().clock->now();
    now.setSecond(0);
    // The pass ignores a call made while it runs, which is what a timeout from a nested event
    // loop inside the alert window's code would be.
    m_pass.run(now, Globals::EditingRec, m_sink);
}
