// The main window with a real database: alert on start, selection, first loading, position, close and hide.
#include "alerts/ReminderWindow.h"
#include "common/GlobalsState.h"
#include "common/OpenInstance.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "listwindow/ReminderListModel.h"
#include "platform/Database.h"
#include "support/AppFixture.h"
#include "support/GeometryPrinters.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using testing_support::AppFixture;
using testing_support::flushDeletes;
using testing_support::makeRow;
using testing_support::sendKey;
using testing_support::typeKey;

namespace {

// The alert window's rows from the top as "ID due snoozing"; empty when no alert window is open.
QStringList alertRows() {
    QStringList rows;
    const ReminderWindow* w = ReminderWindow::existing();
    if (!w)
        return rows;
    for (int r = 0; r < w->rowCount(); ++r) {
        const QTreeWidgetItem* item = w->Listbox1()->topLevelItem(r);
        rows << QStringLiteral("%1 %2 %3")
                    .arg(w->idOfRow(r))
                    .arg(item->text(ReminderWindow::ColDue), item->text(ReminderWindow::ColSnooze));
    }
    return rows;
}

class MainWindowTest : public AppFixture {
protected:
    qint64 insert(int kind, const QString& date, const QString& time, const QString& what = QStringLiteral("Test"),
                  bool snoozing = false, bool acknowledged = false) {
        ReminderRow r = makeRow(kind, date, time, what);
        r.snoozing = snoozing;
        r.snoozeTime = snoozing ? QStringLiteral("09:05AM") : QString();
        r.acknowledged = acknowledged;
        return tdb.insert(r);
    }
    static QString id(qint64 value) { return QString::number(value); }
};

// --- One open instance -----------------------------------------------------------------------

// The accessor's record forgets a window however it goes: released when its close begins, or deleted by any path.
TEST(OpenInstance, ForgetsAWindowThatClosesOrIsDeleted) {
    OpenInstance<QWidget> open;
    QWidget* first = open.set(new QWidget);
    QWidget other;
    open.release(&other); // only the open window releases itself
    EXPECT_EQ(open.get(), first);
    first->setAttribute(Qt::WA_DeleteOnClose);
    first->close();
    flushDeletes();
    EXPECT_EQ(open.get(), nullptr);

    QWidget* second = open.set(new QWidget);
    open.release(second); // closing: the next use makes a new window while this one waits for deletion
    EXPECT_EQ(open.get(), nullptr);
    delete second;
}

// --- Alert on start --------------------------------------------------------------------------

class AlertOnStartTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        past = insert(KindOnce, "04-03-2011", "09:30AM", "Missed yesterday");
        snoozed = insert(KindOnce, "06-03-2011", "07:15PM", "Snoozed, due tomorrow", true);
        insert(KindOnce, "04-03-2011", "08:00AM", "Acknowledged", false, true);
        insert(KindOnce, "04-03-2011", "08:00AM", "Acknowledged and snoozing", true, true);
        insert(KindDaily, "04-03-2011", "08:00AM", "Snoozing daily", true);
        insert(KindOnce, "05-03-2011", "09:00AM", "This minute");
        previousMinute = insert(KindOnce, "05-03-2011", "08:59AM", "Previous minute");
        insert(KindOnce, "07-03-2011", "10:00AM", "Future");
        // Handed over in database order, each new one at the top of the alert list; the snoozing
        // one with its stored time, not its snooze time.
        allAlerted = {id(previousMinute) + " 8:59am No", id(snoozed) + " 7:15pm Yes", id(past) + " 9:30am No"};
    }
    qint64 past = 0, snoozed = 0, previousMinute = 0;
    QStringList allAlerted;
};

