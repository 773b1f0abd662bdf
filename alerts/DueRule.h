// Whether one reminder falls due in a given minute: a pure function of the row's fields and the instant.
#pragma once

#include "common/ReminderRow.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <vector>

namespace platform {
class Date;
}

// A local minute, broken into the fields the rules compare; computed once per pass.
struct NowFields {
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int dayOfWeek = 2;    // 1 = Sunday ... 7 = Saturday
    qint64 dayNumber = 0; // days since the zero date (1 January 1900)

    static NowFields fromDate(const platform::Date& now);
    // Minutes are counted from the zero date on, in local time: the same numbering as the date type's.
    static NowFields fromMinuteNumber(qint64 minuteNumber);
    qint64 minuteNumber() const { return dayNumber * 24 * 60 + hour * 60 + minute; }
};

// What the rules read of one row of Oi, as stored.
struct DueInput {
    int kind = 0;       // column Remind
    QString remindDate; // "DD-MM-YYYY"
    QString remindTime; // "HH:MMAM"
    bool snoozing = false;
    QString snoozeTime; // read only when snoozing
    bool acknowledged = false;
    std::array<bool, 7> days{}; // Sun .. Sat; read only for the daily kind
};

// The same row with its texts read once: what the due check keeps of every reminder between passes.
struct DueFields {
    qint64 id = 0;
    qint32 remDay = 0; // days since 1 January 1900 of the stored date, carried as the date type does
    qint8 kind = KindNone;
    quint8 remMonth = 1;
    quint8 remDayOfMonth = 1;
    quint8 remHour = 0;
    quint8 remMinute = 0;
    quint8 hour = 0; // the time the rules test: the snooze time when snoozing, else the stored time
    quint8 minute = 0;
    quint8 days = 0; // bit 0 Sunday ... bit 6 Saturday
    bool snoozing = false;
    bool acknowledged = false;

    // Texts of the wrong length read as the zero date (1 January 1900 00:00).
    static DueFields fromTexts(int kind, QStringView remindDate, QStringView remindTime, bool snoozing,
                               QStringView snoozeTime, bool acknowledged, const std::array<bool, 7>& days);
    static DueFields fromInput(const DueInput& row);

    friend bool operator==(const DueFields&, const DueFields&) = default;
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

// A cheap first look: false when the row can neither be due nor have its acknowledgement cleared
// in a minute with this minute of the hour. True means: evaluate it fully.
inline bool mayActThisMinute(const DueFields& row, int minuteOfHour) {
    if (!isScheduledKind(row.kind))
        return false;
    if (row.acknowledged) // a repeating row may need its acknowledgement cleared
        return row.kind != KindOnce && row.minute != minuteOfHour;
    return row.minute == minuteOfHour;
}

// The due rule of every recurrence kind, against the minute now.
//
// A repeating reminder (kinds 2 to 6) that is acknowledged has its acknowledgement cleared once
// its minute differs from now's; an acknowledged row is never due. Kinds 2 to 6 fall due only
// from their stored day on. A snoozing reminder of kind 1, 3, 4, 5 or 6 falls due at its snooze
// time on any day from its stored day on, so a snooze that runs past midnight or onto a day the
// schedule skips still rings; a snoozing hourly reminder rings at the snooze minute of every hour.
DueResult evaluateDue(const DueFields& row, const NowFields& now);
DueResult evaluateDue(const DueInput& row, const NowFields& now);

// A stretch of whole local minutes that no pass looked at, first to last (minute numbers), with
// the calendar fields of each of its days worked out once for all rows.
class MinuteStretch {
public:
    MinuteStretch(qint64 firstMinute, qint64 lastMinute);
    qint64 first() const { return m_first; }
    qint64 last() const { return m_last; }
    bool isEmpty() const { return m_first > m_last; }
    qint64 length() const { return isEmpty() ? 0 : m_last - m_first + 1; }
    // The fields of a minute of the stretch.
    NowFields at(qint64 minuteNumber) const;

private:
    qint64 m_first;
    qint64 m_last;
    qint64 m_firstDay = 0;
    std::vector<NowFields> m_days; // one per day the stretch touches, hour and minute 0
};

struct MissedResult {
    // The acknowledgement would have been cleared by a pass inside the stretch.
    bool resetAck = false;
    // It fell due at least once inside the stretch; minute is the last such minute.
    bool due = false;
    qint64 minute = 0;
    int alertHour = 0;
    int alertMinute = 0;
};

// What the passes of a stretch that none of them ran would have done to the row, by the same rules
// as evaluateDue minute by minute: whether a pass would have cleared its acknowledgement, and the
// last minute in which it was due (however many there were). The acknowledgement that a pass
// clears counts as cleared from that minute on.
MissedResult evaluateMissed(const DueFields& row, const MinuteStretch& stretch);
