// The due check after minutes that no pass saw: sleep, a clock set forward or back, daylight saving.
#include "alerts/AlertFlags.h"
#include "alerts/DuePass.h"
#include "alerts/DueRule.h"
#include "alerts/MyTimer.h"
#include "alerts/ReminderWindow.h"
#include "common/GlobalsState.h"
#include "common/ReminderRow.h"
#include "common/SupPrefs.h"
#include "editor/ReminderSave.h"
#include "listwindow/MainWindowAlertSink.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "support/AppFixture.h"
#include "support/DueTables.h"
#include "support/Fakes.h"
#include "support/RecordingSink.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QTimeZone>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>

using platform::Date;
using testing_support::At;
using testing_support::kAck;
using testing_support::kEveryDay;
using testing_support::kNoDays;
using testing_support::makeRow;
using testing_support::RecordingSink;

namespace {

struct Row {
    int kind;
    const char* date;
    const char* time;
    const char* snoozeTime; // nullptr: not snoozing
    bool acknowledged;
    const char* days; // Sun..Sat, "-" unticked
};

ReminderRow rowOf(const Row& r, int index = 0) {
    ReminderRow row = makeRow(r.kind, QString::fromLatin1(r.date), QString::fromLatin1(r.time),
                              QStringLiteral("Reminder %1").arg(index));
    testing_support::setSnoozeAckDays(row, r.snoozeTime, r.acknowledged, r.days);
    return row;
}

// Behaves like a user who answers every alert with OK at once: the reminder is acknowledged and
// leaves the alert list. Counts the rings of each reminder.
class AnsweringSink : public AlertSink {
public:
    explicit AnsweringSink(platform::Database& db) : m_db(db) {}
    void SetAck(qint64 id, bool value) override { AlertFlags::setAck(m_db, id, value); }
    bool AddToReminderWindow(qint64 id, const QString&, int hour, int minute, bool) override {
        ++rings[id];
        shown.push_back({id, hour * 60 + minute});
        EXPECT_TRUE(AlertFlags::acknowledgeAll(m_db, {id}, false));
        return true;
    }
    std::map<qint64, int> rings;
    std::vector<std::pair<qint64, int>> shown; // ID and the due time shown, in minutes of the day

private:
    platform::Database& m_db;
};

// ---- one gap, one reminder: the table ----

struct CatchUpCase {
    const char* name;
    Row row;
    At before; // the last pass before the gap
    At after;  // the first pass after it
    int hour;  // the due time the alert shows; -1: nothing rings
    int minute;
    bool resetAck = false;
};

// 4 March 2011 is a Friday, 5 March a Saturday.
// clang-format off
const CatchUpCase kCatchUpCases[] = {
    {"once inside a sleep", {KindOnce, "05-03-2011", "09:00AM", nullptr, false, kNoDays}, {2011, 3, 5, 8, 59}, {2011, 3, 5, 9, 20}, 9, 0},
    {"once before the sleep", {KindOnce, "05-03-2011", "08:58AM", nullptr, false, kNoDays}, {2011, 3, 5, 8, 59}, {2011, 3, 5, 9, 20}, -1, 0},
    {"once after the sleep", {KindOnce, "05-03-2011", "09:30AM", nullptr, false, kNoDays}, {2011, 3, 5, 8, 59}, {2011, 3, 5, 9, 20}, -1, 0},
    {"once at the waking minute", {KindOnce, "05-03-2011", "09:20AM", nullptr, false, kNoDays}, {2011, 3, 5, 8, 59}, {2011, 3, 5, 9, 20}, 9, 20},
    {"once over midnight", {KindOnce, "06-03-2011", "12:10AM", nullptr, false, kNoDays}, {2011, 3, 5, 23, 50}, {2011, 3, 6, 0, 30}, 0, 10},
    {"once acknowledged", {KindOnce, "05-03-2011", "09:00AM", nullptr, kAck, kNoDays}, {2011, 3, 5, 8, 59}, {2011, 3, 5, 9, 20}, -1, 0},
    {"clock set forward a minute", {KindOnce, "05-03-2011", "09:00AM", nullptr, false, kNoDays}, {2011, 3, 5, 8, 59}, {2011, 3, 5, 9, 1}, 9, 0},
    {"hourly over three hours rings once", {KindHourly, "01-03-2011", "09:30AM", nullptr, false, kNoDays}, {2011, 3, 5, 9, 0}, {2011, 3, 5, 12, 10}, 11, 30},
    {"hourly not started yet", {KindHourly, "06-03-2011", "09:30AM", nullptr, false, kNoDays}, {2011, 3, 5, 9, 0}, {2011, 3, 5, 12, 10}, -1, 0},
    {"hourly acknowledged, cleared in the gap", {KindHourly, "01-03-2011", "09:30AM", nullptr, kAck, kNoDays}, {2011, 3, 5, 9, 30}, {2011, 3, 5, 12, 40}, 12, 30, true},
    {"hourly acknowledged, asleep one hour", {KindHourly, "01-03-2011", "09:30AM", nullptr, kAck, kNoDays}, {2011, 3, 5, 9, 30}, {2011, 3, 5, 10, 30}, 10, 30, true},
    {"daily on a ticked day", {KindDaily, "02-03-2011", "07:00AM", nullptr, false, "-----F-"}, {2011, 3, 4, 6, 0}, {2011, 3, 4, 8, 0}, 7, 0},
    {"daily on a day off", {KindDaily, "02-03-2011", "07:00AM", nullptr, false, "-----F-"}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 8, 0}, -1, 0},
    {"daily after midnight, day ticked", {KindDaily, "02-03-2011", "12:15AM", nullptr, false, "------S"}, {2011, 3, 4, 23, 50}, {2011, 3, 5, 0, 30}, 0, 15},
    {"daily after midnight, day off", {KindDaily, "02-03-2011", "12:15AM", nullptr, false, "-----F-"}, {2011, 3, 4, 23, 50}, {2011, 3, 5, 0, 30}, -1, 0},
    {"daily snooze minute skipped", {KindDaily, "04-03-2011", "09:00AM", "09:05AM", false, "-----F-"}, {2011, 3, 4, 9, 3}, {2011, 3, 4, 9, 10}, 9, 0},
    {"once snooze minute skipped", {KindOnce, "05-03-2011", "09:00AM", "09:05AM", false, kNoDays}, {2011, 3, 5, 9, 3}, {2011, 3, 5, 9, 10}, 9, 0},
    {"once stored minute skipped while snoozing", {KindOnce, "05-03-2011", "09:00AM", "09:30AM", false, kNoDays}, {2011, 3, 5, 8, 59}, {2011, 3, 5, 9, 10}, -1, 0},
    {"weekly on its weekday", {KindWeekly, "01-03-2011", "08:00AM", nullptr, false, kNoDays}, {2011, 3, 8, 7, 0}, {2011, 3, 8, 9, 0}, 8, 0},
    {"weekly on another weekday", {KindWeekly, "01-03-2011", "08:00AM", nullptr, false, kNoDays}, {2011, 3, 9, 7, 0}, {2011, 3, 9, 9, 0}, -1, 0},
    {"monthly", {KindMonthly, "05-01-2011", "10:00AM", nullptr, false, kNoDays}, {2011, 3, 5, 9, 0}, {2011, 3, 5, 11, 0}, 10, 0},
    {"yearly", {KindYearly, "05-03-2005", "10:00AM", nullptr, false, kNoDays}, {2011, 3, 5, 9, 0}, {2011, 3, 5, 11, 0}, 10, 0},
    {"no schedule", {KindNone, "05-03-2011", "09:00AM", nullptr, false, kNoDays}, {2011, 3, 5, 8, 59}, {2011, 3, 5, 9, 20}, -1, 0},
    {"25 hours, once older than a day", {KindOnce, "04-03-2011", "08:30AM", nullptr, false, kNoDays}, {2011, 3, 4, 8, 0}, {2011, 3, 5, 9, 0}, -1, 0},
    {"25 hours, once within the day", {KindOnce, "04-03-2011", "09:30AM", nullptr, false, kNoDays}, {2011, 3, 4, 8, 0}, {2011, 3, 5, 9, 0}, 9, 30},
    {"25 hours, daily rings once", {KindDaily, "01-03-2011", "08:30AM", nullptr, false, kEveryDay}, {2011, 3, 4, 8, 0}, {2011, 3, 5, 9, 0}, 8, 30},
};
// clang-format on