TEST_F(AlertOnStartTest, OnlyTheFirstRefreshOfAWindowAlertsAndOnlyWhenSwitchedOn) {
    struct Case {
        const char* name;
        const char* alertOnStart; // nullptr: no such line in the preferences
        bool alertOnStartAllowed;
        bool alerts;
    };
    const Case cases[] = {
        {"on", "True", true, true},
        {"off", "False", true, false},
        {"missing", nullptr, true, false},
        {"on, refresh asked by the alert window's OK or Snooze", "True", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removePreferences();
        if (c.alertOnStart)
            SupPrefs::PutPref(QStringLiteral("AlertOnStart"), QString::fromLatin1(c.alertOnStart));
        MainWindow* w = MainWindow::instance();
        ASSERT_TRUE(w->UpdateListFirstTime);

        w->UpdateList(0, c.alertOnStartAllowed);
        EXPECT_FALSE(w->UpdateListFirstTime);
        EXPECT_EQ(alertRows(), c.alerts ? allAlerted : QStringList());
        EXPECT_EQ(Globals::DisplayingReminder, c.alerts);
        EXPECT_EQ(w->ListCount(), 8);

        // The same window's next refresh hands nothing over, also once the alert window is gone.
        ReminderWindow::destroyInstance();
        w->UpdateList(0);
        EXPECT_EQ(alertRows(), QStringList());
        MainWindow::destroyInstance();
    }
}

TEST_F(AlertOnStartTest, EveryNewWindowAlertsAgainAndClosingKeepsTheSnoozes) {
    SupPrefs::PutPref(QStringLiteral("AlertOnStart"), QStringLiteral("True"));
    MainWindow::instance()->UpdateList(0);
    EXPECT_EQ(alertRows(), allAlerted);

    ReminderWindow::destroyInstance();
    MainWindow::destroyInstance();
    MainWindow::instance()->UpdateList(0);
    EXPECT_EQ(alertRows(), allAlerted);

    // Closing the window keeps every snooze, so the snoozed reminder is still handed over.
    ReminderWindow::destroyInstance();
    MainWindow::instance()->close();
    MainWindow* fresh = MainWindow::instance();
    ASSERT_TRUE(fresh->UpdateListFirstTime);
    fresh->UpdateList(0);
    EXPECT_EQ(alertRows(), allAlerted);
}

// --- The refresh ------------------------------------------------------------------------------

TEST_F(MainWindowTest, SelectionAfterRefreshFollowsTheAskedRow) {
    insert(KindOnce, "06-03-2011", "09:00AM", "A");
    insert(KindOnce, "07-03-2011", "09:00AM", "B");
    insert(KindOnce, "08-03-2011", "09:00AM", "C");
    MainWindow* w = MainWindow::instance();
    struct Case {
        int filterIndex; // 0 "Off" lists the three, 7 "Yearly" lists none
        int rowToSelect;
        int selected;
    };
    const Case cases[] = {
        {0, -1, -1}, {0, 0, 0}, {0, 2, 2}, {0, 3, 0}, {0, 7, 0}, {0, -4, 0}, {7, 0, -1}, {7, -1, -1}, {7, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.filterIndex << ", row " << c.rowToSelect);
        w->pmRemindFilter()->setCurrentIndex(0);
        w->UpdateList(0);
        // Two rows selected before: the refresh leaves at most the asked one.
        auto* sel = w->Listbox1()->selectionModel();
        sel->select(w->listModel()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sel->select(w->listModel()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(w->SelCount(), 3);

        w->pmRemindFilter()->setCurrentIndex(c.filterIndex);
        w->UpdateList(c.rowToSelect);
        EXPECT_EQ(w->ListIndex(), c.selected);
        EXPECT_EQ(w->SelCount(), c.selected < 0 ? 0 : 1);
        EXPECT_EQ(w->stCount()->text(),
                  c.filterIndex == 0 ? QStringLiteral("3 reminders") : QStringLiteral("0 reminders"));
    }
}

TEST_F(MainWindowTest, FilterListsOneKindAndSelectsTheFirstRow) {
    for (int kind = KindNone; kind <= KindYearly; ++kind)
        insert(kind, "05-03-2011", "10:00AM");
    insert(KindWeekly, "01-03-2011", "11:00AM");
    MainWindow* w = MainWindow::instance();
    w->UpdateList(1);
    ASSERT_EQ(w->ListCount(), 8);
    EXPECT_EQ(w->stCount()->text(), QStringLiteral("8 reminders"));

    QComboBox* filter = w->pmRemindFilter();
    filter->setCurrentIndex(5);
    ASSERT_EQ(filter->currentText(), QStringLiteral("Weekly"));
    emit filter->activated(5);
    ASSERT_EQ(w->ListCount(), 2);
    for (int row = 0; row < w->ListCount(); ++row)
        EXPECT_EQ(w->listModel()->row(row).kind, KindWeekly);
    EXPECT_EQ(w->ListIndex(), 0);
    EXPECT_EQ(w->SelCount(), 1);
    EXPECT_EQ(w->stCount()->text(), QStringLiteral("2 reminders"));

    filter->setCurrentIndex(0);
    emit filter->activated(0);
    EXPECT_EQ(w->ListCount(), 8);
    EXPECT_EQ(w->ListIndex(), 0);
}

// The popup reports every choice, also of the item already shown; only a changed choice refreshes
// the list and moves the selection to its first row.
TEST_F(MainWindowTest, ChoosingTheFilterItemAlreadyShownKeepsListAndSelection) {
    for (const char* what : {"A", "B", "C"})
        insert(KindOnce, "06-03-2011", "09:00AM", what);
    insert(KindDaily, "06-03-2011", "09:00AM", "D");
    MainWindow* w = MainWindow::instance();
    QComboBox* filter = w->pmRemindFilter();
    // What the popup does when the user picks an item.
    auto choose = [filter](int index) {
        filter->setCurrentIndex(index);
        emit filter->activated(index);
    };
    struct Step {
        const char* name;
        int choice;
        int listed;
        int selected;
    };
    const Step steps[] = {
        {"Off again", 0, 4, 2},
        {"Once", 2, 3, 0},
        {"Once again", 2, 3, 2},
        {"Off", 0, 4, 0},
    };
    w->UpdateList(2);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const qint64 before = w->idOfRow(w->ListIndex());
        choose(s.choice);
        EXPECT_EQ(w->ListCount(), s.listed);
        EXPECT_EQ(w->ListIndex(), s.selected);
        if (s.selected != 0) {
            EXPECT_EQ(w->idOfRow(w->ListIndex()), before) << "the same reminder stays selected";
        }
        w->UpdateList(2); // the user selects the third row before the next choice
    }
}

// The count is written in the user's locale, its digits and its thousands separator; the tests' own process
// pins the C locale, so the user's locale is made the default here.
TEST_F(MainWindowTest, CountIsWrittenInTheUsersLocale) {
    {
        platform::Transaction transaction(tdb.db());
        for (int i = 0; i < 1234; ++i)
            ASSERT_TRUE(testing_support::insertRow(tdb.db(), makeRow(KindOnce, "06-03-2011", "09:00AM")));
        ASSERT_TRUE(transaction.commit());
    }
    const QLocale before;
    struct Case {
        QLocale locale;
        const char* count;
    } cases[] = {
        {QLocale::c(), "1,234 reminders"},
        {QLocale(QLocale::German, QLocale::Germany), "1.234 reminders"},
        // Arabic-Indic digits with the Arabic thousands separator.
        {QLocale(QLocale::Arabic, QLocale::Egypt), "\u0661\u066c\u0662\u0663\u0664 reminders"},
    };
    MainWindow* w = MainWindow::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        w->UpdateList(0);
        EXPECT_EQ(w->stCount()->text(), QString::fromUtf8(c.count)) << w->stCount()->text().toStdString();
    }
    QLocale::setDefault(before);
}

TEST_F(MainWindowTest, RefreshWithoutDatabaseEmptiesTheListAndSpendsTheAlertOnStart) {
    SupPrefs::PutPref(QStringLiteral("AlertOnStart"), QStringLiteral("True"));
    insert(KindOnce, "04-03-2011", "09:30AM", "Missed");
    MainWindow* w = MainWindow::instance();
    app.DB().close();
    w->UpdateList(0);
    EXPECT_EQ(w->ListCount(), 0);
    EXPECT_FALSE(w->UpdateListFirstTime);
    EXPECT_EQ(w->stCount()->text(), QStringLiteral("0 reminders"));
    EXPECT_EQ(ReminderWindow::existing(), nullptr);
}

// A mouse click never leaves the list without a selection; a plain click on a row selects that row alone.
TEST_F(MainWindowTest, TheListKeepsItsSelectionUnderTheMouse) {
    for (const char* what : {"A", "B", "C"})
        insert(KindOnce, "06-03-2011", "09:00AM", what);
    MainWindow* w = MainWindow::instance();
    w->resize(460, 400);
    w->ShowModal();
    w->UpdateList(1);
    QApplication::processEvents();
    QTreeView* list = w->Listbox1();
    QWidget* viewport = list->viewport();
    const QPoint empty(20, viewport->height() - 5);
    ASSERT_FALSE(list->indexAt(empty).isValid());
    auto rowAt = [&](int row) { return list->visualRect(w->listModel()->index(row, 0)).center(); };
    struct Case {
        const char* name;
        QPoint at;
        Qt::KeyboardModifiers modifiers;
        QList<int> selected; // starting from row 1 alone
    };
    const Case cases[] = {
        {"empty space", empty, Qt::NoModifier, {1}},
        {"Ctrl+click on empty space", empty, Qt::ControlModifier, {1}},
        {"Ctrl+click on the only selected row", rowAt(1), Qt::ControlModifier, {1}},
        {"Ctrl+click on another row", rowAt(2), Qt::ControlModifier, {1, 2}},
        {"click on another row", rowAt(0), Qt::NoModifier, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->UpdateList(1);
        QMouseEvent press(QEvent::MouseButtonPress, c.at, viewport->mapToGlobal(c.at), Qt::LeftButton, Qt::LeftButton,
                          c.modifiers);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, c.at, viewport->mapToGlobal(c.at), Qt::LeftButton, Qt::NoButton,
                            c.modifiers);
        QApplication::sendEvent(viewport, &release);
        QList<int> selected;
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            selected << index.row();
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, c.selected);
    }
}

