// Tests of the alert side: the flag writes, the alert bridge and the floating alert window.
#include "alerts/AlertBridge.h"
#include "alerts/AlertFlags.h"
#include "alerts/AlertNotes.h"
#include "alerts/DuePass.h"
#include "alerts/NotesPreview.h"
#include "alerts/ReminderWindow.h"
#include "common/GlobalsState.h"
#include "common/GlobalsTheme.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "listwindow/MainWindowAlertSink.h"
#include "platform/Database.h"
#include "platform/Date.h"
#include "platform/Folders.h"
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using platform::Date;
using testing_support::AppFixture;
using testing_support::flushDeletes;
using testing_support::makeRow;
using testing_support::sendKey;
using testing_support::TestDatabase;

namespace {

// The exact text the snooze check must show. Each bad-minutes case compares the whole list of
// shown messages against it, so any change to the window's wording fails the snooze test.
const QString kMinutesMessage = QStringLiteral("Snooze minutes must be between 1 and 59.");

// Sends only a left-button press, with no release. The text label is expected to toggle the notes
// on the press alone. sendEvent delivers the event at once, so the toggle has happened by the time
// this returns.
void pressMouse(QWidget* target, const QPoint& pos) {
    const QPointF local(pos);
    const QPointF global(target->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// A full click: the press and then a release at the same point. The release carries Qt::NoButton
// as the button state because the left button is up by then. The list viewport needs both events
// before it changes its selection.
void clickMouse(QWidget* target, const QPoint& pos) {
    pressMouse(target, pos);
    const QPointF local(pos);
    const QPointF global(target->mapToGlobal(pos));
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Every row as (ID, Snoozing, SnoozeTime, Acknowledged) with SQLite's quoting, to compare exactly.
QStringList dumpFlags(platform::Database& db) {
    // quote() shows NULL as NULL, text in single quotes and numbers bare. A row that changed its
    // storage type (1 against '1') therefore compares unequal. ORDER BY ID lines up two databases
    // filled in the same order.
    QStringList rows;
    auto st = db.prepare(
        QStringLiteral("SELECT ID, quote(Snoozing), quote(SnoozeTime), quote(Acknowledged) FROM Oi ORDER BY ID"));
    while (st.next())
        rows << QStringLiteral("%1 %2 %3 %4").arg(st.text(0), st.text(1), st.text(2), st.text(3));
    return rows;
}

// The trigger is named fail_update, and one test later drops it by that name. It aborts every
// UPDATE on Oi with the message 'nope', while inserts and deletes still run.
void addFailTrigger(platform::Database& db) {
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER fail_update BEFORE UPDATE ON Oi BEGIN "
                                          "SELECT RAISE(ABORT, 'nope'); END;")));
}

// --- Pure logic ------------------------------------------------------------------------------

TEST(SnoozeText, AddsMinutesWithCarryAndTwelveHourRules) {
    struct Case {
        Date now;
        int minutes;
        const char* expected;
    };
    const Case cases[] = {
        {Date::fromFields(2011, 3, 5, 0, 2, 0), 5, "12:07AM"},
        {Date::fromFields(2011, 3, 5, 12, 25, 0), 5, "12:30PM"},
        {Date::fromFields(2011, 3, 5, 23, 54, 0), 5, "11:59PM"},
        {Date::fromFields(2011, 3, 5, 23, 58, 0), 5, "12:03AM"},
        {Date::fromFields(2011, 3, 5, 11, 58, 0), 5, "12:03PM"},
        {Date::fromFields(2011, 3, 5, 12, 58, 0), 5, "01:03PM"},
        {Date::fromFields(2011, 3, 5, 9, 30, 59), 59, "10:29AM"},
        {Date::fromFields(2011, 12, 31, 23, 59, 30), 1, "12:00AM"},
        {Date::fromFields(2012, 2, 29, 13, 0, 0), 1, "01:01PM"},
    };
    for (const Case& c : cases) {
        // Labels a failure with the expected text, so the failing row of the table is named.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(AlertFlags::snoozeText(c.now, c.minutes), QString::fromLatin1(c.expected));
    }
}

// Three outcomes are checked. A row read with or without notes gives Read, an ID never inserted
// (9999) gives Missing, and a read that fails gives Failed along with SQLite's own error text.
TEST(AlertNotes, ReadsTheNotesAndTellsAMissingRowFromAFailedRead) {
    TestDatabase tdb;
    ReminderRow row = makeRow(KindOnce, "05-03-2011", "09:30AM");
    row.notes = QStringLiteral("Two blue ones\nwith water");
    const qint64 withNotes = tdb.insert(row);
    const qint64 without = tdb.insert(makeRow(KindOnce, "05-03-2011", "09:30AM"));
    struct Case {
        const char* name;
        qint64 id;
        const char* breakWith; // SQL run first, or nullptr
        AlertNotes::Outcome outcome;
        QString text;
    };
    const Case cases[] = {
        {"notes", withNotes, nullptr, AlertNotes::Outcome::Read, row.notes},
        {"no notes", without, nullptr, AlertNotes::Outcome::Read, QString()},
        {"no such reminder", 9999, nullptr, AlertNotes::Outcome::Missing, QString()},
        {"table gone", withNotes, "ALTER TABLE Oi RENAME TO Gone", AlertNotes::Outcome::Failed,
         QStringLiteral("The notes could not be read: no such table: Oi")},
    };
    // The cases run in order, and the rename in the last one breaks the table for good within this
    // database. It has to stay last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.breakWith) {
            ASSERT_TRUE(tdb.db().execute(QString::fromLatin1(c.breakWith)));
        }
        const AlertNotes::Result result = AlertNotes::read(tdb.db(), c.id);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.text, c.text);
    }
}

// tdb is declared before db, so it is built first and the reference binds to a live database.
// Swapping the two members would bind db to an object not yet constructed.
class AlertFlagsTest : public ::testing::Test {
protected:
    TestDatabase tdb;
    platform::Database& db = tdb.db();
};