TEST(DueCatchUp, OneGapTable) {
    for (const CatchUpCase& c : kCatchUpCases) {
        SCOPED_TRACE(c.name);
        testing_support::FakeEnvironment env;
        testing_support::TestDatabase tdb;
        const qint64 id = tdb.insert(rowOf(c.row));
        DuePass pass(tdb.db());
        RecordingSink sink;
        pass.run(c.before.date(), -1, sink);
        sink.clear();
        pass.run(c.after.date(), -1, sink);
        if (c.hour < 0) {
            EXPECT_TRUE(sink.calls.empty());
        } else {
            ASSERT_EQ(sink.calls.size(), 1u);
            EXPECT_EQ(sink.calls[0].id, id);
            EXPECT_EQ(sink.calls[0].hour, c.hour);
            EXPECT_EQ(sink.calls[0].minute, c.minute);
            EXPECT_EQ(sink.calls[0].snoozing, c.row.snoozeTime != nullptr);
        }
        using Acks = std::vector<std::pair<qint64, bool>>;
        const Acks expectedAcks = c.resetAck ? Acks{{id, false}} : Acks{};
        EXPECT_EQ(sink.acks, expectedAcks);
    }
}

// The pure function agrees with the rule applied minute by minute, over stretches of every length
// up to a day, for every row of the table.
TEST(DueCatchUp, MissedEqualsTheRuleMinuteByMinute) {
    for (const CatchUpCase& c : kCatchUpCases) {
        SCOPED_TRACE(c.name);
        const DueFields row = DueFields::fromInput({c.row.kind,
                                                    QString::fromLatin1(c.row.date),
                                                    QString::fromLatin1(c.row.time),
                                                    c.row.snoozeTime != nullptr,
                                                    QString::fromLatin1(c.row.snoozeTime),
                                                    c.row.acknowledged,
                                                    {}});
        const qint64 start = NowFields::fromDate(c.before.date()).minuteNumber() - 90;
        for (qint64 length : {1, 2, 59, 60, 61, 179, 1439, 1440}) {
            const MinuteStretch stretch(start, start + length - 1);
            MissedResult expected;
            DueFields walking = row;
            for (qint64 m = stretch.first(); m <= stretch.last(); ++m) {
                const DueResult r = evaluateDue(walking, NowFields::fromMinuteNumber(m));
                if (r.resetAck) {
                    expected.resetAck = true;
                    walking.acknowledged = false;
                }
                if (r.due) {
                    expected.due = true;
                    expected.minute = m;
                    expected.alertHour = r.alertHour;
                    expected.alertMinute = r.alertMinute;
                }
            }
            const MissedResult got = evaluateMissed(row, stretch);
            EXPECT_EQ(got.resetAck, expected.resetAck) << "length " << length;
            EXPECT_EQ(got.due, expected.due) << "length " << length;
            if (expected.due) {
                EXPECT_EQ(got.minute, expected.minute) << "length " << length;
                EXPECT_EQ(got.alertHour, expected.alertHour);
                EXPECT_EQ(got.alertMinute, expected.alertMinute);
            }
        }
    }
}