// "Reminder" takes 55% of the list's width and "Due" the rest, at any window width; a width the user gives
// "Reminder" keeps its share.
TEST_F(MainWindowTest, ColumnsShareTheListWidth) {
    MainWindow* w = MainWindow::instance();
    w->ShowModal();
    QTreeView* list = w->Listbox1();
    QHeaderView* header = list->header();
    auto resizeWindow = [&](int width) {
        w->resize(width, 320);
        QApplication::processEvents();
        return list->viewport()->width();
    };
    for (int width : {460, 900, 1400}) {
        SCOPED_TRACE(width);
        const int listWidth = resizeWindow(width);
        EXPECT_NEAR(header->sectionSize(0), 0.55 * listWidth, 1.0);
        EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), listWidth);
    }
    header->resizeSection(0, int(0.3 * list->viewport()->width())); // as the user's drag does
    const int listWidth = resizeWindow(700);
    EXPECT_NEAR(header->sectionSize(0), 0.3 * listWidth, 2.0);
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), listWidth);
}

TEST_F(MainWindowTest, DoubleClickDoesNothingWhileTheAlertWindowIsOpen) {
    insert(KindOnce, "06-03-2011", "09:00AM", "A");
    MainWindow* w = MainWindow::instance();
    w->UpdateList(0);
    Globals::DisplayingReminder = true;
    Globals::InputRecNo = 4242;
    Globals::EditingRec = 4242;
    const int windowsBefore = int(QApplication::topLevelWidgets().size());

    emit w->Listbox1()->doubleClicked(w->listModel()->index(0, 0));

    EXPECT_EQ(Globals::InputRecNo, 4242);
    EXPECT_EQ(Globals::EditingRec, 4242);
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windowsBefore);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Globals::InputRecNo = -1;
    Globals::EditingRec = -1;
}

