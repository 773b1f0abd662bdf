// Stored date and time texts of the reminders table, and the calendar helpers around them.
#include "common/GlobalsDates.h"

#include "common/StoredTexts.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include <array>

namespace Globals {

namespace {

const std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};

// A value is zero-filled on the left up to width, so padded(7, 2) gives "07". A wider value is
// written whole: padded(12345, 4) gives "12345".
QString padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The short form is the first three letters: "Wednesday" becomes "Wed".
QString shortened(const QString& name, bool shortName) {
    return shortName ? name.left(3) : name;
}

} // namespace

int textToInt(const QString& text) {
    return StoredTexts::leadingInt(text);
}

QString DateToDBDateStr(int day, int month, int year) {
    return padded(day, 2) + QLatin1Char('-') + padded(month, 2) + QLatin1Char('-') + padded(year, 4);
}

// TimeToDBTimeStr(9, 5, false) gives "09:05PM". The text is a fixed seven characters only while
// hour and minute have at most two digits.
QString TimeToDBTimeStr(int hour, int minute, bool beforeNoon) {
    return padded(hour, 2) + QLatin1Char(':') + padded(minute, 2) +
           (beforeNoon ? QStringLiteral("AM") : QStringLiteral("PM"));
}

platform::Date DBDateTimeStrToMinute(const QString& dateText, const QString& timeText) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    // Both texts must parse; a good date with a bad time still gives the zero date, never a
    // partial moment.
    if (!StoredTexts::parseStoredDate(dateText, day, month, year) ||
        !StoredTexts::parseStoredTime(timeText, hour, minute))
        return platform::Date::zero();
    return platform::Date::fromFields(year, month, day, hour, minute, 0);
}

platform::Date DBDateTimeStrToDate(const QString& dateText, const QString& timeText) {
    platform::Date moment = DBDateTimeStrToMinute(dateText, timeText);
    // The zero date stays zero. Only a real moment takes the clock's current second.
    if (!moment.isZero())
        moment.setSecond(platform::services().clock->now().second());
    return moment;
}

platform::Date DBTimeStrToTime(const QString& timeText) {
    int hour = 0, minute = 0;
    if (!StoredTexts::parseStoredTime(timeText, hour, minute))
        return platform::Date::zero();
    const platform::Date now = platform::services().clock->now();
    return platform::Date::fromFields(now.year(), now.month(), now.day(), hour, minute, now.second());
}

bool ValidDate(int day, int month, int year) {
    const platform::Date d = platform::Date::fromFields(year, month, day);
    // Valid only when fromFields gives back exactly the fields passed in, so any day or month it
    // does not keep as given is rejected.
    return d.day() == day && d.month() == month && d.year() == year;
}

int MaxDaysInMonth(int month, int year) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        // Any month number not listed above, including out-of-range values, gets the February
        // count, decided by year % 4 alone.
        return year % 4 == 0 ? 29 : 28;
    }
}

int MaxYear() {
    return 2040;
}

bool DateAhead(const platform::Date& first, const platform::Date& second) {
    // Only the calendar day counts, so two moments on the same day are never ahead of each other,
    // whatever their times.
    return platform::Date::daysFromCivil(first.year(), first.month(), first.day()) >
           platform::Date::daysFromCivil(second.year(), second.month(), second.day());
}

QString DOW(int weekday, bool shortName) {
    // An out-of-range weekday falls back to 1, which is Sunday, instead of indexing past the
    // table.
    if (weekday < 1 || weekday > 7)
        weekday = 1;
    return shortened(QString::fromLatin1(kWeekdays[weekday - 1]), shortName);
}

QString MonthName(int month, bool shortName) {
    // An out-of-range month falls back to January.
    if (month < 1 || month > 12)
        month = 1;
    return shortened(QString::fromLatin1(kMonths[month - 1]), shortName);
}

QString OrdinalNumber(int n) {
    const QString text = QString::number(n);
    const QChar last = text.back();
    // The whole text is compared, not just its last two digits: 21 gives "21st", 22 gives "22nd",
    // 11 gives "11th".
    if (last == QLatin1Char('1') && text != QLatin1String("11"))
        return text + QStringLiteral("st");
    if (last == QLatin1Char('2') && text != QLatin1String("12"))
        return text + QStringLiteral("nd");
    if (last == QLatin1Char('3') && text != QLatin1String("13"))
        return text + QStringLiteral("rd");
    return text + QStringLiteral("th");
}

} // namespace Globals
