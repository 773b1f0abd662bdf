// The enable table of the editor's controls by recurrence kind.
#include "editor/FieldEnabling.h"

#include "common/ReminderRow.h"

FieldEnabling FieldEnabling::forKind(int kind, const QString& urlFile) {
    FieldEnabling e;
    e.launch = !urlFile.isEmpty();
    e.stAt = kind != KindNone;
    switch (kind) {
    case KindOnce:
    case KindWeekly:
    case KindMonthly:
    case KindYearly:
        e.hour = e.minute = e.ampm = true;
        break;
    case KindHourly:
        e.minute = true; // the hour of an hourly reminder is the clock's
        break;
    case KindDaily:
        e.hour = e.minute = e.ampm = e.weekdays = true;
        break;
    default: // "No": nothing of the schedule is used
        return e;
    }
    e.useCurrentTime = e.date = e.calendar = true;
    return e;
}