TEST_F(AlertFlagsTest, AcknowledgeAllMarksEveryRowAndDeletesOnlyOnceOnlyWhenTicked) {
    // Each pass builds its own local database. The first pass leaves the once-only row in place
    // and the second deletes it, and neither must see the other's rows.
    for (bool deleteOnceOnly : {false, true}) {
        SCOPED_TRACE(deleteOnceOnly);
        TestDatabase local;
        auto snoozing = [](ReminderRow r) {
            r.snoozing = true;
            r.snoozeTime = QStringLiteral("09:35AM");
            return r;
        };
        const qint64 once = local.insert(snoozing(makeRow(KindOnce, "05-03-2011", "09:30AM")));
        const qint64 daily = local.insert(snoozing(makeRow(KindDaily, "05-03-2011", "09:30AM")));
        const qint64 yearly = local.insert(makeRow(KindYearly, "05-03-2011", "09:30AM"));
        const qint64 other = local.insert(makeRow(KindOnce, "05-03-2011", "09:30AM"));

        // 9999 has no row. Listing it does not make acknowledgeAll fail.
        ASSERT_TRUE(AlertFlags::acknowledgeAll(local.db(), {once, daily, yearly, 9999}, deleteOnceOnly));
        EXPECT_FALSE(local.db().inTransaction());
        // row() gives an id of 0 for a row that is gone, so this checks that the once-only row is
        // deleted exactly when the box is ticked.
        EXPECT_EQ(local.row(once).id != 0, !deleteOnceOnly);
        for (qint64 id : {daily, yearly}) {
            const ReminderRow r = local.row(id);
            ASSERT_EQ(r.id, id);
            EXPECT_TRUE(r.acknowledged);
            EXPECT_FALSE(r.snoozing);
            // Acknowledging clears the Snoozing flag but keeps SnoozeTime. The daily row keeps its
            // 09:35AM, and the yearly row never had a time.
            EXPECT_EQ(r.snoozeTime, id == daily ? QStringLiteral("09:35AM") : QString());
        }
        if (!deleteOnceOnly) {
            EXPECT_TRUE(local.row(once).acknowledged);
        }
        // A once-only reminder that was not listed is neither touched nor deleted.
        EXPECT_EQ(local.row(other).id, other);
        EXPECT_FALSE(local.row(other).acknowledged);
    }
}

// Each trigger lets the write to a succeed and aborts on b. The whole call must then undo the
// earlier writes: no open transaction, both rows present and every flag byte for byte as before.
TEST_F(AlertFlagsTest, FailedWritesRollBackEverythingAndLeaveNoTransaction) {
    const qint64 a = tdb.insert(makeRow(KindOnce, "05-03-2011", "09:30AM"));
    const qint64 b = tdb.insert(makeRow(KindOnce, "05-03-2011", "09:30AM"));
    struct Case {
        const char* name;
        QString trigger; // the first write succeeds, a later one fails
    };
    const Case cases[] = {
        {"second update fails", QStringLiteral("BEFORE UPDATE ON Oi WHEN OLD.ID = %1").arg(b)},
        {"delete fails after the updates", QStringLiteral("BEFORE DELETE ON Oi WHEN OLD.ID = %1").arg(b)},
    };
    // Taken once before any case. Each case must roll back completely for the same snapshot to
    // hold on every pass.
    const QStringList before = dumpFlags(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.execute(
            QStringLiteral("CREATE TRIGGER fail %1 BEGIN SELECT RAISE(ABORT, 'nope'); END;").arg(c.trigger)));
        EXPECT_FALSE(AlertFlags::acknowledgeAll(db, {a, b}, true));
        EXPECT_FALSE(db.inTransaction());
        EXPECT_TRUE(db.errorMessage().contains(QStringLiteral("nope")));
        EXPECT_EQ(tdb.count(), 2);
        EXPECT_EQ(dumpFlags(db), before);
        // The trigger is dropped so the next case can create one under the same name.
        ASSERT_TRUE(db.execute(QStringLiteral("DROP TRIGGER fail")));
    }

    // The same kind of trigger, now on updates of b. It guards the snooze and the single-flag
    // writes, and each of them has to return false and close its transaction.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON Oi WHEN OLD.ID = %1 "
                                          "BEGIN SELECT RAISE(ABORT, 'nope'); END;")
                               .arg(b)));
    EXPECT_FALSE(AlertFlags::snoozeAll(db, {a, b}, QStringLiteral("09:35AM")));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_FALSE(AlertFlags::setAck(db, b, true));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_FALSE(AlertFlags::setSnooze(db, b, true));
    EXPECT_FALSE(db.inTransaction());
    // Row a becomes a repeating row (Remind 3) that is both snoozing and acknowledged. b was never
    // acknowledged, because every write to it above failed.
    ASSERT_TRUE(
        db.execute(QStringLiteral("UPDATE Oi SET Remind = 3, Snoozing = 1, Acknowledged = 1 WHERE ID = %1").arg(a)));
    // The reset writes only the acknowledged repeating row, so that is where it must fail.
    ASSERT_TRUE(db.execute(QStringLiteral("DROP TRIGGER fail")));
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON Oi WHEN OLD.ID = %1 "
                                          "BEGIN SELECT RAISE(ABORT, 'nope'); END;")
                               .arg(a)));
    // This snapshot holds a's flags as set just above. A failed reset must leave them exactly like
    // this.
    const QStringList mixed = dumpFlags(db);
    EXPECT_FALSE(AlertFlags::resetAllAlertFlags(db));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(dumpFlags(db), mixed);
}

// Both rows start snoozing and acknowledged with a time. Each single write may change one column
// of one row and nothing else.
TEST_F(AlertFlagsTest, SingleFlagWritesTouchOneColumnOfOneRow) {
    ReminderRow r = makeRow(KindDaily, "05-03-2011", "09:30AM");
    r.snoozing = true;
    r.snoozeTime = QStringLiteral("09:35AM");
    r.acknowledged = true;
    const qint64 id = tdb.insert(r);
    const qint64 other = tdb.insert(r);

    // Clearing the snooze flag leaves SnoozeTime and the acknowledgement as they were.
    EXPECT_TRUE(AlertFlags::setSnooze(db, id, false));
    EXPECT_FALSE(tdb.row(id).snoozing);
    EXPECT_EQ(tdb.row(id).snoozeTime, QStringLiteral("09:35AM"));
    EXPECT_TRUE(tdb.row(id).acknowledged);
    EXPECT_TRUE(AlertFlags::setAck(db, id, false));
    EXPECT_FALSE(tdb.row(id).acknowledged);
    EXPECT_TRUE(tdb.row(other).snoozing);
    EXPECT_TRUE(tdb.row(other).acknowledged);
    // A row that is gone is simply not written.
    EXPECT_TRUE(AlertFlags::setAck(db, 424242, true));
    EXPECT_EQ(tdb.count(), 2);
}

