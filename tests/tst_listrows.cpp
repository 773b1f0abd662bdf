// The main list's rows: due texts, sort keys, pictures, expiry, alert on start, order, model and count text.
#include "common/GlobalsTheme.h"
#include "common/Pictures.h"
#include "common/ShownTime.h"
#include "listwindow/CountText.h"
#include "listwindow/ReminderListModel.h"
#include "listwindow/ReminderListRows.h"
#include "support/Fakes.h"
#include "support/TestDatabase.h"

#include <QBrush>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Date;
using namespace ReminderListRows;
using testing_support::makeRow;

namespace {

// Weekday flags Sun..Sat from a string such as "-M-W-F-".
std::array<bool, 7> days(const char* pattern) {
    // The value initialiser starts all seven days as false. Any character other than '-' ticks
    // that day, and index 0 is Sunday, so a pattern needs at least seven characters.
    std::array<bool, 7> d{};
    for (int i = 0; i < 7; ++i)
        d[std::size_t(i)] = pattern[i] != '-';
    return d;
}

// Dates are written "dd-mm-yyyy" and times "hh:mmAM" or "hh:mmPM". The default pattern leaves
// every weekday unticked, which the daily cases rely on.
ReminderRow row(int kind, const char* date, const char* time, const char* weekdays = "-------") {
    ReminderRow r = makeRow(kind, QString::fromLatin1(date), QString::fromLatin1(time));
    r.days = days(weekdays);
    return r;
}

// Compares dates as zero-padded text, so a failure shows each field rather than an opaque object.
QString fmt(const Date& d) {
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.hour(), 2, 10, QLatin1Char('0'))
        .arg(d.minute(), 2, 10, QLatin1Char('0'))
        .arg(d.second(), 2, 10, QLatin1Char('0'));
}

class ListRowsTest : public ::testing::Test {
protected:
    // Each test gets its own env, whose clock the tests set and read through env.clock.
    testing_support::FakeEnvironment env;
};

} // namespace