// --- First loading and the window's frame ------------------------------------------------------

TEST_F(MainWindowTest, FirstLoadingSetsTitleFrameAndListOnlyOnce) {
    SupPrefs::PutPref(QStringLiteral("X"), QStringLiteral("30"));
    SupPrefs::PutPref(QStringLiteral("Y"), QStringLiteral("40"));
    SupPrefs::PutPref(QStringLiteral("W"), QStringLiteral("500"));
    SupPrefs::PutPref(QStringLiteral("H"), QStringLiteral("300"));
    insert(KindOnce, "06-03-2011", "09:00AM", "A");
    insert(KindOnce, "07-03-2011", "09:00AM", "B");

    MainWindow* w = MainWindow::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_FALSE(w->isVisible());
    w->UpdateList(0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled"));

    w->LoadEverything();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quillbrooke Omvira"));
    EXPECT_FALSE(w->FirstTimeOpen);
    EXPECT_EQ(QRect(w->pos(), w->size()), QRect(30, 40, 500, 300));
    EXPECT_EQ(w->ListCount(), 2);
    EXPECT_EQ(w->ListIndex(), 0);

    // Shown, the list lays out both rows, the later reminder first, with "Reminder" and "Due" only.
    w->ShowModal();
    QApplication::processEvents();
    // A close button, but no minimize or zoom button.
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QTreeView* list = w->Listbox1();
    const QAbstractItemModel* model = list->model();
    EXPECT_TRUE(list->isVisible());
    for (int column = 0; column < ReminderListModel::ColumnCount; ++column)
        EXPECT_EQ(list->isColumnHidden(column), column > ReminderListModel::ColDue) << column;
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Reminder"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Due"));
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("B"));
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("Once: Mon 7 Mar 2011  9am"));
    const QRect second = list->visualRect(model->index(1, 0));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(list->indexAt(second.center()).row(), 1);

    insert(KindOnce, "08-03-2011", "09:00AM", "C");
    w->move(70, 80);
    w->Listbox1()->selectionModel()->clearSelection();
    w->LoadEverything();
    EXPECT_EQ(w->ListCount(), 2);
    EXPECT_EQ(w->ListIndex(), -1);
    EXPECT_EQ(w->pos(), QPoint(70, 80));
}

