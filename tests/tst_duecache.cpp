// The due check's rows kept in memory: every pass gives what reading the table afresh would give.
#include "alerts/AlertFlags.h"
#include "alerts/DuePass.h"
#include "common/GlobalsDates.h"
#include "common/OiSchema.h"
#include "common/ReminderRow.h"
#include "platform/Database.h"
#include "platform/Date.h"
#include "support/Fakes.h"
#include "support/RecordingSink.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using platform::Date;
using testing_support::insertRow;
using testing_support::makeRow;
using testing_support::RecordingSink;

namespace {

// Records like RecordingSink and clears acknowledgements through the connection, as the bridge does.
class WritingSink : public RecordingSink {
public:
    explicit WritingSink(platform::Database& db) : m_db(db) {}
    void SetAck(qint64 id, bool value) override {
        RecordingSink::SetAck(id, value);
        AlertFlags::setAck(m_db, id, value);
    }

private:
    platform::Database& m_db;
};

class DueCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        other.setFilePath(tdb.path());
        ASSERT_TRUE(other.connect());
    }

    Date at(int minuteOfDay) const { return Date::fromFields(2011, 3, 5, minuteOfDay / 60, minuteOfDay % 60); }

    testing_support::FakeEnvironment env;
    testing_support::TestDatabase tdb;
    platform::Database other; // another program's connection to the same file
};

// A random reminder of any kind and state, due around 5 March 2011 and around a minute of the day.
class RandomReminders {
public:
    explicit RandomReminders(unsigned seed) : m_rng(seed) {}
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    QString time(int around) {
        const int m = std::clamp(around + pick(-5, 10), 0, 24 * 60 - 1);
        const int h = m / 60;
        return Globals::TimeToDBTimeStr(h > 12 ? h - 12 : h, m % 60, h < 12);
    }
    ReminderRow row(int around) {
        ReminderRow r = makeRow(pick(-1, 7), Globals::DateToDBDateStr(pick(3, 7), 3, 2011), time(around),
                                QStringLiteral("R%1").arg(pick(0, 999)));
        r.urlFile = pick(0, 3) == 0 ? QStringLiteral("https://example.org/%1").arg(pick(0, 99)) : QString();
        r.snoozing = pick(0, 4) == 0;
        r.snoozeTime = r.snoozing ? time(around) : QString();
        r.acknowledged = pick(0, 2) == 0;
        for (bool& day : r.days)
            day = pick(0, 1) == 1;
        return r;
    }
    // One column of a row set to a new value, as an UPDATE of the editor or the alert window would.
    std::pair<QString, QVariant> change(int around) {
        switch (pick(0, 5)) {
        case 0:
            return {QStringLiteral("Acknowledged"), pick(0, 1) == 1};
        case 1:
            return {QStringLiteral("Snoozing"), pick(0, 1) == 1};
        case 2:
            return {QStringLiteral("SnoozeTime"), time(around)};
        case 3:
            return {QStringLiteral("RemindTime"), time(around)};
        case 4:
            return {QStringLiteral("Remind"), pick(0, 6)};
        default:
            return {QStringLiteral("What"), QStringLiteral("Changed %1").arg(pick(0, 999))};
        }
    }

private:
    std::mt19937 m_rng;
};

qint64 anyId(platform::Database& db, int pick) {
    platform::Statement st = db.prepare(QStringLiteral("SELECT ID FROM Oi ORDER BY ID LIMIT 1 OFFSET ?"));
    st.bind(1, pick);
    const qint64 id = st.next() ? st.integer(0) : 0;
    st.reset();
    return id;
}

bool updateRow(platform::Database& db, qint64 id, const std::pair<QString, QVariant>& change) {
    platform::Statement st = db.prepare(QStringLiteral("UPDATE Oi SET %1 = ? WHERE ID = ?").arg(change.first));
    st.bind(1, change.second);
    st.bind(2, id);
    return st.exec();
}

