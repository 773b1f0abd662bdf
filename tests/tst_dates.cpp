// The date type and the stored date and time texts, read against a fixed clock.
#include "common/GlobalsDates.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

using platform::Date;

namespace {

// The six calendar parts a test expects, in order from year down to second.
struct Fields {
    int year, month, day, hour, minute, second;
};

// Checks each part on its own, so a failure names the part that differs and not just the whole
// date.
void expectFields(const Date& d, const Fields& f) {
    EXPECT_EQ(d.year(), f.year);
    EXPECT_EQ(d.month(), f.month);
    EXPECT_EQ(d.day(), f.day);
    EXPECT_EQ(d.hour(), f.hour);
    EXPECT_EQ(d.minute(), f.minute);
    EXPECT_EQ(d.second(), f.second);
}

// Tests that read "today" use this fixture; they set env.clock to a fixed date, and the date
// readers take their missing parts from it.
class DatesTest : public ::testing::Test {
protected:
    testing_support::FakeEnvironment env;
};

} // namespace

// ---- the date type ----

TEST(DateType, ZeroDateAndTotalSeconds) {
    // A default Date counts zero seconds and reads as 1 January 1900 at midnight, so the zero date
    // and Date() are the same point.
    EXPECT_EQ(Date().totalSeconds(), 0);
    EXPECT_TRUE(Date::zero().isZero());
    expectFields(Date(), {1900, 1, 1, 0, 0, 0});
    // One day of 86400 seconds plus one second gives 86401.
    EXPECT_EQ(Date::fromFields(1900, 1, 2, 0, 0, 1).totalSeconds(), 86401);
    // Round trip through the seconds count, across a leap day and a century.
    for (const Date& d : {Date::fromFields(2012, 2, 29, 23, 59, 58), Date::fromFields(2000, 3, 1, 0, 0, 0),
                          Date::fromFields(1899, 12, 31, 12, 0, 0)}) {
        // The 1899 date lies before the zero point, so its negative count must also convert back
        // to the same fields.
        EXPECT_EQ(Date::fromTotalSeconds(d.totalSeconds()), d);
        expectFields(Date::fromTotalSeconds(d.totalSeconds()),
                     {d.year(), d.month(), d.day(), d.hour(), d.minute(), d.second()});
    }
    // Dates before 1900 count negative seconds.
    EXPECT_LT(Date::fromFields(1899, 12, 31).totalSeconds(), 0);
}

