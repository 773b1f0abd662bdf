// Where the due check hands its results: the alert list and the acknowledgement flag.
#pragma once

#include <QString>
#include <QtGlobal>

// The main window's alert bridge implements this; tests record the calls.
class AlertSink {
public:
    virtual ~AlertSink() = default;
    // Writes the Acknowledged flag of one reminder. Fails silently and leaves no transaction open.
    virtual void SetAck(qint64 id, bool value) = 0;
    // Lists a due reminder in the alert window with the time to show. True only when this call
    // added it, false when the list held its ID already.
    virtual bool AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing) = 0;
    // A pass hands over its alerts between these two calls; after a long sleep they may be many,
    // and the alert window then brings its view up to date once, at the end.
    virtual void beginAlerts() {}
    virtual void endAlerts() {}
};