// Hour 0 shows as 12am and hour 12 as 12pm. Minutes are not padded (9:05 shows as "9:5am") and are
// left out when zero.
TEST(ShownTime, TwelveHourWithoutPadding) {
    struct Case {
        int hour, minute;
        const char* text;
    } cases[] = {{0, 0, "12am"},      {0, 30, "12:30am"}, {9, 5, "9:5am"},     {9, 30, "9:30am"},
                 {11, 59, "11:59am"}, {12, 0, "12pm"},    {12, 45, "12:45pm"}, {13, 10, "1:10pm"},
                 {21, 0, "9pm"},      {21, 5, "9:5pm"},   {23, 59, "11:59pm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Globals::ShownTimeText(c.hour, c.minute), QString::fromLatin1(c.text));
    }
}

// Only kinds 1 to 6 get a due text; kinds 0, 7 and -1 give an empty one. A date with unpadded
// fields such as "5-1-2010" cannot be read and shows as Mon 1 Jan 1900 12am. With no day ticked, a
// daily text has an empty day list, leaving two spaces before the time.
TEST_F(ListRowsTest, DueTextPerKind) {
    struct Case {
        const char* name;
        ReminderRow r;
        const char* due;
    } cases[] = {
        {"no date", row(0, "05-01-2010", "09:30AM"), ""},
        {"once", row(1, "05-01-2010", "09:30AM"), "Once: Tue 5 Jan 2010  9:30am"},
        {"once midnight", row(1, "31-12-2011", "12:00AM"), "Once: Sat 31 Dec 2011  12am"},
        {"once noon", row(1, "01-02-2011", "12:00PM"), "Once: Tue 1 Feb 2011  12pm"},
        {"once unreadable date", row(1, "5-1-2010", "09:30AM"), "Once: Mon 1 Jan 1900  12am"},
        {"hourly", row(2, "05-01-2010", "09:05AM"), "Hourly: 5 minutes past"},
        {"hourly minute 0", row(2, "05-01-2010", "03:00PM"), "Hourly: 0 minutes past"},
        {"daily", row(3, "05-01-2010", "07:00PM", "-M-W-F-"), "Daily: Mon/Wed/Fri 7pm"},
        {"daily no day", row(3, "05-01-2010", "07:00PM"), "Daily:  7pm"},
        {"daily week ends", row(3, "05-01-2010", "07:15AM", "S-----S"), "Daily: Sun/Sat 7:15am"},
        {"weekly", row(4, "05-01-2010", "12:00PM"), "Weekly: Tue 12pm"},
        {"monthly", row(5, "21-01-2010", "08:05AM"), "Monthly: 21st 8:5am"},
        {"monthly 12th", row(5, "12-01-2010", "11:00PM"), "Monthly: 12th 11pm"},
        {"yearly", row(6, "03-11-2010", "12:00AM"), "Yearly: 3rd Nov  12am"},
        {"unknown kind", row(7, "05-01-2010", "09:30AM"), ""},
        {"negative kind", row(-1, "05-01-2010", "09:30AM"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dueText(c.r), QString::fromLatin1(c.due));
        // The list row must carry exactly the text that dueText gives.
        EXPECT_EQ(makeListRow(c.r, RefreshInstant::fromClock(env.clock.now())).due, QString::fromLatin1(c.due));
    }
}

// The reference moment depends on the kind. Once-only rows use their stored minute with zero
// seconds, while the other kinds carry the clock's seconds. Example: an hourly row at minute 10
// with the clock at 23:50:30 has already passed this hour, so it moves to 00:10:30 the next day.
TEST_F(ListRowsTest, ReferenceMomentAndSortKey) {
    struct Case {
        const char* name;
        Date clock;
        ReminderRow r;
        Date reference;
    } cases[] = {
        {"once is its stored minute", Date::fromFields(2011, 3, 5, 9, 0, 40), row(1, "07-03-2011", "10:30AM"),
         Date::fromFields(2011, 3, 7, 10, 30, 0)},
        {"hourly past the minute crosses midnight", Date::fromFields(2011, 3, 5, 23, 50, 30),
         row(2, "01-01-2010", "04:10PM"), Date::fromFields(2011, 3, 6, 0, 10, 30)},
        {"hourly in the current minute", Date::fromFields(2011, 3, 5, 23, 50, 30), row(2, "01-01-2010", "04:50PM"),
         Date::fromFields(2011, 3, 5, 23, 50, 30)},
        {"hourly later this hour", Date::fromFields(2011, 3, 5, 23, 50, 30), row(2, "01-01-2010", "04:55PM"),
         Date::fromFields(2011, 3, 5, 23, 55, 30)},
        {"hourly past the minute on 31 December", Date::fromFields(2011, 12, 31, 23, 59, 5),
         row(2, "01-01-2010", "04:00PM"), Date::fromFields(2012, 1, 1, 0, 0, 5)},
        {"daily stored day minus first ticked day", Date::fromFields(2011, 3, 5, 9, 0, 10),
         row(3, "05-01-2010", "07:00PM", "-M-W-F-"), Date::fromFields(2011, 3, 8, 19, 0, 10)},
        {"daily no day ticked counts 7", Date::fromFields(2011, 3, 5, 9, 0, 10), row(3, "05-01-2010", "07:00PM"),
         Date::fromFields(2011, 3, 3, 19, 0, 10)},
        {"weekly stored day plus 7 in this month", Date::fromFields(2011, 3, 5, 9, 0, 0),
         row(4, "05-01-2010", "12:00PM"), Date::fromFields(2011, 3, 12, 12, 0, 0)},
        {"weekly carries past the month's end", Date::fromFields(2011, 3, 5, 9, 0, 0), row(4, "28-02-2011", "12:00PM"),
         Date::fromFields(2011, 4, 4, 12, 0, 0)},
        {"monthly stored day not before today", Date::fromFields(2011, 3, 20, 10, 0, 0),
         row(5, "25-03-2010", "09:00AM"), Date::fromFields(2011, 3, 20, 9, 0, 0)},
        {"monthly stored day before today", Date::fromFields(2011, 3, 20, 10, 0, 0), row(5, "05-03-2010", "09:00AM"),
         Date::fromFields(2011, 4, 20, 9, 0, 0)},
        {"monthly day overflow carries into the next month", Date::fromFields(2011, 1, 31, 8, 0, 0),
         row(5, "15-02-2010", "09:00AM"), Date::fromFields(2011, 3, 3, 9, 0, 0)},
        {"monthly December rolls into January", Date::fromFields(2011, 12, 20, 8, 0, 0),
         row(5, "05-12-2010", "09:00AM"), Date::fromFields(2012, 1, 20, 9, 0, 0)},
        {"yearly later this year", Date::fromFields(2011, 3, 5, 9, 0, 15), row(6, "03-11-2010", "12:00AM"),
         Date::fromFields(2011, 11, 3, 0, 0, 15)},
        {"yearly passed this year", Date::fromFields(2011, 1, 2, 10, 0, 0), row(6, "01-01-2010", "09:00AM"),
         Date::fromFields(2012, 1, 1, 9, 0, 0)},
        {"yearly in the current minute", Date::fromFields(2011, 1, 2, 10, 0, 0), row(6, "02-01-2005", "10:00AM"),
         Date::fromFields(2011, 1, 2, 10, 0, 0)},
        // The day is set first, in the current month: 31 in February carries to 3 March, then January is set.
        {"yearly day set in a short month", Date::fromFields(2011, 2, 10, 10, 0, 0), row(6, "31-01-2010", "09:00AM"),
         Date::fromFields(2012, 1, 3, 9, 0, 0)},
        {"unknown kind keeps the row clock", Date::fromFields(2011, 3, 5, 9, 0, 25), row(9, "01-01-2010", "09:00AM"),
         Date::fromFields(2011, 3, 5, 9, 0, 25)},
    };
    // Monthly rows use today's day with the stored time when the stored day is not before today,
    // and otherwise the same day next month. For example, Jan 31 moves to "Feb 31", which carries
    // to 3 March.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.clock.set(c.clock);
        const RefreshInstant at = RefreshInstant::fromClock(c.clock);
        // Yearly rows set the day in the current month first, then set the month, and move to next
        // year if the result has passed. For example, 31 set in February gives 3 March; setting
        // January then gives Jan 3, which is past, so the result is 2012.
        EXPECT_EQ(fmt(referenceMoment(c.r, at)), fmt(c.reference));
        // at.now has its seconds dropped, so any seconds a reference carries add to the key.
        const qint64 key = c.reference.totalSeconds() - at.now.totalSeconds();
        EXPECT_EQ(sortKey(c.r, at), key);
        EXPECT_EQ(makeListRow(c.r, at).secs, key);
    }
}

// fromClock keeps the clock's seconds only in rowClock. now sits on the whole minute.
TEST_F(ListRowsTest, SortKeyFigures) {
    const Date clock = Date::fromFields(2011, 3, 5, 23, 50, 30);
    const RefreshInstant at = RefreshInstant::fromClock(clock);
    EXPECT_EQ(at.now.second(), 0);
    EXPECT_EQ(at.rowClock.second(), 30);
    // The reference is 00:10:30 and now is 23:50:00, giving 20 minutes plus 30 seconds.
    EXPECT_EQ(sortKey(row(2, "01-01-2010", "04:10PM"), at), 1200 + 30);
    // A kind-0 row's reference is the zero date, so its key is minus now's total seconds.
    EXPECT_EQ(sortKey(row(0, "", ""), at), -at.now.totalSeconds());
    // An unreadable once-only date reads as the zero date: the same key as the kind-0 rows.
    EXPECT_EQ(sortKey(row(1, "", "09:00AM"), at), -at.now.totalSeconds());
    // A once-only row in the clock's own minute gets key 0; one minute earlier gets -60.
    EXPECT_EQ(sortKey(row(1, "05-03-2011", "11:50PM"), at), 0);
    EXPECT_EQ(sortKey(row(1, "05-03-2011", "11:49PM"), at), -60);
}

// A once-only row expires when its minute is before now, or at any time once it is acknowledged or
// snoozing. Repeating kinds and kind 0 do not expire through those flags.
TEST_F(ListRowsTest, ExpiryAndPictures) {
    env.clock.set(Date::fromFields(2011, 3, 5, 9, 0, 20));
    const RefreshInstant at = RefreshInstant::fromClock(env.clock.now());
    struct Case {
        const char* name;
        ReminderRow r;
        bool acknowledged, snoozing;
        bool expired;
        RowPicture picture;
        qint64 secs;
    } cases[] = {
        {"once in the current minute", row(1, "05-03-2011", "09:00AM"), false, false, false, RowPicture::Clock, 0},
        {"once in the previous minute", row(1, "05-03-2011", "08:59AM"), false, false, true, RowPicture::Past, -60},
        {"once ahead, acknowledged", row(1, "06-03-2011", "09:00AM"), true, false, true, RowPicture::Past, 86400},
        {"once ahead, snoozing", row(1, "06-03-2011", "09:00AM"), false, true, true, RowPicture::Snoozing, 86400},
        {"daily snoozing", row(3, "05-03-2011", "09:00AM", "SMTWTFS"), false, true, false, RowPicture::Snoozing,
         4 * 86400 + 20},
        {"hourly acknowledged", row(2, "05-03-2011", "09:30AM"), true, false, false, RowPicture::Clock, 30 * 60 + 20},
        {"no date snoozing", row(0, "", ""), false, true, false, RowPicture::Snoozing, -at.now.totalSeconds()},
    };
    // Taken by non-const reference because the flags are written into each case's row before the
    // checks.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.r.acknowledged = c.acknowledged;
        c.r.snoozing = c.snoozing;
        EXPECT_EQ(isExpired(c.r, at), c.expired);
        const ListRow lr = makeListRow(c.r, at);
        EXPECT_EQ(lr.picture, c.picture);
        EXPECT_EQ(lr.secs, c.secs);
    }
    // The snoozing flag, the second argument, wins whatever the first is; otherwise true gives
    // Past and false gives Clock.
    EXPECT_EQ(rowPicture(false, false), RowPicture::Clock);
    EXPECT_EQ(rowPicture(true, false), RowPicture::Past);
    EXPECT_EQ(rowPicture(true, true), RowPicture::Snoozing);
    EXPECT_EQ(rowPicture(false, true), RowPicture::Snoozing);
}

