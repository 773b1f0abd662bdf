// The reminder editor's logic: enabling by kind, the arrows, Save's checks and values, the write, the picker's grid.
#include "editor/CalendarMonth.h"
#include "editor/EditorFields.h"
#include "editor/EntryAids.h"
#include "editor/EntryValidation.h"
#include "editor/FieldEnabling.h"
#include "editor/NotesWrap.h"
#include "editor/ReminderSave.h"
#include "platform/Date.h"
#include "support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using platform::Date;
using testing_support::makeRow;
using testing_support::TestDatabase;
namespace V = EntryValidation;

namespace {

// The stored columns of a row, for whole-row comparisons.
QStringList columns(const ReminderRow& r) {
    // Nine stored columns, with the flags spelt as words, then one "1" or "0" for each of the
    // seven days, so a mismatch points at the column that differs.
    QStringList c = {r.what,
                     r.notes,
                     r.urlFile,
                     QString::number(r.remind),
                     r.remindDate,
                     r.remindTime,
                     r.snoozeTime,
                     r.snoozing ? "snoozing" : "-",
                     r.acknowledged ? "ack" : "-"};
    for (bool d : r.days)
        c << (d ? "1" : "0");
    return c;
}

// A once-only entry that passes every check: 9:05 AM on 5 March 2011.
EditorFields validEntry() {
    // Month indices count from 0, so monthIndex 2 is March; the date lambda below subtracts one
    // for the same reason.
    EditorFields f;
    f.what = QStringLiteral("Test");
    f.remindIndex = KindOnce;
    f.day = QStringLiteral("5");
    f.monthIndex = 2;
    f.year = QStringLiteral("2011");
    f.hour = QStringLiteral("9");
    f.minute = QStringLiteral("5");
    return f;
}

} // namespace

// --- Enabling by kind -------------------------------------------------------------------------------------------

TEST(FieldEnablingTest, EachKindEnablesWhatItStores) {
    // stAt, hour, minute, AM/PM, "Use current time", date row, "Calendar", weekdays
    const char* const expected[7] = {"00000000", "11111110", "10101110", "11111111",
                                     "11111110", "11111110", "11111110"};
    // Each expected string has one character per flag in the order listed above; for example
    // Hourly, kind 2, is "10101110": stAt, minute, "Use current time", date row and "Calendar" on,
    // hour, AM/PM and the weekdays off.
    for (int kind = 0; kind < 7; ++kind) {
        SCOPED_TRACE(kind);
        // An empty URL or file text leaves nothing to launch.
        const FieldEnabling e = FieldEnabling::forKind(kind, QString());
        const bool got[8] = {e.stAt, e.hour, e.minute, e.ampm, e.useCurrentTime, e.date, e.calendar, e.weekdays};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(got[i], expected[kind][i] == '1') << "flag " << i;
        EXPECT_FALSE(e.launch);
        EXPECT_TRUE(FieldEnabling::forKind(kind, QStringLiteral(" ")).launch); // blanks are something to launch
    }
}

// --- Arrows -----------------------------------------------------------------------------------------------------