// The tray item's click is the way back to the list: a window the window manager minimized comes back, as it was.
TEST_F(MainWindowTest, ShowingBringsBackAMinimizedWindow) {
    const Qt::WindowState states[] = {Qt::WindowNoState, Qt::WindowMaximized};
    for (const Qt::WindowState before : states) {
        SCOPED_TRACE(int(before));
        MainWindow::destroyInstance();
        MainWindow* w = MainWindow::instance();
        w->LoadEverything();
        w->setWindowState(before);
        w->ShowModal();
        w->setWindowState(w->windowState() | Qt::WindowMinimized);
        ASSERT_TRUE(w->isMinimized());

        w->LoadEverything();
        w->ShowModal();
        EXPECT_FALSE(w->isMinimized());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->isMaximized(), before == Qt::WindowMaximized);
    }
}

TEST_F(MainWindowTest, SetWindowPosCorrectsTheStoredFrameAndSaveWindowPosStoresIt) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const int aw = available.width();
    const int ah = available.height();
    // Centred with the layout size 460 by 320, which the window has until the stored size is set.
    const int cx = int(std::lround(aw / 2.0 - 230));
    const int cy = int(std::lround(ah / 2.0 - 160));
    const QString awText = QString::number(aw);
    const QString ahText = QString::number(ah);
    // A hidden window has no frame yet.
    const QRect onRightAndBottomEdges(available.right() + 1 - 460, available.bottom() + 1 - 240, 460, 240);
    const QRect wholeArea(available.topLeft(), QSize(std::max(aw, 460), std::max(ah, 120)));
    struct Case {
        const char* name;
        QString x, y, w, h; // a null text: no such line in the preferences
        QRect expected;
    };
    const Case cases[] = {
        {"first run", "-1", "-1", "460", "240", QRect(cx, cy, 460, 240)},
        // In range, but the window would lie mostly beyond the screen: moved back onto the available area.
        {"just inside", QString::number(aw - 1), QString::number(ah - 1), "460", "240", onRightAndBottomEdges},
        {"on the edge", awText, ahText, "460", "240", onRightAndBottomEdges},
        {"just outside", QString::number(aw + 1), QString::number(ah + 1), "460", "240", QRect(cx, cy, 460, 240)},
        {"top left", "0", "0", "600", "500", QRect(0, 0, 600, 500)},
        {"Y missing", "100", QString(), "460", "240", QRect(100, cy, 460, 240)},
        {"no number", "abc", "12abc", "460", "240", QRect(0, 12, 460, 240)},
        {"negative size", "10", "20", "-5", "-1", QRect(10, 20, 460, 120)},
        {"size missing", "10", "20", QString(), QString(), QRect(10, 20, 460, 120)},
        {"larger than the screen", "10", "20", "999999999999", "999999999999", wholeArea},
        {"one pixel too large", "0", "0", QString::number(aw + 1), QString::number(ah + 1), wholeArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removePreferences();
        const std::pair<const char*, QString> stored[] = {{"X", c.x}, {"Y", c.y}, {"W", c.w}, {"H", c.h}};
        for (const auto& [key, value] : stored)
            if (!value.isNull())
                SupPrefs::PutPref(QString::fromLatin1(key), value);
        MainWindow::destroyInstance();
        MainWindow* w = MainWindow::instance();
        w->SetWindowPos();
        EXPECT_EQ(QRect(w->pos(), w->size()), c.expected);

        w->SaveWindowPos();
        EXPECT_EQ(SupPrefs::GetPref(QStringLiteral("X")), QString::number(c.expected.x()));
        EXPECT_EQ(SupPrefs::GetPref(QStringLiteral("Y")), QString::number(c.expected.y()));
        EXPECT_EQ(SupPrefs::GetPref(QStringLiteral("W")), QString::number(c.expected.width()));
        EXPECT_EQ(SupPrefs::GetPref(QStringLiteral("H")), QString::number(c.expected.height()));
    }
}