// Filter index 0 gives the unfiltered statement with no kind to bind. Index k from 1 to 7 adds a
// placeholder bound to stored kind k - 1.
TEST(ListQuery, FilterIndexToStatement) {
    const QString all = QStringLiteral("SELECT O.ID, O.What, O.Remind, O.RemindDate, O.RemindTime, O.Sun, O.Mon, "
                                       "O.Tue, O.Wed, O.Thu, O.Fri, O.Sat, O.Acknowledged, O.Snoozing FROM Oi O");
    EXPECT_EQ(listQuery(0).sql, all);
    EXPECT_FALSE(listQuery(0).kind.has_value());
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(listQuery(k).sql, all + QStringLiteral(" WHERE Remind = ?"));
        EXPECT_EQ(listQuery(k).kind, k - 1);
    }
}

class ListLoadTest : public ListRowsTest {
protected:
    testing_support::TestDatabase tdb;
    // Sets the text and flags on the row, then inserts it and returns the id the table gave it.
    qint64 add(ReminderRow r, const char* what, bool acknowledged = false, bool snoozing = false) {
        r.what = QString::fromLatin1(what);
        r.acknowledged = acknowledged;
        r.snoozing = snoozing;
        return tdb.insert(r);
    }
};

// One row of each kind 0 to 6, so each filter must pick out exactly the row whose kind is one less
// than the filter.
TEST_F(ListLoadTest, FilterSelectsOneKind) {
    std::vector<qint64> ids;
    for (int kind = 0; kind <= 6; ++kind)
        ids.push_back(add(row(kind, "05-03-2011", "09:00AM", "-M-----"), "r"));
    // The third argument turns alert-on-start collection on or off. Here the time is passed in
    // explicitly.
    const Refresh all = load(&tdb.db(), 0, false, env.clock.now());
    EXPECT_TRUE(all.ok);
    EXPECT_EQ(all.rows.size(), 7u);
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const Refresh one = load(&tdb.db(), k, false, env.clock.now());
        ASSERT_EQ(one.rows.size(), 1u);
        EXPECT_EQ(one.rows[0].kind, k - 1);
        EXPECT_EQ(one.rows[0].id, ids[std::size_t(k - 1)]);
    }
}

