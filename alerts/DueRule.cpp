// The due rules of the seven recurrence kinds, in whole-number arithmetic on the fields read from the texts.
#include "alerts/DueRule.h"

#include "common/ReminderRow.h"
#include "common/StoredTexts.h"
#include "platform/Date.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;

qint64 floorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0))
        --q;
    return q;
}

qint64 floorMod(qint64 a, qint64 b) {
    return a - floorDiv(a, b) * b;
}

// Days of a month in the calendar of platform::Date (Gregorian, with the century rule).
int daysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return kDays[month - 1];
}

// The stored date and time of a row, normalised as the date type does it.
struct StoredInstant {
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
};

StoredInstant readStored(QStringView dateText, QStringView timeText) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    if (!StoredTexts::parseStoredDate(dateText, day, month, year) ||
        !StoredTexts::parseStoredTime(timeText, hour, minute))
        return {}; // the zero date, 1 January 1900 00:00
    // Texts the editor wrote are in range and need no carrying; a hand-edited row (31-02, 13PM)
    // goes through the date type, which applies all fields together.
    if (month >= 1 && month <= 12 && day >= 1 && (day <= 28 || day <= daysInMonth(month, year)) && hour >= 0 &&
        hour <= 23 && minute >= 0 && minute <= 59)
        return {year, month, day, hour, minute};
    const platform::Date d = platform::Date::fromFields(year, month, day, hour, minute);
    return {d.year(), d.month(), d.day(), d.hour(), d.minute()};
}

// Hour and minute of a snooze time text; a time of day, so carrying past midnight wraps.
void readSnooze(QStringView text, int& hour, int& minute) {
    int h = 0, m = 0;
    if (!StoredTexts::parseStoredTime(text, h, m)) {
        hour = 0; // the zero date's time
        minute = 0;
        return;
    }
    const qint64 ofDay = floorMod(qint64(h) * 60 + m, kMinutesPerDay);
    hour = int(ofDay / 60);
    minute = int(ofDay % 60);
}

} // namespace

NowFields NowFields::fromDate(const platform::Date& now) {
    NowFields f;
    f.month = now.month();
    f.day = now.day();
    f.hour = now.hour();
    f.minute = now.minute();
    f.dayOfWeek = now.dayOfWeek();
    f.dayNumber = platform::Date::daysFromCivil(now.year(), now.month(), now.day());
    return f;
}

NowFields NowFields::fromMinuteNumber(qint64 minuteNumber) {
    return fromDate(platform::Date::fromTotalSeconds(minuteNumber * 60));
}

DueFields DueFields::fromTexts(int kind, QStringView remindDate, QStringView remindTime, bool snoozing,
                               QStringView snoozeTime, bool acknowledged, const std::array<bool, 7>& days) {
    DueFields f;
    f.kind = qint8(isScheduledKind(kind) ? kind : KindNone); // every other kind acts the same: never
    const StoredInstant rem = readStored(remindDate, remindTime);
    f.remDay = qint32(platform::Date::daysFromCivil(rem.year, rem.month, rem.day));
    f.remMonth = quint8(rem.month);
    f.remDayOfMonth = quint8(rem.day);
    f.remHour = quint8(rem.hour);
    f.remMinute = quint8(rem.minute);
    int h = rem.hour;
    int m = rem.minute;
    if (snoozing)
        readSnooze(snoozeTime, h, m);
    f.hour = quint8(h);
    f.minute = quint8(m);
    for (int i = 0; i < 7; ++i) {
        if (days[i])
            f.days |= quint8(1u << i);
    }
    f.snoozing = snoozing;
    f.acknowledged = acknowledged;
    return f;
}

DueFields DueFields::fromInput(const DueInput& row) {
    return fromTexts(row.kind, row.remindDate, row.remindTime, row.snoozing, row.snoozeTime, row.acknowledged,
                     row.days);
}