// The one-statement reset gives exactly what one write per row gives (the main window's close
// as a loop: Acknowledged False where Remind reads neither 0 nor 1 and Acknowledged reads True,
// every snooze kept), also for values the editor never writes.
TEST(ResetAllAlertFlags, EqualsThePerRowRuleOnAMixedTable) {
    // There are 14 Remind values and 10 Acknowledged values, giving 140 rows. They include NULL,
    // text, reals and negatives to cover how SQLite compares mixed types.
    const QStringList remind = {"0", "1", "2", "3", "4", "5", "6", "7", "-1", "NULL", "'3'", "'abc'", "1.5", "2.5"};
    const QStringList ack = {"1", "0", "NULL", "'True'", "'true'", "' 1 '", "'no'", "2", "0.0", "'1x'"};
    // Cycled by n++ % 4, so the four snooze values are spread across the rows and the reset is
    // shown to leave every one of them alone.
    const QStringList snooze = {"1", "0", "NULL", "'True'"};
    TestDatabase bulk;
    TestDatabase loop;
    for (TestDatabase* t : {&bulk, &loop}) {
        // Speeds up the 140 inserts in each of the two databases. Durability does not matter in a
        // test.
        ASSERT_TRUE(t->db().execute(QStringLiteral("PRAGMA synchronous = OFF")));
        int n = 0;
        for (const QString& r : remind)
            for (const QString& a : ack) {
                const QString sql = QStringLiteral("INSERT INTO Oi (What, Remind, Snoozing, SnoozeTime, Acknowledged) "
                                                   "VALUES ('x', %1, %2, '09:35AM', %3)")
                                        .arg(r, snooze[n++ % snooze.size()], a);
                ASSERT_TRUE(t->db().execute(sql)) << sql.toStdString();
            }
    }

    ASSERT_TRUE(AlertFlags::resetAllAlertFlags(bulk.db()));
    EXPECT_FALSE(bulk.db().inTransaction());

    struct Row {
        qint64 id;
        qint64 remind;
        bool acknowledged;
    };
    std::vector<Row> rows;
    {
        // The loop reads Remind and Acknowledged through the library's own integer and boolean
        // conversions. The bulk statement has to agree with those conversions on every odd value.
        auto st = loop.db().prepare(QStringLiteral("SELECT O.ID, O.Remind, O.Acknowledged FROM Oi O"));
        while (st.next())
            rows.push_back({st.integer(0), st.integer(1), st.boolean(2)});
    }
    for (const Row& r : rows) {
        if (r.remind != 0 && r.remind != 1 && r.acknowledged) {
            ASSERT_TRUE(AlertFlags::setAck(loop.db(), r.id, false));
        }
    }

    const QStringList expected = dumpFlags(loop.db());
    // Guards against the comparison passing on too few rows: all 140 must be present.
    ASSERT_EQ(expected.size(), remind.size() * ack.size());
    EXPECT_EQ(dumpFlags(bulk.db()), expected);
}

// --- The bridge and the window ---------------------------------------------------------------

class AlertWindowTest : public AppFixture {
protected:
    // BridgeSoundFollowsThePreferences points the resources folder at a temporary directory that
    // is removed when that test ends. Resetting it here keeps later tests from looking there.
    void TearDown() override {
        AppFixture::TearDown();
        platform::setResourcesFolder(QString());
    }

    // Every reminder gets the same date and time, 05-03-2011 at 09:30AM. Only the kind, the
    // description and the notes differ.
    qint64 insert(int kind, const QString& what, const QString& notes = {}) {
        ReminderRow r = makeRow(kind, QStringLiteral("05-03-2011"), QStringLiteral("09:30AM"), what);
        r.notes = notes;
        return tdb.insert(r);
    }
    // The bridge as the due check calls it.
    bool add(qint64 id, const QString& what, bool snoozing = false, int hour = 9, int minute = 30) {
        // The default hour and minute match the time of the inserted rows. The result is false
        // when the ID is already listed, as the duplicate checks below rely on.
        return AlertBridge::AddToReminderWindow(id, what, hour, minute, snoozing);
    }
    // Gives null when no window is open. ReminderWindow::instance() creates one instead, which the
    // empty-window tests use.
    ReminderWindow* window() { return ReminderWindow::existing(); }
    // True once the alert window has closed (its deletion is posted, so flush it first).
    bool windowGone() {
        flushDeletes();
        return ReminderWindow::existing() == nullptr;
    }
};

// Sound and Speak are on, so each newly listed reminder is spoken once and a duplicate is not.
TEST_F(AlertWindowTest, BridgeListsEachReminderOnceNewestOnTopWithItsNotes) {
    SupPrefs::PutPref(QStringLiteral("Sound"), QStringLiteral("True"));
    SupPrefs::PutPref(QStringLiteral("Speak"), QStringLiteral("True"));
    const qint64 first = insert(KindOnce, QStringLiteral("Call Ann"), QStringLiteral("Number in the diary"));
    const qint64 second = insert(KindDaily, QStringLiteral("Pills"), QStringLiteral("Two blue ones"));

    EXPECT_TRUE(add(first, QStringLiteral("Call Ann"), false, 9, 5));
    ReminderWindow* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Globals::DisplayingReminder);
    // The same ID again is refused, adds no row and is not spoken a second time.
    EXPECT_FALSE(add(first, QStringLiteral("Call Ann"), false, 9, 5));
    EXPECT_EQ(w->rowCount(), 1);
    EXPECT_EQ(env.speaker.spoken, QStringList{QStringLiteral("Call Ann")});

    // Added at 0:00 with snoozing set, it becomes the new top row and is shown as "12am" and
    // "Yes".
    EXPECT_TRUE(add(second, QStringLiteral("Pills"), true, 0, 0));
    EXPECT_EQ(window(), w);
    ASSERT_EQ(w->rowCount(), 2);
    const QTreeWidgetItem* top = w->Listbox1()->topLevelItem(0);
    EXPECT_EQ(top->text(ReminderWindow::ColWhat), QStringLiteral("Pills"));
    EXPECT_EQ(top->text(ReminderWindow::ColDue), QStringLiteral("12am"));
    EXPECT_EQ(top->text(ReminderWindow::ColSnooze), QStringLiteral("Yes"));
    EXPECT_EQ(top->text(ReminderWindow::ColRecNo), QString::number(second));
    // The due column leaves the minute unpadded, so 9:05 reads "9:5am". A zero minute is left out
    // altogether, as in "12am" above.
    EXPECT_EQ(w->Listbox1()->topLevelItem(1)->text(ReminderWindow::ColDue), QStringLiteral("9:5am"));
    EXPECT_EQ(w->Listbox1()->topLevelItem(1)->text(ReminderWindow::ColSnooze), QStringLiteral("No"));
    // The newest row is selected on arrival and its notes fill the notes field.
    EXPECT_EQ(w->edNotes()->toPlainText(), QStringLiteral("Two blue ones"));
    EXPECT_TRUE(top->isSelected());
    EXPECT_FALSE(w->Listbox1()->topLevelItem(1)->isSelected());
    EXPECT_EQ(env.speaker.spoken.size(), 2);
}