TEST_F(ListLoadTest, RowsCarryTheColumns) {
    env.clock.set(Date::fromFields(2011, 3, 5, 9, 0, 20));
    const qint64 id = add(row(3, "05-01-2010", "07:00PM", "-M-W-F-"), "Water plants", false, true);
    // No time is passed, so the expected key below only holds because load reads the clock set
    // above.
    const Refresh r = load(&tdb.db(), 0, true);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].what, QStringLiteral("Water plants"));
    EXPECT_EQ(r.rows[0].due, QStringLiteral("Daily: Mon/Wed/Fri 7pm"));
    EXPECT_EQ(r.rows[0].kind, 3);
    EXPECT_EQ(r.rows[0].id, id);
    EXPECT_EQ(r.rows[0].picture, RowPicture::Snoozing);
    // Day 5 + stored day 5 - Monday (2) = the 8th, at 19:00 with the clock's 20 seconds.
    EXPECT_EQ(r.rows[0].secs, 3 * 86400 + 10 * 3600 + 20);
    // Nothing is collected even with the flag on, because a repeating row does not become a
    // candidate by snoozing.
    EXPECT_TRUE(r.alertOnStart.empty());
}

// Only unacknowledged once-only rows that are already past, or are snoozing, are expected as
// candidates. The row in the current minute, the acknowledged rows and the snoozing daily row are
// left out.
TEST_F(ListLoadTest, AlertOnStartCandidates) {
    env.clock.set(Date::fromFields(2011, 3, 5, 9, 0, 20));
    const qint64 past = add(row(1, "04-03-2011", "11:45PM"), "past");
    add(row(1, "05-03-2011", "09:00AM"), "current minute");
    add(row(1, "04-03-2011", "08:00AM"), "past, acknowledged", true);
    add(row(1, "06-03-2011", "09:00AM"), "ahead, acknowledged", true);
    const qint64 snoozing = add(row(1, "07-03-2011", "02:15PM"), "ahead, snoozing", false, true);
    add(row(1, "07-03-2011", "02:15PM"), "snoozing, acknowledged", true, true);
    add(row(3, "01-01-2010", "08:00AM", "SMTWTFS"), "daily snoozing", false, true);
    // An empty date reads as the zero date, which is past, so this row alerts with hour and minute
    // 0.
    const qint64 unreadable = add(row(1, "", ""), "unreadable date");

    // With the flag off, all eight rows are still listed.
    const Refresh off = load(&tdb.db(), 0, false);
    EXPECT_EQ(off.rows.size(), 8u);
    EXPECT_TRUE(off.alertOnStart.empty());

    const Refresh on = load(&tdb.db(), 0, true);
    ASSERT_EQ(on.alertOnStart.size(), 3u);
    EXPECT_EQ(on.alertOnStart[0].id, past);
    EXPECT_EQ(on.alertOnStart[0].what, QStringLiteral("past"));
    EXPECT_EQ(on.alertOnStart[0].hour, 23);
    EXPECT_EQ(on.alertOnStart[0].minute, 45);
    EXPECT_FALSE(on.alertOnStart[0].snoozing);
    // A snoozing reminder is handed over with its stored time, not its snooze time.
    EXPECT_EQ(on.alertOnStart[1].id, snoozing);
    EXPECT_EQ(on.alertOnStart[1].hour, 14);
    EXPECT_EQ(on.alertOnStart[1].minute, 15);
    EXPECT_TRUE(on.alertOnStart[1].snoozing);
    EXPECT_EQ(on.alertOnStart[2].id, unreadable);
    EXPECT_EQ(on.alertOnStart[2].hour, 0);
    EXPECT_EQ(on.alertOnStart[2].minute, 0);

    // Under a filter only the listed kind can alert.
    EXPECT_TRUE(load(&tdb.db(), 4, true).alertOnStart.empty());
}

