// Which of the editor's time, date and weekday controls a recurrence kind uses, and whether Launch has a target.
#pragma once

#include <QString>

struct FieldEnabling {
    bool stAt = false;           // the "At" label
    bool hour = false;           // edHour with udHour
    bool minute = false;         // edMin with udMin
    bool ampm = false;           // pmAMPM
    bool useCurrentTime = false; // btnNow
    bool date = false;           // edDay, udDay, pmMonth, edYear, udYear
    bool calendar = false;       // btnPick
    bool weekdays = false;       // cbSun .. cbSat
    bool launch = false;         // btnOpen
    // The ":" between hour and minute stays dimmed in every kind, "Use current date" enabled in every kind.

    // Worked out from scratch, so the result never depends on the kind shown before.
    static FieldEnabling forKind(int kind, const QString& urlFile);
};