bool deleteRow(platform::Database& db, qint64 id) {
    platform::Statement st = db.prepare(QStringLiteral("DELETE FROM Oi WHERE ID = ?"));
    st.bind(1, id);
    return st.exec();
}

TEST_F(DueCacheTest, InterleavedWritesGiveWhatReadingAfreshGives) {
    RandomReminders random(20110305);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(insertRow(tdb.db(), random.row(9 * 60 + i % 30)));

    DuePass cached(tdb.db());
    WritingSink sink(tdb.db());
    // The same passes with the rows read afresh every time: the minutes seen and rung are the same
    // for both, so the only difference is what is kept between passes.
    DuePass reference(tdb.db());
    RecordingSink expected;
    int minute = 9 * 60;
    int passes = 0;
    int rings = 0;
    for (int step = 0; step < 800; ++step) {
        SCOPED_TRACE(step);
        platform::Database& writer = random.pick(0, 1) == 0 ? tdb.db() : other;
        const int count = int(tdb.count());
        switch (random.pick(0, 9)) {
        case 0:
            ASSERT_TRUE(insertRow(writer, random.row(minute)));
            break;
        case 1:
        case 2:
            ASSERT_TRUE(updateRow(writer, anyId(writer, random.pick(0, count)), random.change(minute)));
            break;
        case 3:
            ASSERT_TRUE(deleteRow(writer, anyId(writer, random.pick(0, count))));
            break;
        case 5:
            if (random.pick(0, 3) == 0) { // now and then a write to every row, as closing the list window does
                ASSERT_TRUE(AlertFlags::resetAllAlertFlags(writer));
            }
            break;
        case 4: { // a write that is rolled back changes nothing, though the connection counts it
            platform::Transaction transaction(writer);
            ASSERT_TRUE(updateRow(writer, anyId(writer, random.pick(0, count)), random.change(minute)));
            break;
        }
        default: {
            // Mostly the next pass of the minute or the next minute; now and then minutes that no
            // pass sees, or the clock set back.
            const int jump = random.pick(0, 19);
            minute += jump < 12 ? 0 : jump < 18 ? 1 : jump == 18 ? random.pick(2, 15) : -random.pick(1, 15);
            expected.clear();
            reference.invalidate();
            reference.run(at(minute), -1, expected);
            sink.clear();
            cached.run(at(minute), -1, sink);
            ++passes;
            rings += int(expected.calls.size());
            EXPECT_EQ(sink.calls, expected.calls);
            EXPECT_EQ(sink.acks, expected.acks);
            break;
        }
        }
    }
    EXPECT_GT(rings, 100); // the passes did find reminders due
    EXPECT_LT(cached.cache().reads(), passes);
}