DueResult evaluateDue(const DueFields& row, const NowFields& now) {
    DueResult result;
    const int kind = row.kind;
    if (!isScheduledKind(kind))
        return result;
    result.alertHour = row.remHour;
    result.alertMinute = row.remMinute;

    const bool repeating = kind >= KindHourly && kind <= KindYearly;
    bool acknowledged = row.acknowledged;
    if (repeating && acknowledged && row.minute != now.minute) {
        result.resetAck = true;
        acknowledged = false;
    }
    // Every rule needs the minute; most rows stop here.
    if (acknowledged || row.minute != now.minute)
        return result;

    const bool started = row.remDay <= now.dayNumber; // the stored day is today or earlier
    const bool atHour = row.hour == now.hour;

    if (kind == KindHourly) {
        result.alertHour = now.hour;
        result.due = started;
        return result;
    }
    if (row.snoozing) {
        result.due = atHour && started;
        return result;
    }
    switch (kind) {
    case KindOnce:
        result.due = atHour && row.remDay == now.dayNumber;
        break;
    case KindDaily:
        result.due = atHour && started && now.dayOfWeek >= 1 && now.dayOfWeek <= 7 &&
                     (row.days & (1u << (now.dayOfWeek - 1))) != 0;
        break;
    case KindWeekly:
        // Same weekday as the stored day: a whole number of weeks after it.
        result.due = atHour && started && (now.dayNumber - row.remDay) % 7 == 0;
        break;
    case KindMonthly:
        result.due = atHour && started && row.remDayOfMonth == now.day;
        break;
    case KindYearly:
        result.due = atHour && started && row.remDayOfMonth == now.day && row.remMonth == now.month;
        break;
    default:
        break;
    }
    return result;
}

DueResult evaluateDue(const DueInput& row, const NowFields& now) {
    return evaluateDue(DueFields::fromInput(row), now);
}

MinuteStretch::MinuteStretch(qint64 firstMinute, qint64 lastMinute) : m_first(firstMinute), m_last(lastMinute) {
    if (isEmpty())
        return;
    m_firstDay = floorDiv(m_first, kMinutesPerDay);
    const qint64 lastDay = floorDiv(m_last, kMinutesPerDay);
    m_days.reserve(std::size_t(lastDay - m_firstDay + 1));
    for (qint64 day = m_firstDay; day <= lastDay; ++day)
        m_days.push_back(NowFields::fromMinuteNumber(day * kMinutesPerDay));
}

NowFields MinuteStretch::at(qint64 minuteNumber) const {
    NowFields f = m_days[std::size_t(floorDiv(minuteNumber, kMinutesPerDay) - m_firstDay)];
    const qint64 ofDay = floorMod(minuteNumber, kMinutesPerDay);
    f.hour = int(ofDay / 60);
    f.minute = int(ofDay % 60);
    return f;
}

MissedResult evaluateMissed(const DueFields& row, const MinuteStretch& stretch) {
    MissedResult result;
    if (!isScheduledKind(row.kind) || stretch.isEmpty())
        return result;
    DueFields unacknowledged = row;
    qint64 from = stretch.first();
    if (row.acknowledged) {
        if (row.kind == KindOnce)
            return result; // stays acknowledged: never due again
        // The first pass of the stretch whose minute is not the row's clears it; until then the
        // row is not due, and the rows of that pass's minute are not due either.
        if (floorMod(from, 60) == row.minute)
            ++from;
        if (from > stretch.last())
            return result;
        result.resetAck = true;
        unacknowledged.acknowledged = false;
    }
    const auto dueAt = [&](qint64 minute) {
        const DueResult r = evaluateDue(unacknowledged, stretch.at(minute));
        if (r.due) {
            result.due = true;
            result.minute = minute;
            result.alertHour = r.alertHour;
            result.alertMinute = r.alertMinute;
        }
        return r.due;
    };
    if (row.kind == KindHourly) {
        // Due at its minute of every hour from its stored day on: when the last such minute of the
        // stretch is not due, no earlier one is.
        const qint64 last = stretch.last() - floorMod(stretch.last() - row.minute, 60);
        if (last >= from)
            dueAt(last);
        return result;
    }
    // The other kinds can be due once a day, at the tested hour and minute: look back day by day.
    const qint64 timeOfDay = qint64(row.hour) * 60 + row.minute;
    for (qint64 day = floorDiv(stretch.last(), kMinutesPerDay);; --day) {
        const qint64 minute = day * kMinutesPerDay + timeOfDay;
        if (minute < from)
            break;
        if (minute <= stretch.last() && dueAt(minute))
            break;
    }
    return result;
}
