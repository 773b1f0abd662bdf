// Another program holds the database locked: the interface never freezes, the user is told, nothing is lost.
#include "alerts/AlertBridge.h"
#include "alerts/MyTimer.h"
#include "alerts/ReminderWindow.h"
#include "common/PrefKeys.h"
#include "common/ReminderRow.h"
#include "common/SupPrefs.h"
#include "editor/EditWindow.h"
#include "editor/EditorFields.h"
#include "listwindow/MainWindow.h"
#include "platform/Database.h"
#include "platform/Date.h"
#include "support/AppFixture.h"
#include "support/Fakes.h"
#include "support/RecordingSink.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using platform::Date;
using testing_support::makeRow;
using testing_support::RecordingSink;

namespace {

// Holds an exclusive lock on the file through a connection of its own, as another program would.
class Locker {
public:
    explicit Locker(const QString& path) : m_db(path) {}
    bool lock() { return m_db.connect() && m_db.execute(QStringLiteral("BEGIN EXCLUSIVE")); }
    void unlock() { m_db.rollback(); }

private:
    platform::Database m_db;
};

qint64 elapsedMs(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.elapsed();
}

TEST(LockedDatabase, DueCheckSkipsItsPassAtOnceAndCatchesUpAfterwards) {
    testing_support::FakeEnvironment env;
    testing_support::TestDatabase tdb;
    const qint64 id = tdb.insert(makeRow(KindOnce, QStringLiteral("05-03-2011"), QStringLiteral("09:01AM")));
    RecordingSink sink;
    MyTimer timer(tdb.db(), sink);
    timer.stop();
    env.clock.set(Date::fromFields(2011, 3, 5, 9, 0, 0));
    timer.Event_Action();

    // Commands on this connection wait half a minute for a lock, so a pass that waited too could not be missed.
    const int commandsWaitMs = 30000;
    tdb.db().setBusyTimeout(commandsWaitMs);
    Locker other(tdb.path());
    ASSERT_TRUE(other.lock());
    for (int i = 0; i < 12; ++i) { // the whole minute of the reminder, locked
        env.clock.advanceSeconds(5);
        // Only a guard of seconds, far from the wait, so that a busy machine passes.
        ASSERT_LT(elapsedMs([&] { timer.Event_Action(); }), 5000);
    }
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(tdb.db().busyTimeout(), commandsWaitMs); // commands still wait as usual

    other.unlock();
    env.clock.set(Date::fromFields(2011, 3, 5, 9, 2, 0));
    timer.Event_Action();
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].id, id);
    EXPECT_EQ(sink.calls[0].minute, 1);
}

class LockedDatabaseWindowTest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        SupPrefs::PutPref(PrefKeys::Sound, QStringLiteral("False"));
        SupPrefs::PutPref(PrefKeys::ConfirmDelete, QStringLiteral("False"));
    }
    // What the table holds, row by row, to show that nothing changed.
    QStringList dump() {
        QStringList rows;
        platform::Statement st =
            tdb.db().prepare(QStringLiteral("SELECT ID, What, Snoozing, SnoozeTime, Acknowledged FROM Oi ORDER BY ID"));
        while (st.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5").arg(st.text(0), st.text(1), st.text(2), st.text(3), st.text(4));
        return rows;
    }
    // The user's command waits a short, bounded time and then says why it failed.
    void expectBusyReported(const std::function<void()>& command) {
        env.messages.shown.clear();
        const qint64 ms = elapsedMs(command);
        EXPECT_LT(ms, 3000);
        ASSERT_EQ(env.messages.shown.size(), 1u);
        EXPECT_TRUE(env.messages.shown[0].text.startsWith(QStringLiteral("Database error: 5\n")))
            << env.messages.shown[0].text.toStdString();
    }

    Locker other{tdb.path()};
};

TEST_F(LockedDatabaseWindowTest, OkAndSnoozeReportErrorFiveAndKeepTheReminders) {
    const qint64 first = tdb.insert(makeRow(KindOnce, QStringLiteral("05-03-2011"), QStringLiteral("09:00AM")));
    const qint64 second = tdb.insert(makeRow(KindDaily, QStringLiteral("01-03-2011"), QStringLiteral("09:00AM")));
    AlertBridge::AddToReminderWindow(first, QStringLiteral("First"), 9, 0, false);
    AlertBridge::AddToReminderWindow(second, QStringLiteral("Second"), 9, 0, false);
    ReminderWindow* window = ReminderWindow::existing();
    ASSERT_NE(window, nullptr);
    const QStringList before = dump();

    ASSERT_TRUE(other.lock());
    const std::pair<const char*, QPushButton*> buttons[] = {{"OK", window->btnOK()}, {"Snooze", window->btnSnooze()}};
    for (const auto& [name, button] : buttons) {
        SCOPED_TRACE(name);
        expectBusyReported([button] { button->click(); });
        ASSERT_EQ(ReminderWindow::existing(), window);
        EXPECT_EQ(window->listedIds(), (QList<qint64>{second, first}));
    }
    other.unlock();
    EXPECT_EQ(dump(), before);

    window->btnOK()->click(); // the lock is gone: the same command goes through
    EXPECT_EQ(ReminderWindow::existing(), nullptr);
    EXPECT_EQ(tdb.row(first).acknowledged, true);
    EXPECT_EQ(tdb.row(second).acknowledged, true);
}

TEST_F(LockedDatabaseWindowTest, DeleteReportsErrorFiveAndKeepsTheReminderAndTheList) {
    tdb.insert(makeRow(KindOnce, QStringLiteral("06-03-2011"), QStringLiteral("10:00AM"), QStringLiteral("One")));
    tdb.insert(makeRow(KindOnce, QStringLiteral("07-03-2011"), QStringLiteral("10:00AM"), QStringLiteral("Two")));
    MainWindow* w = MainWindow::instance();
    w->UpdateList(0);
    ASSERT_EQ(w->ListCount(), 2);
    const QStringList before = dump();

    ASSERT_TRUE(other.lock());
    expectBusyReported([w] { w->DeleteEntry(); });
    EXPECT_EQ(w->ListCount(), 2); // the refresh that could not read keeps what the list showed
    other.unlock();
    EXPECT_EQ(dump(), before);
}

TEST_F(LockedDatabaseWindowTest, EditorSaveReportsErrorFiveAndKeepsWhatWasTyped) {
    EditWindow editor({&app, &env.clock, &env.launcher, &env.messages, nullptr});
    editor.load(-1, EditorFields::forNew(env.clock.now()));
    editor.show();
    editor.edWhat()->setText(QStringLiteral("Typed"));
    editor.edNotes()->setPlainText(QStringLiteral("Typed notes"));

    ASSERT_TRUE(other.lock());
    expectBusyReported([&editor] { editor.btnSave()->click(); });
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.edWhat()->text(), QStringLiteral("Typed"));
    EXPECT_EQ(editor.edNotes()->toPlainText(), QStringLiteral("Typed notes"));
    other.unlock();
    EXPECT_EQ(tdb.count(), 0);

    editor.btnSave()->click();
    EXPECT_EQ(tdb.count(), 1);
}

} // namespace
