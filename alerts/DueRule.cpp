// The due rules of the seven recurrence kinds, in whole-number arithmetic on the stored texts.
#include "alerts/DueRule.h"

#include "common/ReminderRow.h"
#include "common/StoredTexts.h"
#include "platform/Date.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// Days of a month in the calendar of platform::Date (Gregorian, with the century rule).
int daysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return kDays[month - 1];
}

// The stored date and time of a row, normalised as the date type does it. The day number is
// worked out only when a rule needs it: most rows fail on the minute first.
struct StoredInstant {
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    qint64 dayNumber() const { return platform::Date::daysFromCivil(year, month, day); }
};

StoredInstant readStored(const DueInput& row) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    if (!StoredTexts::parseStoredDate(row.remindDate, day, month, year) ||
        !StoredTexts::parseStoredTime(row.remindTime, hour, minute))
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
void readSnooze(const QString& text, int& hour, int& minute) {
    int h = 0, m = 0;
    if (!StoredTexts::parseStoredTime(text, h, m)) {
        hour = 0; // the zero date's time
        minute = 0;
        return;
    }
    qint64 ofDay = (qint64(h) * 60 + m) % kMinutesPerDay;
    if (ofDay < 0)
        ofDay += kMinutesPerDay;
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

bool mayActThisMinute(int kind, bool acknowledged, bool snoozing, QStringView testedTime, const NowFields& now) {
    if (!isScheduledKind(kind))
        return false;
    if (acknowledged)
        return kind != KindOnce; // a repeating row may need its acknowledgement cleared
    // Every rule needs the tested minute to be now's. Carrying into the hour or the day never
    // changes the minute of the hour, so it is the text's minute modulo 60; a time text of the
    // wrong length, or (unless snoozing) a date text of the wrong length, makes it 0.
    int hour = 0, minute = 0;
    int tested = 0;
    if (StoredTexts::parseStoredTime(testedTime, hour, minute))
        tested = ((minute % 60) + 60) % 60;
    return tested == now.minute || (!snoozing && now.minute == 0);
}

DueResult evaluateDue(const DueInput& row, const NowFields& now) {
    DueResult result;
    const int kind = row.kind;
    if (!isScheduledKind(kind))
        return result;

    const StoredInstant rem = readStored(row);
    result.alertHour = rem.hour;
    result.alertMinute = rem.minute;

    int h = rem.hour;
    int m = rem.minute;
    if (row.snoozing)
        readSnooze(row.snoozeTime, h, m);

    const bool repeating = kind >= KindHourly && kind <= KindYearly;
    bool acknowledged = row.acknowledged;
    if (repeating && acknowledged && m != now.minute) {
        result.resetAck = true;
        acknowledged = false;
    }
    // Every rule needs the minute; most rows stop here.
    if (acknowledged || m != now.minute)
        return result;

    const qint64 remDay = rem.dayNumber();
    const bool started = remDay <= now.dayNumber; // the stored day is today or earlier
    const bool atHour = h == now.hour;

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
        result.due = atHour && remDay == now.dayNumber;
        break;
    case KindDaily:
        result.due = atHour && started && now.dayOfWeek >= 1 && now.dayOfWeek <= 7 && row.days[now.dayOfWeek - 1];
        break;
    case KindWeekly:
        // Same weekday as the stored day: a whole number of weeks after it.
        result.due = atHour && started && (now.dayNumber - remDay) % 7 == 0;
        break;
    case KindMonthly:
        result.due = atHour && started && rem.day == now.day;
        break;
    case KindYearly:
        result.due = atHour && started && rem.day == now.day && rem.month == now.month;
        break;
    default:
        break;
    }
    return result;
}