// Shown, the window gets its frame, and the whole frame lies on the available area: a huge stored size or a
// position near the far edges brings it back; a frame that fits stays where it was stored. Only the placement is
// corrected: the user may move the window partly off the screen afterwards.
TEST_F(MainWindowTest, TheShownFrameLiesOnTheAvailableArea) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QString x, y, w, h;
    };
    const Case cases[] = {
        {"huge size", "-1", "-1", "999999999999", "999999999999"},
        {"huge size at a stored place", "10", "20", "999999999999", "999999999999"},
        {"near the far edges", QString::number(available.width() - 1), QString::number(available.height() - 1), "460",
         "240"},
        {"as large as the area", "0", "0", QString::number(available.width()), QString::number(available.height())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removePreferences();
        const std::pair<const char*, QString> stored[] = {{"X", c.x}, {"Y", c.y}, {"W", c.w}, {"H", c.h}};
        for (const auto& [key, value] : stored)
            SupPrefs::PutPref(QString::fromLatin1(key), value);
        MainWindow::destroyInstance();
        MainWindow* w = MainWindow::instance();
        w->LoadEverything();
        w->ShowModal();
        QApplication::processEvents();
        ASSERT_NE(w->frameGeometry().size(), w->size()) << "the platform gives the window a frame";
        EXPECT_TRUE(available.contains(w->frameGeometry())) << testing::PrintToString(w->frameGeometry());
    }

    removePreferences();
    const std::pair<QString, QString> fits[] = {{"X", "100"}, {"Y", "50"}, {"W", "460"}, {"H", "240"}};
    for (const auto& [key, value] : fits)
        SupPrefs::PutPref(key, value);
    MainWindow::destroyInstance();
    MainWindow* w = MainWindow::instance();
    w->LoadEverything();
    w->ShowModal();
    QApplication::processEvents();
    EXPECT_EQ(QRect(w->pos(), w->size()), QRect(100, 50, 460, 240));
    const QPoint partlyOff(available.right() - 100, available.bottom() - 50);
    w->move(partlyOff);
    QApplication::processEvents();
    EXPECT_EQ(w->pos(), partlyOff) << "moved by the user, the window stays";
}

// --- Close and hide -------------------------------------------------------------------------------