TEST(EntryAidsTest, ArrowsWrapAtTheEndsOfEachRange) {
    struct Case {
        // Each case pairs a step function with the field text, the direction and the text it must
        // return.
        QString (*step)(const QString&, bool);
        const char* text;
        bool up;
        const char* result;
    };
    // Traced: hour 12 up wraps to 1 and 1 down to 12; empty or "HH" reads as 0, so up gives 1 and
    // down gives 12; "15" outside the range still steps down to 14; minute 59 up wraps to 0; "05"
    // reads as 5 and goes up to 6; years wrap between 2040 and 1904, while an empty year read as 0
    // goes up to 1.
    const Case cases[] = {
        {EntryAids::stepHour, "12", true, "1"},       {EntryAids::stepHour, "1", false, "12"},
        {EntryAids::stepHour, "", true, "1"},         {EntryAids::stepHour, "HH", false, "12"},
        {EntryAids::stepHour, "15", false, "14"},     {EntryAids::stepHour, "0", true, "1"},
        {EntryAids::stepMinute, "59", true, "0"},     {EntryAids::stepMinute, "0", false, "59"},
        {EntryAids::stepMinute, "05", true, "6"},     {EntryAids::stepMinute, "MM", true, "1"},
        {EntryAids::stepDay, "31", true, "1"},        {EntryAids::stepDay, "1", false, "31"},
        {EntryAids::stepDay, "DD", false, "31"},      {EntryAids::stepYear, "2040", true, "1904"},
        {EntryAids::stepYear, "1904", false, "2040"}, {EntryAids::stepYear, "", false, "2040"},
        {EntryAids::stepYear, "", true, "1"},         {EntryAids::stepYear, "2011", true, "2012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.up ? " up" : " down"));
        EXPECT_EQ(c.step(QString::fromLatin1(c.text), c.up), QString::fromLatin1(c.result));
    }
}

TEST(EntryAidsTest, AFieldReadsAsItsLeadingDigits) {
    // Only leading digits count: "12ab" reads 12, "-5" reads 0 because its first character is no
    // digit, and a number past the int range reads as 2147483647.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"HH", 0}, {"YEAR", 0}, {"007", 7}, {"12ab", 12}, {"-5", 0}, {"99999999999", 2147483647}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(EntryAids::readNumber(QString::fromLatin1(text)), number) << text;
}

// --- Notes -----------------------------------------------------------------------------------------------------

TEST(NotesWrapTest, OnlyARunLongerThanTheLimitBreaksAnywhere) {
    // A run of exactly the longest length that may still wrap at word ends.
    const QString limit(NotesWrap::kLongestRun, QLatin1Char('x'));
    // Exactly the limit keeps word wrapping, one character more breaks anywhere; spaces, newlines
    // and tabs end a run, so two runs of the limit still wrap by words, while one overlong run
    // amid words does not.
    const std::pair<QString, bool> cases[] = {
        {QString(), false},
        {limit, false},
        {limit + QStringLiteral("x"), true},
        {QStringLiteral("a ") + limit + QStringLiteral("\n") + limit + QStringLiteral("\tb"), false},
        {QStringLiteral("start ") + limit + QStringLiteral("x end"), true},
    };
    for (const auto& [notes, anywhere] : cases)
        EXPECT_EQ(NotesWrap::breakAnywhere(notes), anywhere) << notes.size();
}

// --- Save's checks ----------------------------------------------------------------------------------------------

TEST(EntryValidationTest, TheFirstFailingCheckGivesItsMessageAndField) {
    struct Case {
        const char* name;
        // change turns the valid entry into the case's entry; message holds the expected text and
        // focus the field Save should move to.
        std::function<void(EditorFields&)> change;
        const char* message; // nullptr: the entry passes
        V::Focus focus;
    };
    // Builds a change that sets one QString member through a pointer to member, so a case names
    // only the field and its text.
    auto set = [](QString EditorFields::*field, const char* text) {
        return [field, text](EditorFields& f) { f.*field = QString::fromLatin1(text); };
    };
    // Takes the month counted from 1 and stores it counted from 0.
    auto date = [](const char* day, int month, const char* year) {
        return [=](EditorFields& f) {
            f.day = QString::fromLatin1(day);
            f.monthIndex = month - 1;
            f.year = QString::fromLatin1(year);
        };
    };
    // Together the cases fix the order: description first, then a weekday for Daily, then the
    // time, then the date; only an empty description fails, the hour runs 1 to 12, the minute 0 to
    // 59 with "MM" read as 0, the year 1904 to 2040, and 29 February passes only in leap years.
    const Case cases[] = {
        {"valid", [](EditorFields&) {}, nullptr, V::Focus::Unchanged},
        {"no description", set(&EditorFields::what, ""), V::kNoDescription, V::Focus::What},
        {"blank description", set(&EditorFields::what, "  "), nullptr, V::Focus::Unchanged},
        {"no description beats no weekday",
         [](EditorFields& f) {
             f.what.clear();
             f.remindIndex = KindDaily;
         },
         V::kNoDescription, V::Focus::What},
        {"daily without a weekday", [](EditorFields& f) { f.remindIndex = KindDaily; }, V::kNoWeekday,
         V::Focus::Unchanged},
        {"daily on Friday",
         [](EditorFields& f) {
             f.remindIndex = KindDaily;
             f.days[5] = true;
         },
         nullptr, V::Focus::Unchanged},
        {"hour 0", set(&EditorFields::hour, "0"), V::kInvalidTime, V::Focus::Hour},
        {"hour 13", set(&EditorFields::hour, "13"), V::kInvalidTime, V::Focus::Hour},
        {"hour 12", set(&EditorFields::hour, "12"), nullptr, V::Focus::Unchanged},
        {"hour 1", set(&EditorFields::hour, "1"), nullptr, V::Focus::Unchanged},
        {"minute 60", set(&EditorFields::minute, "60"), V::kInvalidTime, V::Focus::Hour},
        {"minute MM counts as 0", set(&EditorFields::minute, "MM"), nullptr, V::Focus::Unchanged},
        {"hourly with HH in the disabled hour",
         [](EditorFields& f) {
             f.remindIndex = KindHourly;
             f.hour = QStringLiteral("HH");
         },
         V::kInvalidTime, V::Focus::Hour},
        {"wrong hour and year: only the time",
         [](EditorFields& f) {
             f.hour = QStringLiteral("13");
             f.year = QStringLiteral("2041");
         },
         V::kInvalidTime, V::Focus::Hour},
        {"year 1903", date("5", 3, "1903"), V::kInvalidDate, V::Focus::Day},
        {"year 2041", date("5", 3, "2041"), V::kInvalidDate, V::Focus::Day},
        {"year 1904", date("5", 3, "1904"), nullptr, V::Focus::Unchanged},
        {"year 2040", date("31", 12, "2040"), nullptr, V::Focus::Unchanged},
        {"year YEAR", date("5", 3, "YEAR"), V::kInvalidDate, V::Focus::Day},
        {"day 0", date("0", 3, "2011"), V::kInvalidDate, V::Focus::Day},
        {"31 April", date("31", 4, "2011"), V::kInvalidDate, V::Focus::Day},
        {"29 February 2011", date("29", 2, "2011"), V::kInvalidDate, V::Focus::Day},
        {"29 February 2012", date("29", 2, "2012"), nullptr, V::Focus::Unchanged},
        {"29 February 1904", date("29", 2, "1904"), nullptr, V::Focus::Unchanged},
        {"kind No ignores HH and DD",
         [](EditorFields& f) {
             f.remindIndex = KindNone;
             f.hour = QStringLiteral("HH");
             f.day = QStringLiteral("DD");
         },
         nullptr, V::Focus::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFields f = validEntry();
        c.change(f);
        // An empty result means the entry passes every check.
        const auto failure = V::firstFailure(f);
        if (!c.message) {
            // The streamed message is evaluated only when the expectation fails, that is when a
            // failure is present, so failure is dereferenced only then.
            EXPECT_FALSE(failure) << failure->message.toStdString();
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, QString::fromLatin1(c.message));
        EXPECT_EQ(failure->focus, c.focus);
    }
}

// A kind outside the popup's 0 to 6 (stored by another program, or a popup showing no item) is "No" from opening
// to saving: nothing of the time and date fields is checked or stored, and the row gets kind 0.
TEST(EntryValidationTest, KindNoAndAnyKindOutsideThePopupStoreTheMomentOfSaving) {
    struct Case {
        // The moment of saving in 24-hour form, with the 12-hour time and AM/PM index it must
        // store.
        int hour, minute;
        const char* time;
        int ampm;
    };
    // 0:30 becomes 12:30AM with index 0, 12:05 becomes 12:05PM with index 1, and 23:59 becomes
    // 11:59PM.
    const Case cases[] = {{0, 30, "12:30AM", 0}, {12, 5, "12:05PM", 1}, {23, 59, "11:59PM", 1}};
    // KindNone and four values outside 0 to 6, including both ends of int.
    for (int kind : {int(KindNone), -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << c.time);
            EditorFields f;
            f.what = QStringLiteral("Now");
            f.remindIndex = kind;
            // "HH" and "DD" would fail the time and date checks of any other kind.
            f.hour = QStringLiteral("HH");
            f.day = QStringLiteral("DD");
            const auto failure = V::firstFailure(f);
            EXPECT_FALSE(failure) << failure->message.toStdString();
            // The seconds, 42, are dropped from the stored time, and the date is stored
            // day-month-year.
            const V::Settled s = V::settle(f, Date::fromFields(2011, 3, 5, c.hour, c.minute, 42));
            EXPECT_EQ(s.row.remind, int(KindNone));
            EXPECT_EQ(s.row.remindDate.toStdString(), "05-03-2011");
            EXPECT_EQ(s.row.remindTime.toStdString(), c.time);
            EXPECT_EQ(s.ampmIndex, c.ampm);
        }
    }
    // Reading a row keeps kinds 0 to 6 and turns every other stored kind into KindNone.
    for (int stored : {-1, 0, 3, 6, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(
            EditorFields::fromRow(makeRow(stored, QStringLiteral("05-03-2011"), QStringLiteral("09:05PM"))).remindIndex,
            stored >= 0 && stored <= 6 ? stored : int(KindNone))
            << "stored " << stored;
}

TEST(EntryValidationTest, OtherKindsStoreTheFieldsAsTheyStand) {
    struct Case {
        const char* hour;
        const char* minute;
        int ampm;
        const char* time;
    };
    // Hour 12 with AM stores 12:00AM and with PM 12:00PM; hour 9 is padded to "09"; a minute of
    // "MM" is stored as 00.
    const Case cases[] = {
        {"12", "0", 0, "12:00AM"}, {"12", "0", 1, "12:00PM"}, {"9", "5", 1, "09:05PM"}, {"9", "MM", 0, "09:00AM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EditorFields f = validEntry();
        f.remindIndex = KindWeekly;
        f.hour = QString::fromLatin1(c.hour);
        f.minute = QString::fromLatin1(c.minute);
        f.ampmIndex = c.ampm;
        f.days = {false, false, false, false, false, true, false}; // kept although Weekly disables the boxes
        // Quotes are stored exactly as typed.
        f.notes = QStringLiteral("It's \"quoted\"");
        // A moment far from the entered date, so the stored date and time can only come from the
        // fields.
        const V::Settled s = V::settle(f, Date::fromFields(2030, 1, 1, 23, 59));
        // Remind "4" is KindWeekly, the URL and snooze time are empty, snoozing and acknowledged
        // are cleared, and only day 5 is ticked.
        EXPECT_EQ(columns(s.row), (QStringList{QStringLiteral("Test"), f.notes, QString(), QStringLiteral("4"),
                                               QStringLiteral("05-03-2011"), QString::fromLatin1(c.time), QString(),
                                               "-", "-", "0", "0", "0", "0", "0", "1", "0"}));
        EXPECT_EQ(s.ampmIndex, c.ampm);
    }
}

// --- The write --------------------------------------------------------------------------------------------------

class ReminderSaveTest : public ::testing::Test {
protected:
    // Entered values with quotes and letters beyond ASCII, which are stored exactly as typed.
    static ReminderRow entered() {
        ReminderRow r = makeRow(KindDaily, QStringLiteral("05-03-2011"), QStringLiteral("09:05PM"),
                                QStringLiteral("Rendez-vous chez O'Brien — Zoë"));
        // Notes written like an SQL statement must come back unchanged, as must the line break and
        // the non-ASCII text.
        r.notes = QStringLiteral("'; DROP TABLE Oi; --\nzweite Zeile ✓");
        r.urlFile = QStringLiteral("/home/ünïcode/it's.pdf");
        r.days = {false, true, false, false, false, true, false};
        r.snoozeTime = QStringLiteral("");
        return r;
    }
    // A database for this test only, opened by the fixture.
    TestDatabase tdb;
};

TEST_F(ReminderSaveTest, InsertStoresTheValuesAsANewRow) {
    // An existing row, so the new row's id must differ from it and the table must end with two
    // rows.
    const qint64 other = tdb.insert(makeRow(KindOnce, QStringLiteral("01-01-2012"), QStringLiteral("10:00AM")));
    // An id of -1 asks for an insert.
    const ReminderSave::Result r = ReminderSave::write(tdb.db(), -1, entered());
    ASSERT_EQ(r.outcome, ReminderSave::Outcome::Done);
    EXPECT_NE(r.id, other);
    EXPECT_EQ(tdb.count(), 2);
    EXPECT_EQ(columns(tdb.row(r.id)), columns(entered()));
    // No transaction is left open after the write.
    EXPECT_FALSE(tdb.db().inTransaction());
}

// Two identical rows: only the edited one may change, and because entered() has no snooze state,
// comparing it with the edited row proves snoozing, acknowledged and snoozeTime were cleared.
TEST_F(ReminderSaveTest, UpdateChangesOnlyThatRowAndClearsItsAlertState) {
    ReminderRow stored = makeRow(KindOnce, QStringLiteral("01-01-2012"), QStringLiteral("10:00AM"));
    stored.snoozing = true;
    stored.acknowledged = true;
    stored.snoozeTime = QStringLiteral("10:05AM");
    const qint64 edited = tdb.insert(stored);
    const qint64 other = tdb.insert(stored);

    const ReminderSave::Result r = ReminderSave::write(tdb.db(), edited, entered());
    ASSERT_EQ(r.outcome, ReminderSave::Outcome::Done);
    EXPECT_EQ(r.id, edited);
    EXPECT_EQ(columns(tdb.row(edited)), columns(entered()));
    EXPECT_EQ(columns(tdb.row(other)), columns(stored));
    EXPECT_EQ(tdb.count(), 2);
}

TEST_F(ReminderSaveTest, UpdateOfADeletedReminderWritesNothing) {
    const qint64 kept = tdb.insert(makeRow(KindOnce, QStringLiteral("01-01-2012"), QStringLiteral("10:00AM")));
    // One past the only row's id names no row: the outcome is Missing, nothing is inserted and no
    // database error is recorded.
    const ReminderSave::Result r = ReminderSave::write(tdb.db(), kept + 1, entered());
    EXPECT_EQ(r.outcome, ReminderSave::Outcome::Missing);
    EXPECT_EQ(tdb.count(), 1);
    EXPECT_FALSE(tdb.db().hasError());
    EXPECT_FALSE(tdb.db().inTransaction());
}

TEST_F(ReminderSaveTest, AFailedWriteLeavesTheTableAsItWasAndKeepsTheError) {
    const ReminderRow stored = makeRow(KindOnce, QStringLiteral("01-01-2012"), QStringLiteral("10:00AM"));
    const qint64 id = tdb.insert(stored);
    for (const char* event : {"INSERT", "UPDATE"}) {
        SCOPED_TRACE(event);
        // The trigger aborts each INSERT or UPDATE on Oi with the message "refused"; it is dropped
        // after each round so the next round starts from the same table.
        ASSERT_TRUE(tdb.db().execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON Oi BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(QLatin1String(event))));
        // "INSERT" begins with 'I' and writes a new row with -1; "UPDATE" writes over the stored
        // row's id.
        const ReminderSave::Result r = ReminderSave::write(tdb.db(), event[0] == 'I' ? -1 : id, entered());
        EXPECT_EQ(r.outcome, ReminderSave::Outcome::Failed);
        EXPECT_TRUE(tdb.db().hasError());
        EXPECT_TRUE(tdb.db().errorMessage().contains(QStringLiteral("refused")));
        EXPECT_FALSE(tdb.db().inTransaction());
        ASSERT_TRUE(tdb.db().execute(QStringLiteral("DROP TRIGGER refuse")));
        // The row count and the stored row's columns are unchanged, so the failed write left
        // nothing behind.
        EXPECT_EQ(tdb.count(), 1);
        EXPECT_EQ(columns(tdb.row(id)), columns(stored));
    }
}

// --- The picker's grid ------------------------------------------------------------------------------------------

TEST(CalendarMonthTest, DaysStandUnderTheirWeekdays) {
    struct Case {
        int year, month;
        // Buttons are numbered from Sunday, so firstButton is the weekday of day 1.
        int firstButton; // the button of day 1
        int length;
    };
    // 1 February 2009 is a Sunday, so day 1 is button 0; May 2010 begins on a Saturday, button 6,
    // so day 31 lands on button 36.
    const Case cases[] = {
        {2009, 2, 0, 28}, // begins on a Sunday
        {2010, 5, 6, 31}, // 31 days from a Saturday: day 31 on the last button
        {2011, 1, 6, 31}, {1904, 2, 1, 29}, {2000, 2, 2, 29}, {2010, 2, 1, 28}, {2039, 12, 4, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        // Day 17 only picks the month; "today" is in 1990, outside every month tested, so no
        // button is marked.
        const CalendarMonth m = CalendarMonth::of(Date::fromFields(c.year, c.month, 17), Date::fromFields(1990, 1, 1));
        for (int i = 0; i < CalendarMonth::kButtons; ++i) {
            // For May 2010 with firstButton 6: button 6 shows day 1 and button 36 day 31; buttons
            // outside the month show 0.
            const int day = i - c.firstButton + 1;
            EXPECT_EQ(m.days[i], day >= 1 && day <= c.length ? day : 0) << "button " << i;
        }
        EXPECT_EQ(m.todayButton, -1);
    }
}

TEST(CalendarMonthTest, OnlyTodayIsMarkedAndOnlyInItsMonth) {
    const Date today = Date::fromFields(2011, 3, 5, 9, 0);
    // 1 March is button 2, so the 5th is button 2 + 4 = 6.
    EXPECT_EQ(CalendarMonth::of(Date::fromFields(2011, 3, 20), today).todayButton, 6); // 1 March 2011 is a Tuesday
    // Another month, or the same month in another year, marks no button.
    EXPECT_EQ(CalendarMonth::of(Date::fromFields(2011, 4, 5), today).todayButton, -1);
    EXPECT_EQ(CalendarMonth::of(Date::fromFields(2012, 3, 5), today).todayButton, -1);
}
