// A local calendar date and time whose field setters carry overflow into the next field.
#pragma once

#include <QtGlobal>

namespace platform {

// Local civil time, no time zone. Setting a field out of its range moves the date
// (day 32 of January is 1 February; hour -1 is 23:00 the day before). All fields
// can also be applied together, so the result never depends on the current date.
// Total seconds count from the zero date, 1 January 1900 00:00:00.
class Date {
public:
    Date() = default; // the zero date

    static Date fromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static Date fromTotalSeconds(qint64 seconds);
    static Date zero() { return Date(); }

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }
    int dayOfWeek() const; // 1 = Sunday ... 7 = Saturday
    qint64 totalSeconds() const;
    bool isZero() const { return totalSeconds() == 0; }

    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);
    void setHour(int hour);
    void setMinute(int minute);
    void setSecond(int second);

    // Days since 1 January 1900 of a (normalised) civil date; the shared arithmetic.
    static qint64 daysFromCivil(qint64 year, qint64 month, qint64 day);

    friend bool operator==(const Date& a, const Date& b) { return a.totalSeconds() == b.totalSeconds(); }

private:
    void normalise(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second);

    int m_year = 1900;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};

} // namespace platform
