// Civil date arithmetic with carrying field setters.
#include "platform/Date.h"

namespace platform {

namespace {
constexpr qint64 kSecondsPerDay = 86400;

// Rounds the quotient toward negative infinity, where C++ division truncates toward zero. For
// floorDiv(-7, 2), the division gives -3; the remainder is nonzero and the operands differ in
// sign, so the result steps to -4. b must be nonzero.
qint64 floorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12, any day).
qint64 daysFromUnixEpoch(qint64 y, qint64 m, qint64 d) {
    // January and February are counted with the year before. The day-of-year formula below shifts
    // months so that March is 0 and February is 11, so any February 29 falls at the end of the
    // counted year.
    y -= m <= 2;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromUnixEpoch: turns a day count since 1970-01-01 into a month of 1-12 and a day
// within that month.
void civilFromUnixDays(qint64 z, qint64& y, qint64& m, qint64& d) {
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the shift of January and February into the year before.
    y += m <= 2;
}

// The Unix-epoch day number of the zero date. daysFromCivil subtracts it, and normalise adds it
// back before converting to fields.
const qint64 kZeroDays = daysFromUnixEpoch(1900, 1, 1);
} // namespace

qint64 Date::daysFromCivil(qint64 year, qint64 month, qint64 day) {
    // Carry the month into the year first, then let the day run over months.
    const qint64 m0 = month - 1;
    year += floorDiv(m0, 12);
    // Month 0 gives m0 = -1 and floorDiv(-1, 12) = -1, so the year drops by one and the month
    // becomes -1 + 12 + 1 = 12. Month 13 gives year + 1 and month 1.
    month = m0 - floorDiv(m0, 12) * 12 + 1;
    // Only the month is normalised; the day is added as an offset from the 1st. Day 32 of January
    // lands on 1 February, and day 0 lands on the last day of the month before.
    return daysFromUnixEpoch(year, month, 1) + (day - 1) - kZeroDays;
}

Date Date::fromFields(int year, int month, int day, int hour, int minute, int second) {
    Date d;
    d.normalise(year, month, day, hour, minute, second);
    return d;
}

Date Date::fromTotalSeconds(qint64 seconds) {
    Date d;
    d.normalise(1900, 1, 1, 0, 0, seconds);
    return d;
}

void Date::normalise(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second) {
    // Every field may be out of range or negative. Hour -1 on 1 January 1900 gives total = -3600.
    const qint64 total = daysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    // Floor division keeps rest within 0..86399: total -3600 gives days -1 and rest 82800, which
    // is 23:00 on 31 December 1899.
    const qint64 days = floorDiv(total, kSecondsPerDay);
    qint64 rest = total - days * kSecondsPerDay;
    qint64 y, m, dd;
    civilFromUnixDays(days + kZeroDays, y, m, dd);
    m_year = int(y);
    m_month = int(m);
    m_day = int(dd);
    m_hour = int(rest / 3600);
    rest %= 3600;
    m_minute = int(rest / 60);
    m_second = int(rest % 60);
}

qint64 Date::totalSeconds() const {
    return daysFromCivil(m_year, m_month, m_day) * kSecondsPerDay + m_hour * 3600 + m_minute * 60 + m_second;
}

int Date::dayOfWeek() const {
    // 1 January 1900 was a Monday (2).
    const qint64 days = daysFromCivil(m_year, m_month, m_day);
    // C++ % keeps the sign of a negative day count, and the +7 and second % 7 bring it back into
    // 0..6. Day 0 gives 2, Monday; day -1 gives 1, Sunday.
    return int(((days + 1) % 7 + 7) % 7) + 1;
}

// Each setter rebuilds every field through normalise. On 31 January 1900, setMonth(2) gives 31
// February, which carries to 3 March because February 1900 has 28 days.
void Date::setYear(int year) {
    normalise(year, m_month, m_day, m_hour, m_minute, m_second);
}
void Date::setMonth(int month) {
    normalise(m_year, month, m_day, m_hour, m_minute, m_second);
}
void Date::setDay(int day) {
    normalise(m_year, m_month, day, m_hour, m_minute, m_second);
}
void Date::setHour(int hour) {
    normalise(m_year, m_month, m_day, hour, m_minute, m_second);
}
void Date::setMinute(int minute) {
    normalise(m_year, m_month, m_day, m_hour, minute, m_second);
}
void Date::setSecond(int second) {
    normalise(m_year, m_month, m_day, m_hour, m_minute, second);
}

} // namespace platform