// ---- several reminders, whole sequences ----

class DueSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { SupPrefs::PutPref(QStringLiteral("Launch"), QStringLiteral("True")); }
    qint64 insert(const Row& r, const char* url = "") {
        ReminderRow row = rowOf(r, int(tdb.count()));
        row.urlFile = QString::fromLatin1(url);
        return tdb.insert(row);
    }

    testing_support::FakeEnvironment env;
    testing_support::TestDatabase tdb;
    DuePass pass{tdb.db()};
};

TEST_F(DueSequenceTest, SleepOverSeveralKindsRingsEachOnceOldestFirstAndOpensEachOnce) {
    const qint64 once =
        insert({KindOnce, "05-03-2011", "09:05AM", nullptr, false, kNoDays}, "https://example.org/once");
    const qint64 hourly = insert({KindHourly, "01-03-2011", "09:15AM", nullptr, false, kNoDays});
    const qint64 daily = insert({KindDaily, "01-03-2011", "09:10AM", nullptr, false, "------S"});
    const qint64 later = insert({KindOnce, "05-03-2011", "11:00AM", nullptr, false, kNoDays});
    RecordingSink sink;
    pass.run(At{2011, 3, 5, 9, 0}.date(), -1, sink);
    EXPECT_TRUE(sink.calls.empty());
    pass.run(At{2011, 3, 5, 10, 20}.date(), -1, sink);
    std::vector<qint64> ids;
    for (const auto& call : sink.calls)
        ids.push_back(call.id);
    EXPECT_EQ(ids, (std::vector<qint64>{once, daily, hourly})); // 9:05, 9:10, 10:15: the newest on top
    EXPECT_EQ(sink.calls.back().hour, 10);
    EXPECT_EQ(env.launcher.opened, QStringList{QStringLiteral("https://example.org/once")});

    // The following passes of the waking minute hand over nothing more, the next minutes only
    // what falls due in them.
    sink.clear();
    pass.run(At{2011, 3, 5, 10, 20}.date(), -1, sink);
    pass.run(At{2011, 3, 5, 10, 21}.date(), -1, sink);
    EXPECT_TRUE(sink.calls.empty());
    pass.run(At{2011, 3, 5, 11, 0}.date(), -1, sink); // 10:22 to 10:59 missed: nothing in them
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].id, later);
}

