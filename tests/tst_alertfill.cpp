// Thousands of missed reminders at once fill the alert window quickly, by either road into it.
#include "alerts/MyTimer.h"
#include "alerts/ReminderWindow.h"
#include "common/GlobalsDates.h"
#include "common/PrefKeys.h"
#include "common/ReminderRow.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "listwindow/MainWindowAlertSink.h"
#include "platform/Database.h"
#include "platform/Date.h"
#include "support/AppFixture.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

using platform::Date;

namespace {

constexpr int kMissed = 10000;

class AlertFillTest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        SupPrefs::PutPref(PrefKeys::AlertOnStart, QStringLiteral("True"));
        SupPrefs::PutPref(PrefKeys::Sound, QStringLiteral("False"));
        SupPrefs::PutPref(PrefKeys::Launch, QStringLiteral("False"));
        // Once-only reminders on 5 March 2011 between midnight and 8:19, none acknowledged.
        platform::Database& db = tdb.db();
        platform::Transaction transaction(db);
        platform::Statement insert = db.prepare(
            QStringLiteral("INSERT INTO Oi (What, Notes, URLFile, Remind, RemindDate, RemindTime, Sun, Mon, Tue, Wed, "
                           "Thu, Fri, Sat, Snoozing, SnoozeTime, Acknowledged) "
                           "VALUES (?, ?, '', 1, '05-03-2011', ?, 0, 0, 0, 0, 0, 0, 0, 0, '', 0)"));
        for (int i = 0; i < kMissed; ++i) {
            const int minute = i % 500;
            const int hour = minute / 60;
            insert.reset();
            insert.bind(1, QStringLiteral("Missed %1").arg(i));
            insert.bind(2, QStringLiteral("Notes of missed %1").arg(i));
            insert.bind(3, Globals::TimeToDBTimeStr(hour == 0 ? 12 : hour, minute % 60, true));
            ASSERT_TRUE(insert.exec());
        }
        ASSERT_TRUE(transaction.commit());
    }
};

TEST_F(AlertFillTest, TenThousandMissedRemindersFillTheWindowAtOnce) {
    struct Road {
        const char* name;
        std::function<void()> prepare; // untimed
        std::function<void()> fill;    // timed
    };
    MainWindowAlertSink sink;
    MyTimer timer(app.DB(), sink);
    timer.stop();
    const Road roads[] = {
        {"alert on start", [&] { env.clock.set(Date::fromFields(2011, 3, 5, 9, 0, 0)); },
         [] { MainWindow::instance()->UpdateList(0); }},
        {"due check after a sleep",
         [&] {
             env.clock.set(Date::fromFields(2011, 3, 4, 23, 59, 0));
             timer.Event_Action(); // the due check's last pass before the sleep: nothing due yet
             env.clock.set(Date::fromFields(2011, 3, 5, 9, 0, 0));
         },
         [&] { timer.Event_Action(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        MainWindow::destroyInstance();
        road.prepare();
        ASSERT_EQ(ReminderWindow::existing(), nullptr);

        QElapsedTimer elapsed;
        elapsed.start();
        road.fill();
        const qint64 ms = elapsed.elapsed();
        ReminderWindow* window = ReminderWindow::existing();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->rowCount(), kMissed);
        // Only a guard against a fill that grows with the square of the count: that takes seconds where the fill takes
        // a tenth of one. bench_alertonstart and bench_due's catch-up measure the speed.
        EXPECT_LT(ms, 2000);
        // Shown as if each had been added alone: the last one on top, selected, with its notes.
        QTreeWidgetItem* top = window->Listbox1()->topLevelItem(0);
        EXPECT_EQ(window->Listbox1()->currentItem(), top);
        EXPECT_TRUE(top->isSelected());
        EXPECT_EQ(window->Listbox1()->selectedItems().size(), 1);
        EXPECT_EQ(window->edNotes()->toPlainText(),
                  QStringLiteral("Notes of missed %1").arg(top->text(ReminderWindow::ColWhat).mid(7)));
        window->btnSnooze()->click(); // answers them all; they stay in the table, snoozing
        ASSERT_EQ(ReminderWindow::existing(), nullptr);
        ASSERT_TRUE(tdb.db().execute(QStringLiteral("UPDATE Oi SET Snoozing = 0")));
    }
}

} // namespace