// A null database and a query that fails both give ok false with empty lists, not a partial
// result.
TEST_F(ListLoadTest, NoDatabaseOrNoResultGivesNothing) {
    const Refresh none = load(nullptr, 0, true);
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.rows.empty());

    QTemporaryDir dir;
    platform::Database bare(QDir(dir.path()).filePath(QStringLiteral("empty.db")));
    // Makes a database file that has no tables, so the list query has nothing to read.
    ASSERT_TRUE(bare.createFile());
    const Refresh noTable = load(&bare, 0, true);
    EXPECT_FALSE(noTable.ok);
    EXPECT_TRUE(noTable.rows.empty());
    EXPECT_TRUE(noTable.alertOnStart.empty());
}

namespace {
// Only the id, kind, key and text are set; the due text and picture keep their defaults.
ListRow listRow(qint64 id, int kind, qint64 secs, const char* what = "x") {
    ListRow r;
    r.id = id;
    r.kind = kind;
    r.secs = secs;
    r.what = QString::fromLatin1(what);
    return r;
}

std::vector<qint64> idsOf(const std::vector<ListRow>& rows) {
    std::vector<qint64> ids;
    for (const ListRow& r : rows)
        ids.push_back(r.id);
    return ids;
}
} // namespace

TEST(RowOrder, CompareRowsResults) {
    // A large negative key, like the minus-now key that kind-0 rows get.
    const qint64 none = -3'500'000'000;
    // Between two kind-0 rows the text decides, without regard to case, and in reverse
    // alphabetical order: "Water plants" comes before "Buy milk".
    EXPECT_EQ(compareRows(listRow(1, 0, none, "Water plants"), listRow(2, 0, none, "Buy milk")), -1);
    EXPECT_EQ(compareRows(listRow(2, 0, none, "Buy milk"), listRow(1, 0, none, "Water plants")), 1);
    EXPECT_EQ(compareRows(listRow(2, 0, none, "Buy milk"), listRow(6, 0, none, "BUY MILK")), 0);
    // Dated rows order by key, with the larger key first: 3600 comes before 60. Equal keys give 0
    // whatever the kinds.
    EXPECT_EQ(compareRows(listRow(3, 1, 3600), listRow(4, 1, 60)), -1);
    EXPECT_EQ(compareRows(listRow(4, 1, 60), listRow(3, 1, 3600)), 1);
    EXPECT_EQ(compareRows(listRow(4, 2, 60), listRow(5, 5, 60)), 0);
    // A kind-0 row against a dated row compares by key, not by text.
    EXPECT_EQ(compareRows(listRow(1, 0, none, "a"), listRow(3, 1, -60, "z")), 1);
}