TEST_F(DueSequenceTest, StartIsNoSkippedStretch) {
    insert({KindOnce, "05-03-2011", "09:00AM", nullptr, false, kNoDays});
    insert({KindHourly, "01-03-2011", "08:30AM", nullptr, false, kNoDays});
    RecordingSink sink;
    pass.run(At{2011, 3, 5, 9, 20}.date(), -1, sink); // the first pass of the program
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(DueSequenceTest, RowOpenInTheEditorIsNotCaughtUp) {
    const qint64 editing = insert({KindOnce, "05-03-2011", "09:00AM", nullptr, false, kNoDays});
    const qint64 other = insert({KindOnce, "05-03-2011", "09:00AM", nullptr, false, kNoDays});
    RecordingSink sink;
    pass.run(At{2011, 3, 5, 8, 59}.date(), editing, sink);
    pass.run(At{2011, 3, 5, 9, 20}.date(), editing, sink);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].id, other);
}

// The clock set back an hour: what rang and was answered in those minutes does not ring again;
// what never rang there does; and after the latest minute seen, everything rings as usual.
TEST_F(DueSequenceTest, ClockSetBackRingsNothingTwice) {
    const qint64 daily = insert({KindDaily, "01-03-2011", "09:30AM", nullptr, false, kEveryDay});
    const qint64 hourly = insert({KindHourly, "01-03-2011", "09:45AM", nullptr, false, kNoDays});
    AnsweringSink sink(tdb.db());
    for (int m = 9 * 60 + 25; m <= 10 * 60; ++m) // 9:25 to 10:00, a pass a minute
        pass.run(Date::fromFields(2011, 3, 5, m / 60, m % 60), -1, sink);
    EXPECT_EQ(sink.rings[daily], 1);
    EXPECT_EQ(sink.rings[hourly], 1);

    // Back to 9:20; a reminder made now for 9:50 has not rung yet and does.
    const qint64 fresh = insert({KindOnce, "05-03-2011", "09:50AM", nullptr, false, kNoDays});
    for (int m = 9 * 60 + 20; m <= 10 * 60 + 50; ++m)
        pass.run(Date::fromFields(2011, 3, 5, m / 60, m % 60), -1, sink);
    EXPECT_EQ(sink.rings[daily], 1);
    EXPECT_EQ(sink.rings[fresh], 1);
    EXPECT_EQ(sink.rings[hourly], 2); // 9:45 once, then 10:45
}

// A pass a minute, from to to, both included.
void passEveryMinute(DuePass& pass, AlertSink& sink, const At& from, const At& to) {
    for (qint64 s = from.date().totalSeconds(); s <= to.date().totalSeconds(); s += 60)
        pass.run(Date::fromTotalSeconds(s), -1, sink);
}

