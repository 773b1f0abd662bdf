// Whether one reminder falls due in a given minute: a pure function of the row's texts and the instant.
#pragma once

#include "common/ReminderRow.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>

namespace platform {
class Date;
}

// The current minute, broken into the fields the rules compare; computed once per pass.
struct NowFields {
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int dayOfWeek = 2;    // 1 = Sunday ... 7 = Saturday
    qint64 dayNumber = 0; // days since the zero date (1 January 1900)

    static NowFields fromDate(const platform::Date& now);
};

// What the rules read of one row of Oi.
struct DueInput {
    int kind = 0;       // column Remind
    QString remindDate; // "DD-MM-YYYY"
    QString remindTime; // "HH:MMAM"
    bool snoozing = false;
    QString snoozeTime; // read only when snoozing
    bool acknowledged = false;
    std::array<bool, 7> days{}; // Sun .. Sat; read only for the daily kind
};

struct DueResult {
    // The row's acknowledgement belongs to a past minute and is to be cleared.
    bool resetAck = false;
    bool due = false;
    // The time the alert list shows: the stored hour and minute (an hourly reminder: now's hour).
    int alertHour = 0;
    int alertMinute = 0;
};

// Kinds 1 to 6 have a schedule; a row of any other kind is never due and its acknowledgement is
// never cleared, so a pass may pass over it unread.
inline bool isScheduledKind(int kind) {
    return kind >= KindOnce && kind <= KindYearly;
}

// A cheap first look that needs no date text: false when the row can neither be due nor have its
// acknowledgement cleared in now's minute, whatever its RemindDate holds. testedTime is the time
// text the rules test: SnoozeTime when snoozing, else RemindTime. True means: evaluate it fully.
bool mayActThisMinute(int kind, bool acknowledged, bool snoozing, QStringView testedTime, const NowFields& now);

// The due rule of every recurrence kind, against the minute now.
//
// A repeating reminder (kinds 2 to 6) that is acknowledged has its acknowledgement cleared once
// its minute differs from now's; an acknowledged row is never due. Kinds 2 to 6 fall due only
// from their stored day on. A snoozing reminder of kind 1, 3, 4, 5 or 6 falls due at its snooze
// time on any day from its stored day on, so a snooze that runs past midnight or onto a day the
// schedule skips still rings; a snoozing hourly reminder rings at the snooze minute of every hour.
// Texts of the wrong length read as the zero date (1 January 1900 00:00).
DueResult evaluateDue(const DueInput& row, const NowFields& now);