TEST_F(MainWindowTest, CloseAndControlKeysKeepSnoozesResetAcknowledgementsAndStoreTheFrame) {
    std::vector<qint64> ids;
    for (int kind = KindNone; kind <= KindYearly; ++kind)
        ids.push_back(insert(kind, "05-03-2011", "10:00AM", QStringLiteral("Kind %1").arg(kind), true, true));
    const qint64 notAcknowledged = insert(KindDaily, "05-03-2011", "10:00AM", "Daily", true, false);
    enum class Outcome { Nothing, Hidden, Closed };
    struct Case {
        const char* name;
        std::function<void(MainWindow*)> act;
        Outcome outcome;
    };
    // Typed as the keyboard does, into the window or into a focused control: the filter popup
    // takes the keys that reach it as type-ahead, so only a window-wide shortcut hides from there.
    using Target = QWidget* (*)(MainWindow*);
    const Target window = [](MainWindow* w) -> QWidget* { return w; };
    const Target list = [](MainWindow* w) -> QWidget* { return w->Listbox1(); };
    const Target filter = [](MainWindow* w) -> QWidget* { return w->pmRemindFilter(); };
    auto typed = [](Qt::Key k, Qt::KeyboardModifiers m, Target target) {
        return [=](MainWindow* w) {
            QWidget* to = target(w);
            if (to != w)
                to->setFocus();
            typeKey(to, k, m);
        };
    };
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Case cases[] = {
        {"Ctrl+W", typed(Qt::Key_W, Qt::ControlModifier, window), Outcome::Hidden},
        {"Ctrl+Shift+W", typed(Qt::Key_W, ctrlShift, window), Outcome::Hidden},
        {"Ctrl+M", typed(Qt::Key_M, Qt::ControlModifier, window), Outcome::Hidden},
        {"Ctrl+W in the list", typed(Qt::Key_W, Qt::ControlModifier, list), Outcome::Hidden},
        {"Ctrl+W in the filter", typed(Qt::Key_W, Qt::ControlModifier, filter), Outcome::Hidden},
        {"Ctrl+Shift+W in the filter", typed(Qt::Key_W, ctrlShift, filter), Outcome::Hidden},
        {"Ctrl+M in the filter", typed(Qt::Key_M, Qt::ControlModifier, filter), Outcome::Hidden},
        {"W", typed(Qt::Key_W, Qt::NoModifier, window), Outcome::Nothing},
        {"Shift+M", typed(Qt::Key_M, Qt::ShiftModifier, window), Outcome::Nothing},
        {"Alt+W", typed(Qt::Key_W, Qt::AltModifier, window), Outcome::Nothing},
        {"Ctrl+E", [](MainWindow* w) { sendKey(w, Qt::Key_E, Qt::ControlModifier, QStringLiteral("\x05")); },
         Outcome::Nothing},
        {"close box", [](MainWindow* w) { w->close(); }, Outcome::Closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tdb.db().execute(
            QStringLiteral("UPDATE Oi SET Snoozing = 1, Acknowledged = 1 WHERE ID <> %1").arg(notAcknowledged)));
        ASSERT_TRUE(tdb.db().execute(QStringLiteral("UPDATE Oi SET Snoozing = 1 WHERE ID = %1").arg(notAcknowledged)));
        removePreferences();
        MainWindow::destroyInstance();
        MainWindow* w = MainWindow::instance();
        w->LoadEverything();
        w->ShowModal();
        w->move(50, 60);
        w->resize(480, 260);
        QPointer<MainWindow> guard(w);

        c.act(w);

        const bool reset = c.outcome != Outcome::Nothing;
        for (qint64 rowId : ids) {
            const ReminderRow r = tdb.row(rowId);
            SCOPED_TRACE(r.what.toStdString());
            EXPECT_TRUE(r.snoozing) << "a snooze outlives the window";
            EXPECT_EQ(r.acknowledged, !reset || r.remind == KindNone || r.remind == KindOnce);
            EXPECT_EQ(r.snoozeTime, QStringLiteral("09:05AM"));
        }
        EXPECT_TRUE(tdb.row(notAcknowledged).snoozing);
        EXPECT_FALSE(tdb.row(notAcknowledged).acknowledged);
        EXPECT_EQ(SupPrefs::GetPref(QStringLiteral("X")), reset ? QStringLiteral("50") : QString());
        EXPECT_EQ(SupPrefs::GetPref(QStringLiteral("Y")), reset ? QStringLiteral("60") : QString());
        EXPECT_EQ(SupPrefs::GetPref(QStringLiteral("W")), reset ? QStringLiteral("480") : QString());
        EXPECT_EQ(SupPrefs::GetPref(QStringLiteral("H")), reset ? QStringLiteral("260") : QString());
        EXPECT_FALSE(app.DB().inTransaction());

        switch (c.outcome) {
        case Outcome::Nothing:
        case Outcome::Hidden:
            // Hiding keeps the window with its list; nothing is loaded again at the next show.
            EXPECT_EQ(MainWindow::existing(), w);
            EXPECT_EQ(w->isVisible(), c.outcome == Outcome::Nothing);
            EXPECT_FALSE(w->FirstTimeOpen);
            EXPECT_EQ(w->ListCount(), 8);
            break;
        case Outcome::Closed: {
            // The next use makes a new window, even before the closed one is deleted.
            EXPECT_EQ(MainWindow::existing(), nullptr);
            MainWindow* fresh = MainWindow::instance();
            EXPECT_NE(fresh, w);
            EXPECT_TRUE(fresh->FirstTimeOpen);
            EXPECT_TRUE(fresh->UpdateListFirstTime);
            EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Untitled"));
            flushDeletes();
            EXPECT_TRUE(guard.isNull());
            break;
        }
        }
    }
}

} // namespace