// When the volume is between 0 and 100 it is used as given. A number outside that range falls back
// to 50, and a missing or non-numeric value gives 0. When Speak is on, the description is spoken
// and no sound file plays. With Sound off or missing, there is neither.
TEST_F(AlertWindowTest, BridgeSoundFollowsThePreferences) {
    QTemporaryDir resources;
    // The file has to exist under the resources folder, and SoundName "Ping" picks it as
    // Ping.aiff.
    ASSERT_TRUE(testing_support::writeFile(QDir(resources.path()).filePath(QStringLiteral("Ping.aiff"))));
    platform::setResourcesFolder(resources.path());

    struct Case {
        const char* name;
        const char* sound;
        const char* speak;
        const char* volume; // nullptr: the key is missing
        int playedVolume;   // -1: nothing played
        bool spoken;
    };
    const Case cases[] = {
        {"plays at volume", "True", "False", "75", 75, false},
        {"volume above 100", "True", "False", "150", 50, false},
        {"volume below 0", "True", "False", "-3", 50, false},
        {"volume missing", "True", "False", nullptr, 0, false},
        {"volume not a number", "True", "False", "loud", 0, false},
        {"speaks the description", "True", "True", "75", -1, true},
        {"sound off", "False", "True", "75", -1, false},
        {"sound missing", "", "True", "75", -1, false},
    };
    const qint64 id = insert(KindOnce, QStringLiteral("Boil the kettle"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no preferences. An empty sound string then leaves the Sound key
        // missing.
        removePreferences();
        if (*c.sound)
            SupPrefs::PutPref(QStringLiteral("Sound"), QString::fromLatin1(c.sound));
        SupPrefs::PutPref(QStringLiteral("Speak"), QString::fromLatin1(c.speak));
        SupPrefs::PutPref(QStringLiteral("SoundName"), QStringLiteral("Ping"));
        if (c.volume)
            SupPrefs::PutPref(QStringLiteral("Volume"), QString::fromLatin1(c.volume));
        env.sound.plays.clear();
        env.speaker.spoken.clear();

        ASSERT_TRUE(add(id, QStringLiteral("Boil the kettle")));
        if (c.playedVolume >= 0) {
            ASSERT_EQ(env.sound.plays.size(), 1u);
            EXPECT_EQ(env.sound.plays[0].volume, c.playedVolume);
            EXPECT_TRUE(env.sound.plays[0].file.endsWith(QStringLiteral("/Ping.aiff")));
        } else {
            EXPECT_TRUE(env.sound.plays.empty());
        }
        EXPECT_EQ(env.speaker.spoken, c.spoken ? QStringList{QStringLiteral("Boil the kettle")} : QStringList{});
        EXPECT_EQ(env.sound.beeps, 0);
        // Whatever the preferences, a newly opened window shows the mute button.
        EXPECT_FALSE(window()->btnMute()->isHidden());
        // Each case needs a fresh window, because the same ID would otherwise be refused as
        // already listed.
        ReminderWindow::destroyInstance();
    }
}

TEST_F(AlertWindowTest, MuteStopsSoundAndSpeechAndComesBackWithTheNextReminder) {
    SupPrefs::PutPref(QStringLiteral("Sound"), QStringLiteral("True"));
    SupPrefs::PutPref(QStringLiteral("Speak"), QStringLiteral("True"));
    ASSERT_TRUE(add(insert(KindOnce, QStringLiteral("One")), QStringLiteral("One")));
    ReminderWindow* w = window();
    // Marks a sound as playing so the test can see mute stop it.
    env.sound.playing = true;

    // Mute hides itself and stops both speech and sound. The stop counters show that each was
    // asked at least once.
    w->btnMute()->click();
    EXPECT_TRUE(w->btnMute()->isHidden());
    EXPECT_FALSE(env.speaker.speaking);
    EXPECT_FALSE(env.sound.playing);
    EXPECT_GE(env.speaker.stops, 1);
    EXPECT_GE(env.sound.stops, 1);

    // An ID already listed changes nothing, the button stays hidden; a new reminder shows it.
    EXPECT_FALSE(add(w->idOfRow(0), QStringLiteral("One")));
    EXPECT_TRUE(w->btnMute()->isHidden());
    ASSERT_TRUE(add(insert(KindOnce, QStringLiteral("Two")), QStringLiteral("Two")));
    EXPECT_FALSE(w->btnMute()->isHidden());
    EXPECT_EQ(env.speaker.spoken.size(), 2);
}

TEST_F(AlertWindowTest, OkAcknowledgesAllAndDeletesOnceOnlyWhenTicked) {
    // Both passes share the fixture's database. The second adds three new rows, and the window
    // from the first pass is already gone.
    for (bool tick : {false, true}) {
        SCOPED_TRACE(tick);
        const qint64 once = insert(KindOnce, QStringLiteral("Once"));
        const qint64 daily = insert(KindDaily, QStringLiteral("Daily"));
        const qint64 yearly = insert(KindYearly, QStringLiteral("Yearly"));
        ASSERT_TRUE(AlertFlags::setSnooze(app.DB(), daily, true));
        for (qint64 id : {once, daily, yearly})
            ASSERT_TRUE(add(id, QStringLiteral("x")));
        // Speech is marked as running so the test can see OK stop it. The stop count is taken now
        // to show sound was stopped too.
        env.speaker.speaking = true;
        const int stopsBefore = env.sound.stops;

        window()->cbDelete()->setChecked(tick);
        // OK acknowledges every listed row and clears its snooze. It deletes the once-only row
        // only when the box is ticked, then closes the window and clears DisplayingReminder.
        window()->btnOK()->click();

        EXPECT_TRUE(windowGone());
        EXPECT_FALSE(Globals::DisplayingReminder);
        EXPECT_FALSE(env.speaker.speaking);
        EXPECT_GT(env.sound.stops, stopsBefore);
        EXPECT_EQ(tdb.row(once).id != 0, !tick);
        for (qint64 id : {daily, yearly}) {
            EXPECT_TRUE(tdb.row(id).acknowledged);
            EXPECT_FALSE(tdb.row(id).snoozing);
        }
        EXPECT_FALSE(app.DB().inTransaction());
    }
    EXPECT_TRUE(env.messages.shown.empty());
}

TEST_F(AlertWindowTest, SnoozeWritesOneTimeForAllAndRejectsMinutesOutsideTheRange) {
    // 23:58:40 plus 5 minutes, with the seconds dropped, gives 00:03 the next day, which is
    // written as 12:03AM.
    env.clock.set(Date::fromFields(2011, 3, 5, 23, 58, 40));
    const qint64 a = insert(KindOnce, QStringLiteral("A"));
    const qint64 b = insert(KindHourly, QStringLiteral("B"));
    // b starts acknowledged to show that Snooze leaves that flag as it is.
    ASSERT_TRUE(AlertFlags::setAck(app.DB(), b, true));
    ASSERT_TRUE(add(a, QStringLiteral("A")));
    ASSERT_TRUE(add(b, QStringLiteral("B")));
    const QStringList before = dumpFlags(tdb.db());
    ReminderWindow* w = window();
    env.speaker.speaking = true;

    // Zero, 60, negatives, non-digits and an empty field are each refused. Each gets one
    // alert-style message, and the window, its rows, the typed text and the database all stay
    // unchanged.
    for (const char* bad : {"0", "60", "-5", "ab", ""}) {
        SCOPED_TRACE(bad);
        env.messages.shown.clear();
        w->edMins()->setText(QString::fromLatin1(bad));
        w->btnSnooze()->click();
        ASSERT_EQ(env.messages.texts(), QStringList{kMinutesMessage});
        EXPECT_TRUE(env.messages.shown[0].alert);
        EXPECT_EQ(window(), w);
        EXPECT_EQ(w->rowCount(), 2);
        EXPECT_EQ(w->edMins()->text(), QString::fromLatin1(bad));
        EXPECT_EQ(dumpFlags(tdb.db()), before);
    }
    // The field takes at most two characters, so "123" is cut to "12".
    w->edMins()->setText(QStringLiteral("123"));
    EXPECT_EQ(w->edMins()->text(), QStringLiteral("12"));

    env.messages.shown.clear();
    // A leading zero is accepted, and "05" means 5 minutes.
    w->edMins()->setText(QStringLiteral("05"));
    w->btnSnooze()->click();
    EXPECT_TRUE(env.messages.shown.empty());
    EXPECT_TRUE(windowGone());
    EXPECT_FALSE(Globals::DisplayingReminder);
    EXPECT_TRUE(env.speaker.speaking); // Snooze does not silence.
    for (qint64 id : {a, b}) {
        const ReminderRow r = tdb.row(id);
        EXPECT_TRUE(r.snoozing);
        EXPECT_EQ(r.snoozeTime, QStringLiteral("12:03AM"));
    }
    EXPECT_TRUE(tdb.row(b).acknowledged); // Snooze leaves the acknowledgement alone.
}

TEST_F(AlertWindowTest, ReturnInTheMinutesFieldSnoozesReturnAndEscapeElsewhereDoNothing) {
    ASSERT_TRUE(add(insert(KindOnce, QStringLiteral("A")), QStringLiteral("A")));
    ReminderWindow* w = window();
    // Return and Escape sent to the window, the list, OK and the checkbox must do nothing. No
    // button is a default button, so Return clicks none of them.
    for (QWidget* target : {static_cast<QWidget*>(w), static_cast<QWidget*>(w->Listbox1()),
                            static_cast<QWidget*>(w->btnOK()), static_cast<QWidget*>(w->cbDelete())}) {
        sendKey(target, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        sendKey(target, Qt::Key_Escape);
    }
    EXPECT_EQ(window(), w);
    EXPECT_EQ(w->rowCount(), 1);
    EXPECT_FALSE(tdb.row(w->idOfRow(0)).acknowledged);

    w->edMins()->setText(QStringLiteral("7"));
    sendKey(w->edMins(), Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    EXPECT_EQ(window(), w) << "the keypad's Enter is not Return";
    sendKey(w->edMins(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(windowGone());
    // Pins the text the snooze must have written, taken from the test clock's current time plus 7
    // minutes.
    EXPECT_EQ(AlertFlags::snoozeText(env.clock.now(), 7), QStringLiteral("09:07AM"));
    // Exactly one row carries the new snooze, the only reminder listed.
    auto st = tdb.db().prepare(QStringLiteral("SELECT count(*) FROM Oi WHERE Snoozing = 1 AND SnoozeTime = '09:07AM'"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.integer(0), 1);
}

// A snooze is a promise to ring again: hiding the list window with Ctrl+W in between keeps it,
// for a once-only and a repeating reminder alike.
TEST_F(AlertWindowTest, SnoozedRemindersRingAgainAfterTheListWindowIsHidden) {
    const qint64 once = insert(KindOnce, QStringLiteral("Call Ann"));
    const qint64 daily = insert(KindDaily, QStringLiteral("Pills"));
    ASSERT_TRUE(add(once, QStringLiteral("Call Ann")));
    ASSERT_TRUE(add(daily, QStringLiteral("Pills")));
    // Both reminders are snoozed for 10 minutes from the test clock's time.
    window()->edMins()->setText(QStringLiteral("10"));
    window()->btnSnooze()->click();
    ASSERT_TRUE(windowGone());

    MainWindow* list = MainWindow::instance();
    list->LoadEverything();
    list->ShowModal();
    // Ctrl+W hides the list window. Hiding it must not clear the snoozes.
    testing_support::typeKey(list, Qt::Key_W, Qt::ControlModifier);
    ASSERT_FALSE(list->isVisible());

    // The clock moves to 09:10, when the 10-minute snooze falls due.
    env.clock.set(platform::Date::fromFields(2011, 3, 5, 9, 10, 0));
    MainWindowAlertSink sink;
    DuePass(app.DB()).run(env.clock.now(), -1, sink);
    ASSERT_NE(window(), nullptr);
    QList<qint64> alerted;
    for (int row = 0; row < window()->rowCount(); ++row)
        alerted << window()->idOfRow(row);
    // The window puts the newest row on top, so daily in row 0 means once was listed first.
    EXPECT_EQ(alerted, (QList<qint64>{daily, once}));
}

TEST_F(AlertWindowTest, EmptyListOkAndSnoozeOnlyClose) {
    // instance() opens a window with no rows. OK still closes it and asks speech to stop.
    ReminderWindow::instance()->btnOK()->click();
    EXPECT_TRUE(windowGone());
    EXPECT_GE(env.speaker.stops, 1);

    // With no rows, Snooze closes the window without checking the minutes, so "ab" shows no
    // message.
    ReminderWindow::instance()->edMins()->setText(QStringLiteral("ab"));
    ReminderWindow::instance()->btnSnooze()->click();
    EXPECT_TRUE(windowGone());
    EXPECT_TRUE(env.messages.shown.empty());
    EXPECT_FALSE(Globals::DisplayingReminder);
}

TEST_F(AlertWindowTest, FailedWriteKeepsTheWindowAndReportsTheError) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Snooze");
        TestDatabase failing;
        // The application connection is pointed at this pass's own database, so the trigger below
        // blocks the window's writes.
        app.DB().close();
        app.DB().setFilePath(failing.path());
        ASSERT_TRUE(app.DB().connect());
        const qint64 once = failing.insert(makeRow(KindOnce, "05-03-2011", "09:30AM", QStringLiteral("A")));
        const qint64 daily = failing.insert(makeRow(KindDaily, "05-03-2011", "09:30AM", QStringLiteral("B")));
        // Every update now fails, so neither OK nor Snooze can write.
        addFailTrigger(failing.db());
        ASSERT_TRUE(add(once, QStringLiteral("A")));
        ASSERT_TRUE(add(daily, QStringLiteral("B")));
        ReminderWindow* w = window();
        env.messages.shown.clear();

        // Ticking the box also has OK try the delete. That delete must be undone with the failed
        // updates.
        w->cbDelete()->setChecked(true);
        (ok ? w->btnOK() : w->btnSnooze())->click();

        // A failed write leaves the window open with both rows, keeps DisplayingReminder set and
        // shows one message carrying the database error.
        EXPECT_EQ(window(), w);
        EXPECT_EQ(w->rowCount(), 2);
        EXPECT_TRUE(Globals::DisplayingReminder);
        ASSERT_EQ(env.messages.shown.size(), 1u);
        EXPECT_TRUE(env.messages.shown[0].text.contains(QStringLiteral("nope")));
        EXPECT_FALSE(app.DB().inTransaction());
        // Nothing was written: both rows remain and neither flag changed.
        EXPECT_EQ(failing.count(), 2);
        EXPECT_FALSE(failing.row(once).acknowledged);
        EXPECT_FALSE(failing.row(daily).snoozing);
        EXPECT_FALSE(add(once, QStringLiteral("A"))); // still listed: not added twice
        EXPECT_EQ(w->rowCount(), 2);

        // Once the database takes writes again, the same window finishes the job.
        ASSERT_TRUE(failing.db().execute(QStringLiteral("DROP TRIGGER fail_update")));
        // The box is still ticked, so this OK deletes the once-only row (one row left) and
        // acknowledges the daily one.
        w->btnOK()->click();
        EXPECT_TRUE(windowGone());
        EXPECT_EQ(failing.count(), 1);
        EXPECT_TRUE(failing.row(daily).acknowledged);
        // Closed so the next pass can point the connection at its own database.
        app.DB().close();
    }
}

// A connection closed behind the window's back is a failed write like any other, and says so.
TEST_F(AlertWindowTest, ClosedDatabaseKeepsTheWindowAndSaysWhy) {
    const qint64 id = insert(KindOnce, QStringLiteral("A"));
    ASSERT_TRUE(add(id, QStringLiteral("A")));
    ReminderWindow* w = window();
    // The window stays open on a closed connection. Each button is clicked in turn on the same
    // window.
    app.DB().close();
    for (QPushButton* button : {w->btnOK(), w->btnSnooze()}) {
        SCOPED_TRACE(button->text().toStdString());
        env.messages.shown.clear();
        button->click();
        EXPECT_EQ(window(), w);
        EXPECT_EQ(w->rowCount(), 1);
        ASSERT_EQ(env.messages.shown.size(), 1u);
        // The message reports the lost connection rather than failing silently. On failure, the
        // message is printed.
        EXPECT_TRUE(env.messages.shown[0].text.contains(QStringLiteral("not connected")))
            << env.messages.shown[0].text.toStdString();
    }
}

// The refresh of the main list that OK or Snooze asks for is a fresh main window's first one
// here: it must not hand the past once-only reminders back to the window that is closing (nor
// sound them again).
TEST_F(AlertWindowTest, RefreshAfterOkOrSnoozeAddsNothingAndSpendsTheAlertOnStart) {
    // With AlertOnStart on, a fresh main window's first refresh could alert the past once-only
    // reminder. These preferences make any such alert audible.
    SupPrefs::PutPref(QStringLiteral("AlertOnStart"), QStringLiteral("True"));
    SupPrefs::PutPref(QStringLiteral("Sound"), QStringLiteral("True"));
    SupPrefs::PutPref(QStringLiteral("Speak"), QStringLiteral("True"));
    // 6 March, one day after the rows' date. The once-only reminder is past due and the daily one
    // is due.
    env.clock.set(Date::fromFields(2011, 3, 6, 9, 0, 0));
    insert(KindOnce, QStringLiteral("Missed yesterday"));
    const qint64 due = insert(KindDaily, QStringLiteral("Due now"));
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Snooze");
        // Each pass starts with no main window, so the refresh after OK or Snooze is that window's
        // first.
        MainWindow::destroyInstance();
        flushDeletes();
        env.speaker.spoken.clear();

        ASSERT_TRUE(add(due, QStringLiteral("Due now")));
        ASSERT_NE(MainWindow::existing(), nullptr); // made hidden for the enable rules
        (ok ? window()->btnOK() : window()->btnSnooze())->click();

        EXPECT_TRUE(windowGone());
        // Only the reminder added through the bridge was spoken. The missed once-only reminder was
        // not alerted by the refresh.
        EXPECT_EQ(env.speaker.spoken, QStringList{QStringLiteral("Due now")});
        // The first-time refresh has been used up, and both rows appear in the main list.
        EXPECT_FALSE(MainWindow::existing()->UpdateListFirstTime);
        EXPECT_EQ(MainWindow::existing()->ListCount(), 2);
    }
}

TEST_F(AlertWindowTest, WindowManagerCloseIsIgnoredAndTheFlagFollowsTheWindow) {
    EXPECT_FALSE(Globals::DisplayingReminder);
    ASSERT_TRUE(add(insert(KindOnce, QStringLiteral("A")), QStringLiteral("A")));
    ReminderWindow* w = window();
    EXPECT_TRUE(Globals::DisplayingReminder);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quillbrooke Omvira"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->width(), ReminderWindow::kWidth);

    // A close request is refused: close() returns false, nothing is queued for deletion, and the
    // flag and row stay.
    EXPECT_FALSE(w->close());
    flushDeletes();
    EXPECT_EQ(window(), w);
    EXPECT_TRUE(Globals::DisplayingReminder);
    EXPECT_EQ(w->rowCount(), 1);
    // Nor does a minimise from the window manager hide it: the window comes straight back.
    EXPECT_TRUE(testing_support::windowManagerMinimiseUndone(w));
    EXPECT_EQ(window(), w);

    // Only OK (or Snooze) really closes the window, and that clears the flag.
    w->btnOK()->click();
    EXPECT_TRUE(windowGone());
    EXPECT_FALSE(Globals::DisplayingReminder);
    // The next alert gets a fresh window with fresh settings.
    ASSERT_TRUE(add(insert(KindOnce, QStringLiteral("B")), QStringLiteral("B")));
    // The new window lists only the new reminder and starts with the delete box unticked.
    EXPECT_EQ(window()->rowCount(), 1);
    EXPECT_FALSE(window()->cbDelete()->isChecked());
}

// "True" and "true" both open the large layout with the notes shown. "False" or a missing key
// opens the small one. SnoozeMins is used only when it is a number from 1 to 59. 0, 75, "abc" or a
// missing key give 5.
TEST_F(AlertWindowTest, OpenSettingsComeFromThePreferences) {
    struct Case {
        const char* showNotes; // nullptr: missing
        const char* snoozeMins;
        int height;
        const char* minutes;
    };
    const Case cases[] = {
        {"True", "59", ReminderWindow::kLargeHeight, "59"},   {"False", "0", ReminderWindow::kSmallHeight, "5"},
        {nullptr, "75", ReminderWindow::kSmallHeight, "5"},   {"true", "abc", ReminderWindow::kLargeHeight, "5"},
        {"True", nullptr, ReminderWindow::kLargeHeight, "5"},
    };
    // The first case records the gap between OK and the window's bottom edge, and every other case
    // must match it in either height.
    int okDistance = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showNotes ? c.showNotes : "(missing)");
        removePreferences();
        if (c.showNotes)
            SupPrefs::PutPref(QStringLiteral("ShowNotes"), QString::fromLatin1(c.showNotes));
        if (c.snoozeMins)
            SupPrefs::PutPref(QStringLiteral("SnoozeMins"), QString::fromLatin1(c.snoozeMins));
        ReminderWindow* w = ReminderWindow::instance();
        const bool large = c.height == ReminderWindow::kLargeHeight;
        EXPECT_EQ(w->height(), c.height);
        EXPECT_EQ(w->edNotes()->isVisible(), large);
        EXPECT_EQ(w->DisclosureTriangle1()->arrowType(), large ? Qt::DownArrow : Qt::RightArrow);
        // The bottom controls keep their distance from the bottom edge.
        if (okDistance < 0)
            okDistance = w->height() - w->btnOK()->y();
        EXPECT_EQ(w->height() - w->btnOK()->y(), okDistance);
        EXPECT_EQ(w->edMins()->text(), QString::fromLatin1(c.minutes));
        // The minutes are fully selected on opening, so typing replaces them.
        EXPECT_EQ(w->edMins()->selectedText(), QString::fromLatin1(c.minutes));
        EXPECT_FALSE(w->btnMute()->isHidden());
        // Even an empty window clears DisplayingReminder when destroyed.
        ReminderWindow::destroyInstance();
        EXPECT_FALSE(Globals::DisplayingReminder);
    }
}

TEST_F(AlertWindowTest, TriangleAndLabelToggleTheNotesAndTheTriangleFollows) {
    ReminderWindow* w = ReminderWindow::instance();
    ASSERT_EQ(w->height(), ReminderWindow::kSmallHeight);
    const int okSmall = w->btnOK()->y();
    const int checkSmall = w->cbDelete()->y();
    // A point inside the label that reads Show/hide notes.
    const QPoint label(5, 5);

    // Opening the notes makes the window large and moves OK and the checkbox down by 113 pixels.
    w->DisclosureTriangle1()->click();
    EXPECT_EQ(w->height(), ReminderWindow::kLargeHeight);
    EXPECT_EQ(w->btnOK()->y(), okSmall + 113);
    EXPECT_EQ(w->cbDelete()->y(), checkSmall + 113);
    EXPECT_TRUE(w->edNotes()->isVisible());
    EXPECT_EQ(w->DisclosureTriangle1()->arrowType(), Qt::DownArrow);

    // A press on the label alone closes the notes again and turns the arrow back.
    pressMouse(w->StaticText2(), label);
    EXPECT_EQ(w->height(), ReminderWindow::kSmallHeight);
    EXPECT_FALSE(w->edNotes()->isVisible());
    EXPECT_EQ(w->DisclosureTriangle1()->arrowType(), Qt::RightArrow);

    w->DisclosureTriangle1()->click();
    EXPECT_EQ(w->height(), ReminderWindow::kLargeHeight);
    EXPECT_EQ(w->DisclosureTriangle1()->arrowType(), Qt::DownArrow);
    // Two presses toggle twice, ending where they started, with the layout back at the large
    // positions.
    pressMouse(w->StaticText2(), label);
    pressMouse(w->StaticText2(), label);
    EXPECT_EQ(w->height(), ReminderWindow::kLargeHeight);
    EXPECT_EQ(w->DisclosureTriangle1()->arrowType(), Qt::DownArrow);
    EXPECT_EQ(w->btnOK()->y(), okSmall + 113);
}

TEST(NotesPreview, LongNotesShowTheirBeginningAndSaySo) {
    // Notes up to kMaxShown UTF-16 units are shown whole. Longer notes are cut and end in a
    // newline, an ellipsis, a newline and kMore.
    const qsizetype max = NotesPreview::kMaxShown;
    const QString more = QStringLiteral("\n\u2026\n") + QString::fromLatin1(NotesPreview::kMore);
    const QString full(max, QLatin1Char('a'));
    EXPECT_EQ(NotesPreview::shown(QString()), QString());
    EXPECT_EQ(NotesPreview::shown(full), full);
    // One unit over the limit: the text is cut to max units and the marker is added.
    EXPECT_EQ(NotesPreview::shown(full + QLatin1Char('b')), full + more);
    // A character made of two code units is never cut in half.
    const QString pair = QString::fromUtf8("\xf0\x9f\x98\x80");
    // max - 2 units plus the two-unit character is exactly max, so it is shown whole.
    const QString fits = QString(max - 2, QLatin1Char('a')) + pair;
    EXPECT_EQ(NotesPreview::shown(fits), fits);
    // Here the character would span units max - 1 and max. It is dropped whole, leaving max - 1
    // units plus the marker.
    EXPECT_EQ(NotesPreview::shown(QString(max - 1, QLatin1Char('a')) + pair),
              QString(max - 1, QLatin1Char('a')) + more);
}

// Notes of any shape up to a megabyte appear at once, however long their lines: only their beginning is laid out.
// The stored notes stay whole.
TEST_F(AlertWindowTest, HugeNotesOfAnyShapeAppearAtOnce) {
    SupPrefs::PutPref(PrefKeys::ShowNotes, QStringLiteral("True"));
    // Each case is about a million UTF-16 units. The CJK case uses size / 3 characters, and the
    // pair case 250,000 two-unit characters. All of them are longer than kMaxShown.
    const int size = 1000 * 1000;
    QString prose;
    while (prose.size() < size)
        prose += QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    QString shortLines;
    while (shortLines.size() < size)
        shortLines += QStringLiteral("a line\n");
    const std::pair<const char*, QString> cases[] = {
        {"one unbroken line", QString(size, QLatin1Char('x'))},
        {"unbroken CJK", QString(size / 3, QChar(0x4E2D))},
        {"unbroken pairs", QString::fromUtf8("\xf0\x9f\x98\x80").repeated(size / 4)},
        {"prose in one paragraph", prose},
        {"short lines", shortLines},
        {"empty lines", QString(size, QLatin1Char('\n'))},
    };
    // The window is up already, as it is while reminders keep falling due.
    ASSERT_TRUE(add(insert(KindOnce, QStringLiteral("first")), QStringLiteral("first")));
    qint64 id = 0;
    for (const auto& [name, notes] : cases) {
        SCOPED_TRACE(name);
        id = insert(KindOnce, QString::fromLatin1(name), notes);
        QElapsedTimer timer;
        timer.start();
        // The add, a forced repaint and the event flush are all timed together, so laying out the
        // notes counts toward the limit.
        ASSERT_TRUE(add(id, QString::fromLatin1(name)));
        window()->edNotes()->viewport()->repaint();
        QApplication::processEvents();
        // Only a guard against laying out the whole megabyte (many seconds); bench_alertnotes measures the speed.
        EXPECT_LT(timer.elapsed(), 5000);
        const QString shown = window()->edNotes()->toPlainText();
        // Compared one unit short of the limit, because the cut may drop a trailing half-pair.
        EXPECT_TRUE(notes.startsWith(shown.left(NotesPreview::kMaxShown - 1)));
        EXPECT_TRUE(shown.endsWith(QString::fromLatin1(NotesPreview::kMore)));
        // Only the display is cut. The database still holds every unit.
        EXPECT_EQ(tdb.row(id).notes, notes);
    }
    // The delete box is not ticked, so OK keeps the once-only rows and the last row's notes stay
    // whole.
    window()->btnOK()->click();
    EXPECT_EQ(tdb.row(id).notes, cases[std::size(cases) - 1].second);
}

TEST_F(AlertWindowTest, NotesFollowClicksKeysAndRowsOutsideTheList) {
    SupPrefs::PutPref(QStringLiteral("ShowNotes"), QStringLiteral("True"));
    const qint64 a = insert(KindOnce, QStringLiteral("A"), QStringLiteral("notes of A"));
    ASSERT_TRUE(add(a, QStringLiteral("A")));
    ReminderWindow* w = window();
    QTreeWidget* list = w->Listbox1();

    // One row: keys leave the notes alone.
    sendKey(list, Qt::Key_Down);
    EXPECT_EQ(w->edNotes()->toPlainText(), QStringLiteral("notes of A"));

    const qint64 b = insert(KindOnce, QStringLiteral("B"), QStringLiteral("notes of B"));
    ASSERT_TRUE(add(b, QStringLiteral("B")));
    const QString hint = QStringLiteral("Click on a reminder to view its notes.");
    struct Key {
        int key;
        const char* text;
        bool hint;
    };
    // Lower-case t, y, s and w, and the arrow keys, replace B's notes with the hint. Upper-case T
    // and x leave them in place.
    const Key keys[] = {{Qt::Key_Down, "", true}, {Qt::Key_Up, "", true}, {Qt::Key_T, "t", true},
                        {Qt::Key_Y, "y", true},   {Qt::Key_S, "s", true}, {Qt::Key_W, "w", true},
                        {Qt::Key_T, "T", false},  {Qt::Key_X, "x", false}};
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        // Each key starts from row 0, B, the newest, showing its notes.
        w->ShowNotes(0);
        sendKey(list, k.key, Qt::NoModifier, QString::fromLatin1(k.text));
        EXPECT_EQ(w->edNotes()->toPlainText(), k.hint ? hint : QStringLiteral("notes of B"));
    }

    // A click on a row shows its notes and selects it.
    w->ShowNotes(0);
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    // Row 1 holds A, listed first, so a click there shows A's notes and moves the single
    // selection.
    clickMouse(list->viewport(), second.center());
    EXPECT_EQ(w->edNotes()->toPlainText(), QStringLiteral("notes of A"));
    EXPECT_TRUE(list->topLevelItem(1)->isSelected());
    EXPECT_FALSE(list->topLevelItem(0)->isSelected());

    // The user cannot clear the selection: Ctrl+Space on the selected row leaves it selected.
    QKeyEvent ctrlSpace(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    QApplication::sendEvent(list, &ctrlSpace);
    EXPECT_TRUE(list->topLevelItem(1)->isSelected());
    EXPECT_EQ(list->selectedItems().size(), 1);

    // Rows outside 0 to 1 clear the notes field but keep the current selection.
    for (int row : {-1, 2, 99}) {
        SCOPED_TRACE(row);
        w->ShowNotes(row);
        EXPECT_TRUE(w->edNotes()->toPlainText().isEmpty());
        EXPECT_TRUE(list->topLevelItem(1)->isSelected());
    }

    // A reminder removed behind the window's back shows no notes.
    ASSERT_TRUE(tdb.db().execute(QStringLiteral("DELETE FROM Oi WHERE ID = %1").arg(a)));
    // A row whose reminder was deleted shows an empty field, following the Missing outcome.
    w->ShowNotes(1);
    EXPECT_TRUE(w->edNotes()->toPlainText().isEmpty());

    // A failed read says so instead of passing for a reminder without notes.
    ASSERT_TRUE(tdb.db().execute(QStringLiteral("ALTER TABLE Oi RENAME TO Gone")));
    // After the rename every read fails, and the field shows the failure text instead of being
    // empty.
    w->ShowNotes(0);
    EXPECT_TRUE(w->edNotes()->toPlainText().startsWith(QStringLiteral("The notes could not be read: ")))
        << w->edNotes()->toPlainText().toStdString();
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
}

TEST_F(AlertWindowTest, RowsAreStripedWithTheThemeBrushes) {
    for (const char* what : {"A", "B", "C"})
        ASSERT_TRUE(add(insert(KindOnce, QString::fromLatin1(what)), QString::fromLatin1(what)));
    ReminderWindow* w = window();
    // Row 0 is the selected row, so the probes below use rows 1 and 2, where the plain stripe
    // shows.
    w->ShowNotes(0);
    QTreeWidget* list = w->Listbox1();
    const QImage image = list->viewport()->grab().toImage();
    // The stripe check only means something if the two theme colours differ.
    ASSERT_NE(Globals::GetThemeColor(56), Globals::GetThemeColor(57));
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        // The probe sits 3 pixels from the right edge, away from the row's text. It is scaled by
        // the device pixel ratio because grab() returns a high-DPI image.
        const QPoint probe(list->viewport()->width() - 3, rect.center().y());
        // Even rows use theme colour 56 and odd rows theme colour 57.
        EXPECT_EQ(image.pixelColor(probe * image.devicePixelRatio()).rgb(),
                  Globals::GetThemeColor(row % 2 == 0 ? 56 : 57).rgb());
    }
}