// A setter that takes a value out of range carries the overflow into the larger fields instead of
// clamping it.
TEST(DateType, SettersCarryOverflow) {
    const Date jan31 = Date::fromFields(2011, 1, 31, 10, 30, 15);
    struct Case {
        const char* name;
        Date start;
        void (*apply)(Date&);
        Fields expected;
    };
    // 2011 is a common year, so 31 February is three days past 28 February, which gives 3 March; a
    // negative hour or minute borrows from the day or hour above it.
    const Case cases[] = {
        {"31 Feb is 3 Mar", jan31, [](Date& d) { d.setMonth(2); }, {2011, 3, 3, 10, 30, 15}},
        {"day 32 of Jan", jan31, [](Date& d) { d.setDay(32); }, {2011, 2, 1, 10, 30, 15}},
        {"day 0", jan31, [](Date& d) { d.setDay(0); }, {2010, 12, 31, 10, 30, 15}},
        {"hour -1", jan31, [](Date& d) { d.setHour(-1); }, {2011, 1, 30, 23, 30, 15}},
        {"hour 24", jan31, [](Date& d) { d.setHour(24); }, {2011, 2, 1, 0, 30, 15}},
        {"minute 60", jan31, [](Date& d) { d.setMinute(60); }, {2011, 1, 31, 11, 0, 15}},
        {"minute -1", jan31, [](Date& d) { d.setMinute(-1); }, {2011, 1, 31, 9, 59, 15}},
        {"second -1", jan31, [](Date& d) { d.setSecond(-1); }, {2011, 1, 31, 10, 29, 59}},
        {"month 13", jan31, [](Date& d) { d.setMonth(13); }, {2012, 1, 31, 10, 30, 15}},
        {"month 0", jan31, [](Date& d) { d.setMonth(0); }, {2010, 12, 31, 10, 30, 15}},
        {"29 Feb into a common year",
         Date::fromFields(2012, 2, 29),
         [](Date& d) { d.setYear(2011); },
         {2011, 3, 1, 0, 0, 0}},
        {"midnight of New Year's Eve + 1 s",
         Date::fromFields(2011, 12, 31, 23, 59, 59),
         [](Date& d) { d.setSecond(60); },
         {2012, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on its own copy, so one case's change never reaches the next.
        Date d = c.start;
        c.apply(d);
        expectFields(d, c.expected);
    }
}

TEST(DateType, FromFieldsAppliesAllTogether) {
    // All six fields are normalised together; second 60 at 23:59 on 31 December rolls over into
    // the next year.
    expectFields(Date::fromFields(2011, 2, 31, 9, 0, 0), {2011, 3, 3, 9, 0, 0});
    expectFields(Date::fromFields(2011, 12, 31, 23, 59, 60), {2012, 1, 1, 0, 0, 0});
    // Day 0 of March is the last day of February: the 29th in 2012 and 2000, but the 28th in 2100,
    // which is divisible by 100 and not by 400.
    expectFields(Date::fromFields(2012, 3, 0), {2012, 2, 29, 0, 0, 0});
    expectFields(Date::fromFields(2100, 3, 0), {2100, 2, 28, 0, 0, 0});
    expectFields(Date::fromFields(2000, 3, 0), {2000, 2, 29, 0, 0, 0});
}

TEST(DateType, DayOfWeek) {
    struct Case {
        int year, month, day, weekday;
    };
    // Weekdays count from 1 for Sunday to 7 for Saturday; 1 January 1970 was a Thursday, so it
    // gives 5.
    const Case cases[] = {
        {1900, 1, 1, 2},  {1899, 12, 31, 1}, {1970, 1, 1, 5},   {2000, 1, 1, 7}, {2011, 3, 5, 7},
        {2012, 2, 29, 4}, {2024, 12, 25, 4}, {2040, 12, 31, 2}, {1904, 1, 1, 6}, {2011, 3, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        // The late time of 23:59 checks that the weekday depends on the date alone.
        EXPECT_EQ(Date::fromFields(c.year, c.month, c.day, 23, 59).dayOfWeek(), c.weekday);
    }
}

// ---- texts written ----

TEST(DateTexts, Writing) {
    // Dates are written day, month, year as DD-MM-YYYY with zero padding, so year 999 becomes
    // 0999.
    EXPECT_EQ(Globals::DateToDBDateStr(5, 3, 2011), "05-03-2011");
    EXPECT_EQ(Globals::DateToDBDateStr(31, 12, 999), "31-12-0999");
    // The third argument is true for AM, so 12 with true gives 12:00AM and 12 with false gives
    // 12:00PM.
    EXPECT_EQ(Globals::TimeToDBTimeStr(9, 5, true), "09:05AM");
    EXPECT_EQ(Globals::TimeToDBTimeStr(12, 0, false), "12:00PM");
    EXPECT_EQ(Globals::TimeToDBTimeStr(12, 0, true), "12:00AM");
    EXPECT_EQ(Globals::TimeToDBTimeStr(11, 59, false), "11:59PM");
}

// ---- texts read ----

TEST_F(DatesTest, ReadingDateAndTime) {
    // The stored texts carry no seconds, so every result takes 42 from this clock.
    env.clock.set(Date::fromFields(2011, 2, 14, 8, 7, 42)); // February: 31-03 must still read as 31 March
    struct Case {
        const char* date;
        const char* time;
        Fields expected;
    };
    // 12 AM reads as hour 0, 12 PM as hour 12, and 01 pm as hour 13; only the P decides the half
    // of the day, whatever its case.
    const Case cases[] = {
        {"05-03-2011", "12:30PM", {2011, 3, 5, 12, 30, 42}},
        {"05-03-2011", "12:30AM", {2011, 3, 5, 0, 30, 42}},
        {"05-03-2011", "01:00pm", {2011, 3, 5, 13, 0, 42}},
        {"05-03-2011", "11:59PM", {2011, 3, 5, 23, 59, 42}},
        {"05-03-2011", "09:05AM", {2011, 3, 5, 9, 5, 42}},
        {"05-03-2011", "09:05am", {2011, 3, 5, 9, 5, 42}},
        {"05-03-2011", "09:05XM", {2011, 3, 5, 9, 5, 42}}, // anything but P counts as A
        {"31-03-2011", "09:00AM", {2011, 3, 31, 9, 0, 42}},
        {"31-02-2011", "09:00AM", {2011, 3, 3, 9, 0, 42}},
        {"29-02-2012", "12:00PM", {2012, 2, 29, 12, 0, 42}},
        {"05/03/2011", "09.05AM", {2011, 3, 5, 9, 5, 42}}, // separators are not checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date << " " << c.time);
        expectFields(Globals::DBDateTimeStrToDate(c.date, c.time), c.expected);
    }
}

// A date that is not exactly 10 characters, or a time that is not exactly 7, gives the zero date.
TEST_F(DatesTest, WrongLengthsGiveTheZeroDate) {
    const std::pair<const char*, const char*> cases[] = {
        {"5-3-2011", "09:30AM"}, {"05-03-2011", "9:30AM"},   {"", ""},
        {"05-03-2011", ""},      {"05-03-20111", "09:30AM"}, {"05-03-2011", "09:30AMX"},
    };
    for (const auto& [date, time] : cases) {
        SCOPED_TRACE(testing::Message() << '"' << date << "\" \"" << time << '"');
        EXPECT_EQ(Globals::DBDateTimeStrToDate(date, time).totalSeconds(), 0);
    }
}

// A non-digit field reads as 0 and is then carried like any other overflow.
TEST_F(DatesTest, NonDigitFieldsReadAsZero) {
    // "xx" day and minute read as 0: day 0 of March is the last of February.
    expectFields(Globals::DBDateTimeStrToDate("xx-03-2011", "10:xxAM"), {2011, 2, 28, 10, 0, 0});
}

TEST_F(DatesTest, TimeOnlyReadsAsToday) {
    // The last second of the year checks that a time-only text keeps today's date and takes its
    // seconds (17) from the clock.
    env.clock.set(Date::fromFields(2011, 12, 31, 23, 59, 17));
    struct Case {
        const char* time;
        int hour, minute;
    };
    const Case cases[] = {{"12:30PM", 12, 30}, {"12:00AM", 0, 0}, {"12:59AM", 0, 59}, {"07:45pm", 19, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        expectFields(Globals::DBTimeStrToTime(c.time), {2011, 12, 31, c.hour, c.minute, 17});
    }
    // Empty or short time texts give the zero date.
    EXPECT_TRUE(Globals::DBTimeStrToTime("").isZero());
    EXPECT_TRUE(Globals::DBTimeStrToTime("9:30AM").isZero());
}

TEST_F(DatesTest, WrittenTextsReadBack) {
    for (int hour24 = 0; hour24 < 24; ++hour24) {
        // Hours 0 and 12 are written as 12, and the others as hour24 mod 12; for example 13
        // becomes 1 with PM, so writing and reading back must return the 24-hour value.
        const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
        const QString time = Globals::TimeToDBTimeStr(hour12, 7, hour24 < 12);
        SCOPED_TRACE(time.toStdString());
        const Date d = Globals::DBDateTimeStrToDate(Globals::DateToDBDateStr(29, 2, 2012), time);
        // Seconds come from the clock, because the written text holds none.
        expectFields(d, {2012, 2, 29, hour24, 7, env.clock.now().second()});
    }
}

// ---- calendar helpers ----

TEST_F(DatesTest, ValidDate) {
    struct Case {
        int day, month, year;
        bool valid;
    };
    // The cases cover the leap rules (2000 is a leap year, 2100 is not), days and months out of
    // range at either end, and the top year 2040.
    const Case cases[] = {
        {29, 2, 2012, true}, {29, 2, 2011, false}, {31, 4, 2011, false}, {31, 1, 2011, true},
        {0, 5, 2011, false}, {1, 13, 2011, false}, {1, 0, 2011, false},  {29, 2, 2100, false},
        {29, 2, 2000, true}, {31, 12, 2040, true}, {-1, 1, 2011, false}, {32, 12, 2011, false},
    };
    // Running the same cases under two clock months shows the answer is the same whatever the
    // month of "today".
    for (const int month : {2, 6}) { // the answer does not depend on today
        env.clock.set(Date::fromFields(2011, month, 28));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.day << "/" << c.month << "/" << c.year);
            EXPECT_EQ(Globals::ValidDate(c.day, c.month, c.year), c.valid);
        }
    }
}

TEST(Calendar, MaxDaysInMonth) {
    struct Case {
        int month, year, days;
    };
    // A month outside 1 to 12 is answered like February of that year: 13/2011 gives 28 and 0/2012
    // gives 29.
    const Case cases[] = {{1, 2011, 31}, {2, 2012, 29},  {2, 2011, 28},  {2, 2100, 29}, {4, 2011, 30},
                          {9, 2011, 30}, {12, 2011, 31}, {13, 2011, 28}, {0, 2012, 29}, {7, 2011, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.year);
        EXPECT_EQ(Globals::MaxDaysInMonth(c.month, c.year), c.days);
    }
    // 2040 matches the last year that ValidDate accepts above.
    EXPECT_EQ(Globals::MaxYear(), 2040);
}

TEST(Calendar, DateAhead) {
    const Date today0000 = Date::fromFields(2011, 12, 31, 0, 0, 0);
    const Date today2359 = Date::fromFields(2011, 12, 31, 23, 59, 59);
    const Date tomorrow0000 = Date::fromFields(2012, 1, 1, 0, 0, 0);
    const Date yesterday2359 = Date::fromFields(2011, 12, 30, 23, 59, 0);
    // Only the calendar day counts: 00:00 tomorrow is ahead of 23:59:59 today, but two times on
    // the same day are not ahead of each other either way.
    EXPECT_TRUE(Globals::DateAhead(tomorrow0000, today2359));
    EXPECT_FALSE(Globals::DateAhead(today2359, today0000));
    EXPECT_FALSE(Globals::DateAhead(today0000, today2359));
    EXPECT_FALSE(Globals::DateAhead(yesterday2359, today0000));
    EXPECT_TRUE(Globals::DateAhead(today0000, yesterday2359));
    // Any real date is ahead of the zero date.
    EXPECT_TRUE(Globals::DateAhead(today0000, Date::zero()));
}

TEST(Calendar, WeekdayAndMonthNames) {
    struct Case {
        int n;
        bool shortName;
        const char* dow;
        const char* month;
    };
    // A number outside the range falls back to the first name: weekdays 0, 8, 9, 13 and -3 give
    // Sunday, and months 0, 13 and -3 give January.
    const Case cases[] = {
        {1, false, "Sunday", "January"},   {4, true, "Wed", "Apr"},       {7, false, "Saturday", "July"},
        {0, false, "Sunday", "January"},   {8, true, "Sun", "Aug"},       {-3, true, "Sun", "Jan"},
        {5, true, "Thu", "May"},           {5, false, "Thursday", "May"}, {9, true, "Sun", "Sep"},
        {12, false, "Sunday", "December"}, {13, true, "Sun", "Jan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << (c.shortName ? " short" : " long"));
        EXPECT_EQ(Globals::DOW(c.n, c.shortName), c.dow);
        EXPECT_EQ(Globals::MonthName(c.n, c.shortName), c.month);
    }
}

TEST(Calendar, OrdinalNumber) {
    // The suffix follows the last digit, and only 11, 12 and 13 themselves take "th"; so 111 gives
    // "111st", and -1 gives "-1st".
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},   {11, "11th"}, {12, "12th"},
        {13, "13th"},   {21, "21st"},   {22, "22nd"},   {23, "23rd"}, {30, "30th"}, {31, "31st"},
        {111, "111st"}, {112, "112nd"}, {113, "113rd"}, {0, "0th"},   {-1, "-1st"},
    };
    for (const auto& [n, text] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Globals::OrdinalNumber(n), text);
    }
}

TEST(Calendar, TextToInt) {
    // An optional sign is read, then digits up to the first non-digit; a leading space or letter
    // gives 0, and overflow clamps to the int limits, for example twenty 9s give 2147483647.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"12", 12},
        {"05", 5},
        {"-1", -1},
        {"+7", 7},
        {"3x", 3},
        {"x3", 0},
        {" 3", 0},
        {"-", 0},
        {"460", 460},
        {"2147483647", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Globals::textToInt(text), value);
    }
}