TEST(RowOrder, SortIsTotalWithTiesById) {
    const qint64 none = -3'500'000'000;
    std::vector<ListRow> rows = {
        listRow(6, 0, none, "buy milk"),
        listRow(5, 1, 60),
        listRow(1, 0, none, "Water plants"),
        listRow(7, 1, none),
        listRow(3, 4, 3600),
        listRow(2, 0, none, "Buy milk"),
        listRow(4, 2, 60),
        listRow(8, 1, -7200),
    };
    // Rows 4 and 5 tie on key 60 and rows 2 and 6 tie on text, so in each pair the lower id comes
    // first. The descending list is the exact reverse, ids included.
    const std::vector<qint64> ascending = {3, 4, 5, 8, 7, 1, 2, 6};
    std::vector<qint64> descending(ascending.rbegin(), ascending.rend());

    sortRows(rows, Qt::AscendingOrder);
    EXPECT_EQ(idsOf(rows), ascending);
    // Reversing the input and sorting again must give the same sequence, so the result does not
    // depend on the order rows arrive in.
    std::reverse(rows.begin(), rows.end()); // any input order gives the same result
    sortRows(rows, Qt::AscendingOrder);
    EXPECT_EQ(idsOf(rows), ascending);
    sortRows(rows, Qt::DescendingOrder);
    EXPECT_EQ(idsOf(rows), descending);

    // Every adjacent pair agrees with the row comparison wherever it gives a result.
    sortRows(rows, Qt::AscendingOrder);
    // Uses less-or-equal because tied pairs compare as 0.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_LE(compareRows(rows[i], rows[i + 1]), 0) << i;
}