// The minutes a catch-up covered count as seen: the clock set back into them rings nothing the
// late ring already made, whichever minute of the stretch the reminder fell due in.
struct SetBackCase {
    const char* name;
    Row row;
    At before; // the last pass before the minutes no pass saw
    At after;  // the catch-up; a pass a minute follows, to latest
    At latest;
    At back; // where the clock is set back to; a pass a minute follows, to latest again
};

// clang-format off
const SetBackCase kSetBackCases[] = {
    {"once", {KindOnce, "05-03-2011", "04:30AM", nullptr, false, kNoDays}, {2011, 3, 5, 3, 0}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 4, 9}},
    {"once in the stretch's last minute", {KindOnce, "05-03-2011", "05:59AM", nullptr, false, kNoDays}, {2011, 3, 5, 3, 0}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 5, 58}},
    {"hourly", {KindHourly, "01-03-2011", "09:10AM", nullptr, false, kNoDays}, {2011, 3, 5, 3, 0}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 4, 9}},
    {"hourly, the catch-up in its own minute", {KindHourly, "01-03-2011", "09:10AM", nullptr, false, kNoDays}, {2011, 3, 5, 3, 0}, {2011, 3, 5, 6, 10}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 3, 9}},
    {"hourly acknowledged before the jump", {KindHourly, "01-03-2011", "09:10AM", nullptr, kAck, kNoDays}, {2011, 3, 5, 3, 10}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 4, 9}},
    {"hourly snoozing", {KindHourly, "01-03-2011", "09:10AM", "09:25AM", false, kNoDays}, {2011, 3, 5, 3, 0}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 4, 9}},
    {"daily", {KindDaily, "01-03-2011", "04:30AM", nullptr, false, kEveryDay}, {2011, 3, 5, 3, 0}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 4, 9}},
    {"daily snoozing", {KindDaily, "01-03-2011", "04:00AM", "04:30AM", false, kEveryDay}, {2011, 3, 5, 3, 0}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 4, 9}},
    {"daily over midnight", {KindDaily, "01-03-2011", "11:50PM", nullptr, false, kEveryDay}, {2011, 3, 4, 23, 0}, {2011, 3, 5, 1, 0}, {2011, 3, 5, 1, 15}, {2011, 3, 4, 23, 40}},
    {"daily, a whole day asleep", {KindDaily, "01-03-2011", "04:30AM", nullptr, false, kEveryDay}, {2011, 3, 4, 3, 0}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 4, 9}},
    {"weekly", {KindWeekly, "26-02-2011", "04:30AM", nullptr, false, kNoDays}, {2011, 3, 5, 3, 0}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 4, 9}},
    {"monthly", {KindMonthly, "05-01-2011", "04:30AM", nullptr, false, kNoDays}, {2011, 3, 5, 3, 0}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 4, 9}},
    {"yearly", {KindYearly, "05-03-2005", "04:30AM", nullptr, false, kNoDays}, {2011, 3, 5, 3, 0}, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}, {2011, 3, 5, 4, 9}},
};
// clang-format on

TEST(DueCatchUp, ClockSetBackIntoACaughtUpStretchRingsNothingTwice) {
    for (const SetBackCase& c : kSetBackCases) {
        SCOPED_TRACE(c.name);
        testing_support::FakeEnvironment env;
        testing_support::TestDatabase tdb;
        const qint64 id = tdb.insert(rowOf(c.row));
        DuePass pass(tdb.db());
        RecordingSink sink; // records every hand-over, also of a reminder the alert list still holds
        pass.run(c.before.date(), -1, sink);
        sink.clear();
        pass.run(c.after.date(), -1, sink);
        ASSERT_EQ(sink.calls.size(), 1u); // the late ring
        EXPECT_EQ(sink.calls[0].id, id);
        passEveryMinute(pass, sink, c.after, c.latest);
        sink.clear();
        passEveryMinute(pass, sink, c.back, c.latest);
        EXPECT_TRUE(sink.calls.empty()) << sink.calls.size() << " calls, the first at " << sink.calls[0].hour << ":"
                                        << sink.calls[0].minute;
    }
}

