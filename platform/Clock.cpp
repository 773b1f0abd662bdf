// The machine's local time as a Date.
#include "platform/Clock.h"

#include <QDateTime>

namespace platform {

Date SystemClock::now() const {
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime tm = t.time();
    return Date::fromFields(d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second());
}

} // namespace platform