TEST_F(AlertWindowTest, ControlsCarryTheirNamesAndTexts) {
    ReminderWindow* w = ReminderWindow::instance();
    struct Named {
        QWidget* widget;
        const char* name;
    };
    const Named named[] = {{w->btnOK(), "btnOK"},         {w->Canvas1(), "Canvas1"},
                           {w->btnSnooze(), "btnSnooze"}, {w->cbDelete(), "cbDelete"},
                           {w->edMins(), "edMins"},       {w->StaticText1(), "StaticText1"},
                           {w->Listbox1(), "Listbox1"},   {w->DisclosureTriangle1(), "DisclosureTriangle1"},
                           {w->edNotes(), "edNotes"},     {w->StaticText2(), "StaticText2"},
                           {w->btnMute(), "btnMute"}};
    // The object names stay fixed, and the lookups through these names rely on them.
    for (const Named& n : named)
        EXPECT_EQ(n.widget->objectName(), QString::fromLatin1(n.name));
    EXPECT_EQ(w->btnSnooze()->text(), QStringLiteral("Snooze for"));
    EXPECT_EQ(w->cbDelete()->text(), QStringLiteral("If there are any 'once only' reminders above, delete them from "
                                                    "the database when I press OK"));
    EXPECT_EQ(w->StaticText1()->text(), QStringLiteral("minutes"));
    EXPECT_EQ(w->StaticText2()->text(), QStringLiteral("Show/hide notes"));
    EXPECT_EQ(w->DisclosureTriangle1()->toolTip(), QStringLiteral("View/hide notes"));
    // The same two-character limit that cut "123" to "12" in the snooze test.
    EXPECT_EQ(w->edMins()->maxLength(), 2);
    EXPECT_TRUE(w->edNotes()->isReadOnly());
    // No default or auto-default button, so Return in the list or on a button clicks nothing.
    for (QPushButton* b : {w->btnOK(), w->btnSnooze(), w->btnMute()})
        EXPECT_FALSE(b->autoDefault() || b->isDefault());
    const QTreeWidgetItem* header = w->Listbox1()->headerItem();
    EXPECT_EQ(header->text(0), QStringLiteral("Reminder(s)"));
    EXPECT_EQ(header->text(1), QStringLiteral("Due"));
    EXPECT_EQ(header->text(2), QStringLiteral("Snooze"));
    EXPECT_EQ(header->text(3), QStringLiteral("RecNo"));
    // The Snooze and RecNo columns carry data for the code but are hidden from the user.
    EXPECT_TRUE(w->Listbox1()->isColumnHidden(2));
    EXPECT_TRUE(w->Listbox1()->isColumnHidden(3));
    // Single selection, together with the Ctrl+Space check, keeps exactly one row selected.
    EXPECT_EQ(w->Listbox1()->selectionMode(), QAbstractItemView::SingleSelection);
}

} // namespace