// A reminder changed after the clock went back into a caught-up stretch rings by its new schedule;
// one whose schedule stayed, and one made anew, act as in any minute seen again.
TEST_F(DueSequenceTest, ChangedAfterTheClockWentBackIntoACaughtUpStretch) {
    const Row hourlyAt10{KindHourly, "01-03-2011", "09:10AM", nullptr, false, kNoDays};
    const qint64 untouched = insert(hourlyAt10);
    const qint64 moved = insert(hourlyAt10);
    const qint64 snoozed = insert(hourlyAt10);
    const qint64 renamed = insert(hourlyAt10);
    AnsweringSink sink(tdb.db());
    pass.run(At{2011, 3, 5, 3, 0}.date(), -1, sink);
    passEveryMinute(pass, sink, {2011, 3, 5, 6, 0}, {2011, 3, 5, 6, 15}); // 03:01 to 05:59 caught up
    for (qint64 id : {untouched, moved, snoozed, renamed})
        EXPECT_EQ(sink.rings[id], 2) << id; // 05:10 late, 06:10 on time

    // Back to 04:05; the editor moves one to :20 and renames another, one is snoozed to 04:25, one is new.
    ReminderRow movedRow = tdb.row(moved);
    movedRow.remindTime = QStringLiteral("09:20AM");
    ASSERT_EQ(ReminderSave::write(tdb.db(), moved, movedRow).outcome, ReminderSave::Outcome::Done);
    ReminderRow renamedRow = tdb.row(renamed);
    renamedRow.what = QStringLiteral("Renamed");
    ASSERT_EQ(ReminderSave::write(tdb.db(), renamed, renamedRow).outcome, ReminderSave::Outcome::Done);
    ASSERT_TRUE(AlertFlags::snoozeAll(tdb.db(), {snoozed}, QStringLiteral("04:25AM")));
    const qint64 fresh = insert({KindOnce, "05-03-2011", "04:40AM", nullptr, false, kNoDays});
    passEveryMinute(pass, sink, {2011, 3, 5, 4, 5}, {2011, 3, 5, 6, 15});
    EXPECT_EQ(sink.rings[untouched], 2);
    EXPECT_EQ(sink.rings[moved], 4);   // 04:20 and 05:20
    EXPECT_EQ(sink.rings[snoozed], 3); // 04:25; answered, it is at :10 again, and 05:10 rang late
    EXPECT_EQ(sink.rings[renamed], 2);
    EXPECT_EQ(sink.rings[fresh], 1);
}

// ---- the timer on a clock in a pinned time zone: daylight saving, and the clock moved by hand ----

// Local time of a real instant in Europe/Berlin, whatever the machine's zone.
class BerlinClock final : public platform::Clock {
public:
    explicit BerlinClock(const QDateTime& utc) : m_utc(utc.toSecsSinceEpoch()) {}
    Date now() const override {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(m_utc, QTimeZone(QByteArrayLiteral("Europe/Berlin")));
        return Date::fromFields(local.date().year(), local.date().month(), local.date().day(), local.time().hour(),
                                local.time().minute(), local.time().second());
    }
    void advanceSeconds(qint64 seconds) { m_utc += seconds; }

private:
    qint64 m_utc;
};