TEST_F(DueCacheTest, ReadsAgainOnlyWhatMayHaveChanged) {
    const qint64 hourly = tdb.insert(makeRow(KindHourly, QStringLiteral("01-03-2011"), QStringLiteral("09:30AM")));
    for (int i = 0; i < 40; ++i)
        tdb.insert(makeRow(KindDaily, QStringLiteral("01-03-2011"), QStringLiteral("07:00AM")));
    DuePass pass(tdb.db());
    WritingSink sink(tdb.db());
    const auto reads = [&] { return std::make_pair(pass.cache().reads(), pass.cache().rowsReread()); };
    using Reads = std::pair<int, int>; // all rows, single rows
    for (int i = 0; i < 12; ++i)
        pass.run(at(9 * 60 + 30), -1, sink);
    EXPECT_EQ(reads(), Reads(1, 0));
    EXPECT_EQ(sink.calls.size(), 12u);

    // The user answers with OK through our connection: that row is read again, and is no longer due.
    ASSERT_TRUE(AlertFlags::acknowledgeAll(tdb.db(), {hourly}, false));
    pass.run(at(9 * 60 + 30), -1, sink);
    EXPECT_EQ(reads(), Reads(1, 1));
    EXPECT_EQ(sink.calls.size(), 12u);

    // The pass clears the acknowledgement itself: again one row.
    pass.run(at(9 * 60 + 31), -1, sink);
    EXPECT_EQ(sink.acks, (std::vector<std::pair<qint64, bool>>{{hourly, false}}));
    pass.run(at(10 * 60 + 30), -1, sink);
    EXPECT_EQ(reads(), Reads(1, 2));
    EXPECT_EQ(sink.calls.size(), 13u);

    // A write of ours to many rows, or one that SQLite does not report row by row: all rows.
    ASSERT_TRUE(tdb.db().execute(QStringLiteral("UPDATE Oi SET Snoozing = 0")));
    pass.run(at(10 * 60 + 31), -1, sink);
    EXPECT_EQ(reads(), Reads(2, 2));
    ASSERT_TRUE(tdb.db().execute(QStringLiteral("DELETE FROM Oi WHERE Remind = 0")));
    ASSERT_TRUE(tdb.db().execute(QStringLiteral("CREATE TABLE Scratch (a)")));
    ASSERT_TRUE(tdb.db().execute(QStringLiteral("INSERT INTO Scratch VALUES (1)")));
    pass.run(at(10 * 60 + 31), -1, sink);
    EXPECT_EQ(reads(), Reads(2, 2)); // rows of another table, or none: nothing to read
    platform::Transaction emptying(tdb.db());
    ASSERT_TRUE(tdb.db().execute(QStringLiteral("DELETE FROM Oi")));
    emptying.rollback();
    pass.run(at(10 * 60 + 31), -1, sink);
    EXPECT_EQ(reads(), Reads(3, 2));

    // Another program reads: nothing to do; it commits a change: all rows.
    platform::Statement look = other.prepare(QStringLiteral("SELECT count(*) FROM Oi"));
    ASSERT_TRUE(look.next());
    look.reset();
    pass.run(at(10 * 60 + 32), -1, sink);
    EXPECT_EQ(reads(), Reads(3, 2));
    ASSERT_TRUE(updateRow(other, hourly, {QStringLiteral("RemindTime"), QStringLiteral("09:35AM")}));
    pass.run(at(10 * 60 + 35), -1, sink);
    EXPECT_EQ(reads(), Reads(4, 2));
    EXPECT_EQ(sink.calls.size(), 14u);

    // A new connection to the same file: all rows.
    tdb.db().close();
    ASSERT_TRUE(tdb.db().connect());
    pass.run(at(10 * 60 + 36), -1, sink);
    EXPECT_EQ(reads(), Reads(5, 2));
}

// Log-in, key change or a moved database: the connection is a new one, on another file maybe, and
// the pass reads that file's rows, whatever the counters of the new connection say.
TEST_F(DueCacheTest, NewConnectionToAnotherFileReadsItsRows) {
    tdb.insert(makeRow(KindOnce, QStringLiteral("05-03-2011"), QStringLiteral("09:30AM"), QStringLiteral("Old")));
    DuePass pass(tdb.db());
    RecordingSink sink;
    pass.run(at(9 * 60 + 30), -1, sink);
    ASSERT_EQ(sink.calls.size(), 1u);

    QTemporaryDir moved;
    platform::Database copy(moved.filePath(QStringLiteral("Quillbrooke Omvira.db")));
    ASSERT_TRUE(copy.createFile());
    ASSERT_TRUE(copy.execute(QString::fromLatin1(OiSchema::kCreateTable)));
    ASSERT_TRUE(insertRow(
        copy, makeRow(KindOnce, QStringLiteral("05-03-2011"), QStringLiteral("09:30AM"), QStringLiteral("Moved"))));
    copy.close();

    tdb.db().close();
    tdb.db().setFilePath(moved.filePath(QStringLiteral("Quillbrooke Omvira.db")));
    ASSERT_TRUE(tdb.db().connect());
    sink.clear();
    pass.run(at(9 * 60 + 30), -1, sink);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].what, QStringLiteral("Moved"));
}

} // namespace