// setRows must replace everything in a single reset with no row inserts. It then orders by the
// default ascending direction, so the rows run later (3600), soon (60), past (-60).
TEST(ReminderListModelTest, SetRowsSortsOnceAndServesTextsPicturesAndStripes) {
    ReminderListModel model;
    int resets = 0;
    int inserts = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    ListRow soon = listRow(10, 1, 60, "Call Ann");
    soon.due = QStringLiteral("Once: Sat 5 Mar 2011  9:01am");
    ListRow later = listRow(11, 6, 3600, "Birthday");
    later.picture = RowPicture::Snoozing;
    ListRow past = listRow(12, 1, -60, "Old");
    past.picture = RowPicture::Past;
    model.setRows({past, soon, later});
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inserts, 0);

    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.idAt(0), 11);
    EXPECT_EQ(model.idAt(1), 10);
    EXPECT_EQ(model.idAt(2), 12);
    // An index out of range in either direction gives -1, as does an unknown id in rowOfId.
    EXPECT_EQ(model.idAt(3), -1);
    EXPECT_EQ(model.idAt(-1), -1);
    EXPECT_EQ(model.rowOfId(12), 2);
    EXPECT_EQ(model.rowOfId(99), -1);
    EXPECT_EQ(model.row(1).what, QStringLiteral("Call Ann"));

    const QStringList headers = {"Reminder", "Due", "Type", "Secs", "ID"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), headers[c]);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("Call Ann"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), soon.due);
    // The columns show the kind, key and id as plain numbers.
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("1"));
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), QStringLiteral("60"));
    EXPECT_EQ(model.data(model.index(1, 4)).toString(), QStringLiteral("10"));

    struct Pic {
        int row;
        QPixmap expected;
    } pics[] = {{0, smilie_sleeping_16()}, {1, clock_16()}, {2, close_16()}};
    for (const Pic& p : pics) {
        SCOPED_TRACE(p.row);
        const QPixmap shown = qvariant_cast<QPixmap>(model.data(model.index(p.row, 0), Qt::DecorationRole));
        // Matching cache keys shows the model hands back the same shared pixmap, not a redrawn
        // copy.
        EXPECT_EQ(shown.cacheKey(), p.expected.cacheKey());
        // Only the first column carries a picture.
        EXPECT_FALSE(model.data(model.index(p.row, 1), Qt::DecorationRole).isValid());
    }
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // Even rows use theme colour 56 and odd rows 57, in both the first and second columns.
        const QColor stripe = Globals::GetThemeColor(r % 2 == 0 ? 56 : 57);
        for (int c : {0, 1})
            EXPECT_EQ(qvariant_cast<QBrush>(model.data(model.index(r, c), Qt::BackgroundRole)).color(), stripe);
    }
}

TEST(ReminderListModelTest, HeadingSortFlipsAndSelectionFollows) {
    ReminderListModel model;
    model.setRows({listRow(1, 1, 10), listRow(2, 1, 20), listRow(3, 1, 30)});
    EXPECT_EQ(model.idAt(0), 3);
    const QPersistentModelIndex held(model.index(0, 1));
    // Descending puts the smallest key first, so id 1 (key 10) leads.
    model.sort(4, Qt::DescendingOrder); // any heading orders by the same comparison
    EXPECT_EQ(model.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(model.idAt(0), 1);
    // The held index must move with the row of id 3 rather than stay on row 0.
    EXPECT_EQ(held.row(), model.rowOfId(3));
    EXPECT_EQ(held.column(), 1);
    // A later refresh keeps the direction the user chose.
    model.setRows({listRow(4, 1, 5), listRow(5, 1, 50)});
    EXPECT_EQ(model.idAt(0), 4);
}

// The grouping separator follows the locale (a comma for English and C, a dot for German). The
// noun is always plural, so 1 gives "1 reminders".
TEST(CountTextTest, GroupedWithoutSingular) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        qint64 rows;
        QLocale locale;
        const char* text;
    } cases[] = {
        {0, english, "0 reminders"},
        {1, english, "1 reminders"},
        {999, english, "999 reminders"},
        {1234, english, "1,234 reminders"},
        {1234567, english, "1,234,567 reminders"},
        {1234, QLocale::c(), "1,234 reminders"},
        {1234, QLocale(QLocale::German, QLocale::Germany), "1.234 reminders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CountText::text(c.rows, c.locale), QString::fromUtf8(c.text));
    }
}