QDateTime utc(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

class DaylightSavingTest : public DueSequenceTest {
protected:
    void SetUp() override {
        DueSequenceTest::SetUp();
        ASSERT_TRUE(QTimeZone(QByteArrayLiteral("Europe/Berlin")).isValid());
    }
    // Runs a new timer every five seconds of real time, from start for so many minutes.
    void runTimer(BerlinClock& clock, AlertSink& sink, int minutes) {
        MyTimer timer(tdb.db(), sink);
        timer.stop();
        runTimer(timer, clock, minutes);
    }
    void runTimer(MyTimer& timer, BerlinClock& clock, int minutes) {
        platform::services().clock = &clock;
        for (int i = 0; i < minutes * 12; ++i) {
            timer.Event_Action();
            clock.advanceSeconds(5);
        }
        platform::services().clock = &env.clock;
    }
};

// 27 March 2011: at 02:00 CET the clocks go to 03:00 CEST; 02:00 to 02:59 never happens.
TEST_F(DaylightSavingTest, SpringGapRingsTheDailyReminderOfTheMissingHour) {
    const qint64 daily = insert({KindDaily, "01-03-2011", "02:30AM", nullptr, false, kEveryDay});
    const qint64 after = insert({KindDaily, "01-03-2011", "03:10AM", nullptr, false, kEveryDay});
    BerlinClock clock(utc(2011, 3, 27, 0, 50)); // 01:50 CET
    AnsweringSink sink(tdb.db());
    runTimer(clock, sink, 40); // to 03:30 CEST
    EXPECT_EQ(sink.rings[daily], 1);
    EXPECT_EQ(sink.rings[after], 1);
    ASSERT_FALSE(sink.shown.empty());
    EXPECT_EQ(sink.shown.front(), std::make_pair(daily, 2 * 60 + 30)); // late, at 03:00, with its own time
}

// 30 October 2011: at 03:00 CEST the clocks go back to 02:00 CET; 02:00 to 02:59 happens twice.
TEST_F(DaylightSavingTest, AutumnRepeatRingsEachOccurrenceOnce) {
    const qint64 daily = insert({KindDaily, "01-10-2011", "02:30AM", nullptr, false, kEveryDay});
    const qint64 hourly = insert({KindHourly, "01-10-2011", "01:45AM", nullptr, false, kNoDays});
    BerlinClock clock(utc(2011, 10, 29, 23, 30)); // 01:30 CEST
    AnsweringSink sink(tdb.db());
    runTimer(clock, sink, 150); // to 03:00 CET
    EXPECT_EQ(sink.rings[daily], 1);
    EXPECT_EQ(sink.rings[hourly], 2); // 01:45 and 02:45, not 02:45 again
    runTimer(clock, sink, 60);        // to 04:00 CET
    EXPECT_EQ(sink.rings[hourly], 3); // 03:45
}

// The clock jumps three hours, from 03:00 to 06:00: an hourly reminder at :10 rings once late for
// 03:10, 04:10 and 05:10, then at 06:10. Set back to 04:09:50, the clock passes those minutes again.
TEST_F(DaylightSavingTest, ClockSetBackOverALateRingRingsNothingTwice) {
    const qint64 hourly = insert({KindHourly, "01-03-2011", "09:10AM", nullptr, false, kNoDays});
    BerlinClock clock(utc(2011, 3, 5, 1, 58)); // 02:58 CET
    AnsweringSink sink(tdb.db());
    MyTimer timer(tdb.db(), sink);
    timer.stop();
    runTimer(timer, clock, 2);
    clock.advanceSeconds(3 * 3600);
    runTimer(timer, clock, 15); // 06:00 to 06:15
    EXPECT_EQ(sink.shown, (std::vector<std::pair<qint64, int>>{{hourly, 5 * 60 + 10}, {hourly, 6 * 60 + 10}}));
    clock.advanceSeconds(-(2 * 3600 + 5 * 60 + 10)); // 04:09:50
    runTimer(timer, clock, 125);
    EXPECT_EQ(sink.rings[hourly], 2);
    runTimer(timer, clock, 60); // past the latest minute seen: 07:10 rings
    EXPECT_EQ(sink.rings[hourly], 3);
}

// ---- the alert window itself ----

class CatchUpWindowTest : public testing_support::AppFixture {};

TEST_F(CatchUpWindowTest, AlertWindowShowsTheReminderWhoseMinutePassedDuringSleep) {
    SupPrefs::PutPref(QStringLiteral("Sound"), QStringLiteral("False"));
    tdb.insert(makeRow(KindOnce, QStringLiteral("05-03-2011"), QStringLiteral("09:05AM"), QStringLiteral("Dentist")));
    MainWindowAlertSink sink;
    MyTimer timer(app.DB(), sink);
    timer.stop();
    env.clock.set(Date::fromFields(2011, 3, 5, 9, 0, 3));
    timer.Event_Action();
    EXPECT_EQ(ReminderWindow::existing(), nullptr);
    env.clock.set(Date::fromFields(2011, 3, 5, 9, 42, 1)); // woke from sleep
    timer.Event_Action();
    ReminderWindow* window = ReminderWindow::existing();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->rowCount(), 1);
    EXPECT_EQ(window->Listbox1()->topLevelItem(0)->text(ReminderWindow::ColWhat), QStringLiteral("Dentist"));
    EXPECT_EQ(window->Listbox1()->topLevelItem(0)->text(ReminderWindow::ColDue), QStringLiteral("9:5am"));
}

} // namespace
