// The list window's commands, menus, toolbar and enable rules: new, edit, delete, duplicate, open, remove past.
#include "common/GlobalsState.h"
#include "common/SupPrefs.h"
#include "editor/EditWindow.h"
#include "editor/EditorFields.h"
#include "listwindow/EnableRules.h"
#include "listwindow/MainWindow.h"
#include "listwindow/MenuBar1.h"
#include "listwindow/ReminderListModel.h"
#include "listwindow/Toolbar1.h"
#include "support/AppFixture.h"
#include "support/Dialogs.h"
#include "support/Files.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

// The entry point of QTest's key clicks: the key travels the shortcut map and the focus chain as a typed one does.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using platform::Date;
using testing_support::AppFixture;
using testing_support::makeRow;

namespace {

// Expected when a selected row has been deleted from the table behind the list before Edit,
// Duplicate or Open runs.
const QString kVanished = QStringLiteral("That reminder no longer exists; the list has been refreshed.");
// Shown once, after a multi-row delete in which at least one row could not be deleted.
const QString kDeletionErrors = QStringLiteral("There was an error/were errors during deletion.");

class CommandsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The list window under test is the application's single instance, shared by all helpers
        // below.
        w = MainWindow::instance();
    }

    // The next editor that opens is cancelled at once.
    static void cancelEditor() {
        // whenShown acts on the next EditWindow shown, so callers arm it before the command that
        // opens the editor.
        testing_support::whenShown<EditWindow>([](EditWindow& e) { e.btnCancel()->click(); });
    }

    // A once-only reminder tomorrow; rows of equal moment are listed in ID order.
    qint64 add(const QString& what, const QString& url = {}) {
        // The date is in day-month-year form: "06-03-2011" is 6 March. Every reminder added this
        // way has the same moment, so the list orders them by ID.
        ReminderRow r = makeRow(KindOnce, QStringLiteral("06-03-2011"), QStringLiteral("10:00AM"), what);
        r.urlFile = url;
        return tdb.insert(r);
    }
    // Names the reminders "Reminder 0" to "Reminder n-1". That is why the second reminder's delete
    // question names "Reminder 1".
    QList<qint64> addMany(int n) {
        QList<qint64> ids;
        for (int i = 0; i < n; ++i)
            ids << add(QStringLiteral("Reminder %1").arg(i));
        return ids;
    }
    // Empties the Oi table without refreshing the list. Callers follow it with UpdateList.
    void clearTable() { ASSERT_TRUE(tdb.db().execute(QStringLiteral("DELETE FROM Oi"))); }
    // Makes every delete of that ID fail, as a locked row would.
    void lockRow(qint64 id) {
        // A trigger named after the ID aborts every delete of that row with the message "locked".
        // The failed-delete tests look for that word in the database error.
        ASSERT_TRUE(tdb.db().execute(QStringLiteral("CREATE TRIGGER keep%1 BEFORE DELETE ON Oi WHEN OLD.ID = %1 "
                                                    "BEGIN SELECT RAISE(ABORT, 'locked'); END;")
                                         .arg(id)));
    }

    int rowOf(qint64 id) const { return w->listModel()->rowOfId(id); }
    // Selects the rows; the first one becomes the current row.
    void selectRows(const QList<int>& rows) {
        // Clearing the selection leaves the current index in place. An empty list of rows
        // therefore leaves nothing selected but keeps the current row.
        auto* sel = w->Listbox1()->selectionModel();
        sel->clearSelection();
        for (int i = 0; i < rows.size(); ++i) {
            const QModelIndex index = w->listModel()->index(rows[i], 0);
            // setCurrentIndex with ClearAndSelect makes the first row current as well as selected.
            // The others are only added to the selection.
            if (i == 0)
                sel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else
                sel->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    void selectIds(const QList<qint64>& ids) {
        QList<int> rows;
        for (qint64 id : ids)
            rows << rowOf(id);
        selectRows(rows);
    }
    // Sorted, because the list orders rows by moment. Ascending IDs make it comparable with
    // storedIds, which the query already orders by ID.
    QList<qint64> listedIds() const {
        QList<qint64> ids;
        for (int row = 0; row < w->ListCount(); ++row)
            ids << w->idOfRow(row);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QList<qint64> storedIds() {
        QList<qint64> ids;
        auto st = tdb.db().prepare(QStringLiteral("SELECT ID FROM Oi ORDER BY ID"));
        while (st.next())
            ids << st.integer(0);
        return ids;
    }
    // qobject_cast gives null if the window's menu bar is not a MenuBar1.
    MenuBar1* bar() const { return qobject_cast<MenuBar1*>(w->menuBar()); }
    // Looks an item up by its object name, such as "RemindersDelete".
    QAction* menuItem(const char* name) const { return bar()->item(QString::fromLatin1(name)); }

    MainWindow* w = nullptr;
};

// --- Enable rules ----------------------------------------------------------------------------------------------

TEST(EnableRulesTest, CommandsFollowTheListAndTheAlertWindow) {
    using EnableRules::Commands;
    struct Case {
        const char* name;
        EnableRules::ListState state; // rows, selected index, selected count, alert window up
        // New, Edit, Delete, Duplicate, Open, Refresh, Remove past, filter
        Commands expected;
    };
    // Only an empty list turns Refresh off, while Remove past stays on. Edit through Open need a
    // selected row. An up alert window turns every command off: the value-initialised expectation
    // is all false.
    const Case cases[] = {
        {"empty list", {0, -1, 0, false}, {true, false, false, false, false, false, true, true}},
        {"rows, none selected", {3, -1, 0, false}, {true, false, false, false, false, true, true, true}},
        {"one selected", {3, 1, 1, false}, {true, true, true, true, true, true, true, true}},
        {"several selected", {3, 0, 2, false}, {true, true, true, true, true, true, true, true}},
        {"alert window up", {3, 1, 1, true}, {}},
        {"alert window up over an empty list", {0, -1, 0, true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(EnableRules::forState(c.state) == c.expected);
    }
}

TEST_F(CommandsTest, EnableRulesFollowTheSelectionAndTheAlertWindow) {
    // Commands in the order New, Edit, Delete, Duplicate, Open; then Refresh (toolbar) or Remove past (menu).
    using Flags = std::array<bool, 6>;
    struct Case {
        const char* name;
        int rows;
        QList<int> selected;
        bool alertUp;
        Flags toolbar;
        Flags menu;
        bool filter;
    };
    // The "closed again" case repeats "one selected" right after the alert case, so it shows that
    // clearing the flag restores every command.
    const Case cases[] = {
        {"empty list", 0, {}, false, {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1}, true},
        {"one selected", 3, {1}, false, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, true},
        {"rows, none selected", 3, {}, false, {1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, true},
        {"several selected", 3, {0, 2}, false, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, true},
        {"alert window up", 3, {1}, true, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, false},
        {"alert window closed again", 3, {1}, false, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, true},
    };
    Toolbar1* tb = w->Toolbar11();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, so the list is rebuilt and selected with no alert window flagged. The
        // case's flag is set only for the two status calls.
        Globals::DisplayingReminder = false;
        clearTable();
        addMany(c.rows);
        w->UpdateList(-1);
        selectRows(c.selected);
        Globals::DisplayingReminder = c.alertUp;
        // As the alert window's open and close events call them.
        w->ToolbarStatus();
        w->HandleMenuStatus();
        const Flags toolbar = {tb->btnNew->isEnabled(),       tb->btnEdit->isEnabled(), tb->btnDelete->isEnabled(),
                               tb->btnDuplicate->isEnabled(), tb->btnOpen->isEnabled(), tb->btnRefresh->isEnabled()};
        const Flags menu = {
            menuItem("RemindersNew")->isEnabled(),    menuItem("RemindersEdit")->isEnabled(),
            menuItem("RemindersDelete")->isEnabled(), menuItem("RemindersDuplicate")->isEnabled(),
            menuItem("RemindersOpen")->isEnabled(),   menuItem("RemindersRemovepastreminders")->isEnabled()};
        EXPECT_EQ(toolbar, c.toolbar);
        EXPECT_EQ(menu, c.menu);
        EXPECT_EQ(w->pmRemindFilter()->isEnabled(), c.filter);
        // Preferences, Help and Quit stay enabled in every case, including while the alert window
        // is up.
        EXPECT_TRUE(tb->btnPrefs->isEnabled());
        EXPECT_TRUE(tb->btnHelp->isEnabled());
        EXPECT_TRUE(menuItem("FileQuit")->isEnabled());
    }
}

// The shortcuts act through the menu items, so these must follow the selection without a menu being opened.
TEST_F(CommandsTest, MenuItemsFollowTheSelectionForTheirShortcuts) {
    // The list is empty at this point, so Edit starts disabled.
    w->UpdateList(-1);
    w->HandleMenuStatus();
    EXPECT_FALSE(menuItem("RemindersEdit")->isEnabled());
    addMany(2);
    // No status call follows: refreshing the list with a selection must by itself enable Edit and
    // Delete.
    w->UpdateList(0);
    EXPECT_TRUE(menuItem("RemindersEdit")->isEnabled());
    EXPECT_TRUE(menuItem("RemindersDelete")->isEnabled());
    // Clearing the selection, again with no status call, must disable Delete on its own.
    selectRows({});
    EXPECT_FALSE(menuItem("RemindersDelete")->isEnabled());
}

// --- Menus and toolbar -----------------------------------------------------------------------------------------

TEST_F(CommandsTest, RemindersMenuAndToolbarHaveTheirItemsShortcutsAndCaptions) {
    struct Item {
        const char* name;
        const char* text;
        QKeySequence shortcut;
    };
    // Listed in the menu's exact order, separators included, since they are matched by position.
    // Duplicate and Remove past carry no shortcut.
    const Item items[] = {
        {"FileQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"RemindersNew", "New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"RemindersEdit", "Edit", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"RemindersDelete", "Delete", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"RemindersDuplicate", "Duplicate", QKeySequence()},
        {"UntitledSeparator", "", QKeySequence()},
        {"RemindersOpen", "Open URL/file", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"UntitledSeparator0", "", QKeySequence()},
        {"RemindersRemovepastreminders", "Remove past once-only reminders", QKeySequence()},
    };
    const QList<QAction*> menus = bar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("Reminders"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Edit"));
    const QList<QAction*> actions = bar()->remindersMenu()->actions();
    // The count must match exactly, or the positional comparison below would pair the wrong items.
    ASSERT_EQ(actions.size(), int(std::size(items)));
    for (int i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(items[i].name);
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(items[i].name));
        EXPECT_EQ(actions[i]->text(), QString::fromLatin1(items[i].text));
        EXPECT_EQ(actions[i]->shortcut(), items[i].shortcut);
        // The window holds the items too, so their shortcuts reach it.
        if (!actions[i]->isSeparator()) {
            EXPECT_TRUE(w->actions().contains(actions[i]));
        }
    }

    Toolbar1* tb = w->Toolbar11();
    // Open's button caption is "Launch", not "Open".
    const std::pair<QAction*, const char*> buttons[] = {
        {tb->btnNew, "New"},           {tb->btnEdit, "Edit"},
        {tb->btnDelete, "Delete"},     {tb->btnDuplicate, "Duplicate"},
        {tb->btnOpen, "Launch"},       {tb->btnRefresh, "Refresh"},
        {tb->btnPrefs, "Preferences"}, {tb->btnHelp, "Help..."},
    };
    // At the window's minimum width every button stands in the toolbar, none in an overflow menu.
    w->resize(w->minimumWidth(), 320);
    w->show();
    // Lets the toolbar lay itself out, so button visibility reflects the minimum width.
    QCoreApplication::processEvents();
    QStringList shown;
    for (const auto& [button, caption] : buttons) {
        EXPECT_EQ(button->text(), QString::fromLatin1(caption));
        EXPECT_FALSE(button->icon().isNull()) << caption;
        // A null widget here means the action has no tool button in the bar.
        auto* toolButton = qobject_cast<QToolButton*>(tb->widgetForAction(button));
        ASSERT_NE(toolButton, nullptr) << caption;
        EXPECT_TRUE(toolButton->isVisible()) << caption;
        shown << toolButton->text();
        // Each button's help tag is empty: resting the pointer on it shows no tip (Qt would show the caption).
        QHelpEvent hover(QEvent::ToolTip, toolButton->rect().center(),
                         toolButton->mapToGlobal(toolButton->rect().center()));
        QApplication::sendEvent(toolButton, &hover);
        EXPECT_FALSE(QToolTip::isVisible()) << caption << " shows " << QToolTip::text().toStdString();
        // Hides any tip, so a tip left by one button cannot pass or fail the check for the next.
        QToolTip::hideText();
    }
    // The buttons show their captions in toolbar order, "Help..." with its dots.
    EXPECT_EQ(shown,
              QStringList({"New", "Edit", "Delete", "Duplicate", "Launch", "Refresh", "Preferences", "Help..."}));
    QStringList help;
    for (QAction* a : tb->helpMenu()->actions())
        help << a->text();
    // Website is the third entry; it is triggered by position further down.
    EXPECT_EQ(help, QStringList({"Help", "About", "Website"}));
}

// Each toolbar button and menu item reaches its command.
TEST_F(CommandsTest, ToolbarButtonsAndMenuItemsRunTheirCommands) {
    Toolbar1* tb = w->Toolbar11();
    struct Case {
        const char* name;
        std::function<QAction*()> action;
        int storedAfter; // of two stored reminders, the first selected and holding a URL
        int opened;
        int editorFor; // what New or Edit left in InputRecNo: 0 untouched, -1 new, 1 the first reminder
    };
    // With two stored reminders and the first selected: Delete leaves one, Duplicate makes three,
    // Open launches the first's URL once. New and Edit open an editor that is cancelled, so two
    // remain.
    const Case cases[] = {
        {"btnDelete", [&] { return tb->btnDelete; }, 1, 0, 0},
        {"RemindersDelete", [&] { return menuItem("RemindersDelete"); }, 1, 0, 0},
        {"btnDuplicate", [&] { return tb->btnDuplicate; }, 3, 0, 0},
        {"RemindersDuplicate", [&] { return menuItem("RemindersDuplicate"); }, 3, 0, 0},
        {"btnOpen", [&] { return tb->btnOpen; }, 2, 1, 0},
        {"RemindersOpen", [&] { return menuItem("RemindersOpen"); }, 2, 1, 0},
        {"btnNew", [&] { return tb->btnNew; }, 2, 0, -1},
        {"RemindersNew", [&] { return menuItem("RemindersNew"); }, 2, 0, -1},
        {"btnEdit", [&] { return tb->btnEdit; }, 2, 0, 1},
        {"RemindersEdit", [&] { return menuItem("RemindersEdit"); }, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same two rows. The first selected one holds the only URL.
        clearTable();
        const qint64 first = add(QStringLiteral("First"), QStringLiteral("https://example.org/"));
        add(QStringLiteral("Second"));
        w->UpdateList(-1);
        selectIds({first});
        env.launcher.opened.clear();
        // Reset to 0, so a -1 or the first reminder's ID can only come from the command just run.
        Globals::InputRecNo = 0;
        if (c.editorFor != 0)
            cancelEditor();
        c.action()->trigger();
        EXPECT_EQ(tdb.count(), c.storedAfter);
        EXPECT_EQ(env.launcher.opened.size(), c.opened);
        // Case value 1 stands for the first reminder's ID. 0 and -1 are compared as they are.
        EXPECT_EQ(Globals::InputRecNo, c.editorFor == 1 ? first : qint64(c.editorFor));
        // On failure, prints every shown message joined by '|'.
        EXPECT_TRUE(env.messages.shown.empty()) << env.messages.texts().join('|').toStdString();
    }

    // Refresh shows what the database holds, keeping the selected index.
    add(QStringLiteral("Third"));
    selectRows({1});
    tb->btnRefresh->trigger();
    EXPECT_EQ(w->ListCount(), 3);
    EXPECT_EQ(w->ListIndex(), 1);

    // The Help drop-down's "Website" hands the project's placeholder address to the launcher.
    env.launcher.opened.clear();
    // Index 2 is Website, the third entry checked earlier.
    tb->helpMenu()->actions().at(2)->trigger();
    ASSERT_EQ(env.launcher.opened.size(), 1);
    EXPECT_TRUE(QUrl(env.launcher.opened[0]).host().endsWith(QStringLiteral(".example.org")));
}

// Typed Ctrl keys go through the window's shortcuts to the Reminders items, and not while those are disabled.
TEST_F(CommandsTest, CtrlKeysReachTheirMenuItemsWhileTheyAreEnabled) {
    // The only reminder, with a URL: Ctrl+O opens it once, and Ctrl+D removes it at the end.
    add(QStringLiteral("One"), QStringLiteral("https://example.org/"));
    w->UpdateList(0);
    w->ShowModal();
    QElapsedTimer waited;
    waited.start();
    // Polls events in 50 ms slices for up to a second, until the window is active; keys go to the
    // active window.
    while (QApplication::activeWindow() != w && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(QApplication::activeWindow(), w);
    QStringList fired;
    for (QAction* item : bar()->remindersMenu()->actions())
        QObject::connect(item, &QAction::triggered, item, [&fired, item] { fired << item->objectName(); });

    struct Case {
        const char* name;
        Qt::Key key;
        const char* text;
        bool alertUp;
        const char* item; // nullptr: no item fires
    };
    // Ctrl+D comes last, so the reminder is still there for Edit and Open. While the alert window
    // is up, no item fires, so that row survives until the final case.
    const Case cases[] = {
        {"Ctrl+N", Qt::Key_N, "\x0e", false, "RemindersNew"},
        {"Ctrl+E", Qt::Key_E, "\x05", false, "RemindersEdit"},
        {"Ctrl+O", Qt::Key_O, "\x0f", false, "RemindersOpen"},
        {"Ctrl+N, alert window up", Qt::Key_N, "\x0e", true, nullptr},
        {"Ctrl+D, alert window up", Qt::Key_D, "\x04", true, nullptr},
        {"Ctrl+D", Qt::Key_D, "\x04", false, "RemindersDelete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is set and the toolbar status recomputed before the key, so the items are
        // enabled or disabled as the case needs.
        Globals::DisplayingReminder = c.alertUp;
        w->ToolbarStatus();
        fired.clear();
        // The editor that New and Edit open is cancelled, and the list window is active again for the next key.
        if (c.item && (c.key == Qt::Key_N || c.key == Qt::Key_E))
            cancelEditor();
        w->activateWindow();
        for (waited.start(); QApplication::activeWindow() != w && waited.elapsed() < 1000;)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const QString text = QString::fromLatin1(c.text);
        qt_handleKeyEvent(w->windowHandle(), QEvent::KeyPress, c.key, Qt::ControlModifier, text);
        qt_handleKeyEvent(w->windowHandle(), QEvent::KeyRelease, c.key, Qt::ControlModifier, text);
        // Lets the shortcut's triggered handlers run before the recorded names are compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(fired, c.item ? QStringList{QString::fromLatin1(c.item)} : QStringList{});
    }
    // The final Ctrl+D deleted the only row without asking, since ConfirmDelete is not set in this
    // test.
    EXPECT_EQ(tdb.count(), 0);
    // Only the Ctrl+O case launched. The Ctrl+N and Ctrl+D presses while the alert window was up
    // did nothing.
    EXPECT_EQ(env.launcher.opened.size(), 1);
}

TEST_F(CommandsTest, OnlyTheListHasAContextMenuAndItSelectsTheClickedRowFirst) {
    addMany(3);
    w->UpdateList(0);
    w->show();
    QCoreApplication::processEvents();
    QTreeView* list = w->Listbox1();
    // The centre of the row's rectangle in the list's viewport, where a right-click on that row
    // would land.
    auto pointAt = [&](int row) { return list->visualRect(w->listModel()->index(row, 0)).center(); };
    QMenu* menu = bar()->remindersMenu();

    // Emitting the signal stands in for a right-click on row 2. Row 2 must become the only
    // selection before the Reminders menu shows.
    emit list->customContextMenuRequested(pointAt(2));
    EXPECT_EQ(w->ListIndex(), 2);
    EXPECT_EQ(w->SelCount(), 1);
    EXPECT_TRUE(menu->isVisible());
    // Hidden so the next request starts with the menu closed.
    menu->hide();

    // A click on a row of the selection keeps the whole selection.
    selectRows({0, 2});
    emit list->customContextMenuRequested(pointAt(2));
    EXPECT_EQ(w->SelCount(), 2);
    menu->hide();

    // Elsewhere a contextual click offers nothing: no menu that could hide the toolbar, which alone holds
    // Preferences and Help.
    for (QWidget* target : {static_cast<QWidget*>(w->menuBar()), static_cast<QWidget*>(w->Toolbar11())}) {
        SCOPED_TRACE(target->objectName().toStdString());
        // Five pixels in from the right edge, halfway down. The position is mapped into the window
        // for the event and to the screen for its global position.
        const QPoint at(target->width() - 5, target->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, target->mapTo(w, at), target->mapToGlobal(at));
        // Sent to the window, as a click on its bar or toolbar reaches it.
        QApplication::sendEvent(w, &click);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, nullptr);
        // Any popup that did appear is closed, so it cannot sway later checks.
        if (popup)
            popup->close();
        EXPECT_TRUE(w->Toolbar11()->isVisible());
    }
}

TEST_F(CommandsTest, EditMenuCutsCopiesAndPastesInTheFocusedField) {
    // A separate form with one line edit: the Edit items act on whichever widget has focus, not on
    // the list window.
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* field = new QLineEdit(&form);
    layout->addWidget(field);
    form.show();
    form.activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    QElapsedTimer waited;
    waited.start();
    // Clipboard commands need the field to really hold focus, so events are processed until it
    // does, up to a second.
    while (QApplication::focusWidget() != field && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(QApplication::focusWidget(), field);

    field->setText(QStringLiteral("hello world"));
    // Selects the six characters "hello ". Cut leaves "world" and puts them on the clipboard.
    field->setSelection(0, 6);
    menuItem("EditCut")->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("world"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello "));

    // Moves the cursor to the end without selecting, so Paste appends: "world" plus "hello " gives
    // "worldhello ".
    field->end(false);
    menuItem("EditPaste")->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("worldhello "));

    field->setSelection(0, 5);
    // Copy takes "world" and leaves the text unchanged.
    menuItem("EditCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
    EXPECT_EQ(field->text(), QStringLiteral("worldhello "));
}

// --- Messages without a selection ------------------------------------------------------------------------------

TEST_F(CommandsTest, CommandsWithoutRowsOrSelectionExplainAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* emptyList;
        const char* noSelection;
    };
    // Open gives the same message for an empty list and for a missing selection; the other
    // commands name their own action.
    const Case cases[] = {
        {"Edit", [&] { w->EditEntry(false); }, "There are no reminders to edit.",
         "You need to select a reminder to edit."},
        {"Delete", [&] { w->DeleteEntry(); }, "There are no reminders to delete.",
         "You need to select a reminder to delete."},
        {"Duplicate", [&] { w->DuplicateEntry(); }, "There are no reminders to duplicate.",
         "You need to select a reminder to duplicate."},
        {"Open", [&] { w->OpenEntry(); }, "There are no selected reminders, open URL/file cannot be performed.",
         "There are no selected reminders, open URL/file cannot be performed."},
    };
    // Confirmation is on, yet no question may be asked: these messages must come before any
    // confirmation.
    SupPrefs::PutPref(QStringLiteral("ConfirmDelete"), QStringLiteral("True"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTable();
        w->UpdateList(-1);
        env.messages.shown.clear();
        c.run();
        EXPECT_EQ(env.messages.texts(), QStringList{QString::fromLatin1(c.emptyList)});

        // One row with a URL is listed but not selected. Each command must complain and leave the
        // row, the launcher and InputRecNo alone.
        add(QStringLiteral("One"), QStringLiteral("https://example.org/"));
        w->UpdateList(-1);
        env.messages.shown.clear();
        c.run();
        EXPECT_EQ(env.messages.texts(), QStringList{QString::fromLatin1(c.noSelection)});
        EXPECT_TRUE(env.messages.shown.back().alert);
        EXPECT_TRUE(env.messages.questions.isEmpty());
        EXPECT_EQ(tdb.count(), 1);
        EXPECT_TRUE(env.launcher.opened.isEmpty());
        EXPECT_EQ(Globals::InputRecNo, -1);
    }
}

// --- Delete ----------------------------------------------------------------------------------------------------

TEST_F(CommandsTest, DeleteAsksOnlyWhenConfirmDeleteIsTrue) {
    struct Case {
        const char* name;
        const char* confirmDelete; // nullptr: not in the preferences file
        int selected;              // rows selected, from the second on
        bool answer;
        const char* question; // nullptr: none asked
        int storedAfter;      // of three
    };
    // A single row is named in the question, several get a general one. Yes removes the selected
    // rows, No keeps all three. With the preference False or missing, nothing is asked and the
    // rows go at once.
    const Case cases[] = {
        {"one row, No", "True", 1, false, "Are you sure you want to delete the reminder \"Reminder 1\"?", 3},
        {"one row, Yes", "True", 1, true, "Are you sure you want to delete the reminder \"Reminder 1\"?", 2},
        {"several rows, No", "True", 2, false, "Are you sure you want to delete the selected reminders?", 3},
        {"several rows, Yes", "True", 2, true, "Are you sure you want to delete the selected reminders?", 1},
        {"preference off", "False", 1, false, nullptr, 2},
        {"preference missing", nullptr, 2, false, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the preferences file, so the missing case really has no ConfirmDelete.
        removePreferences();
        if (c.confirmDelete)
            SupPrefs::PutPref(QStringLiteral("ConfirmDelete"), QString::fromLatin1(c.confirmDelete));
        clearTable();
        const QList<qint64> ids = addMany(3);
        w->UpdateList(-1);
        // mid(1, n) selects from the second reminder on. For one row that is "Reminder 1", the
        // name the question quotes.
        selectIds(ids.mid(1, c.selected));
        env.messages.questions.clear();
        // One queued answer per case. It goes unused when no question is asked.
        env.messages.answers = {c.answer};
        w->DeleteEntry();
        EXPECT_EQ(env.messages.questions, c.question ? QStringList{QString::fromUtf8(c.question)} : QStringList{});
        EXPECT_EQ(tdb.count(), c.storedAfter);
        // The list must be refreshed to match what the table still holds.
        EXPECT_EQ(listedIds(), storedIds());
        if (c.storedAfter == 3) { // No: the selection stays as it was
            EXPECT_EQ(w->SelCount(), c.selected);
        }
        EXPECT_TRUE(env.messages.shown.empty());
    }
}

TEST_F(CommandsTest, DeleteSelectsTheRowAtTheSameIndexAfterwards) {
    struct Case {
        const char* name;
        QList<int> selected;
        int listIndexAfter;
    };
    // Four rows. The same index is kept when it still exists, otherwise the new last row is taken.
    // For example, deleting rows 2 and 3 leaves two rows, so index 1 is selected; deleting every
    // row leaves nothing selected.
    const Case cases[] = {
        {"last row", {3}, 2},         {"middle row", {1}, 1},          {"first row", {0}, 0},
        {"last two rows", {2, 3}, 1}, {"every row", {0, 1, 2, 3}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTable();
        addMany(4);
        w->UpdateList(-1);
        selectRows(c.selected);
        // The expected IDs are worked out before the delete, from the rows shown at the selected
        // indexes.
        QList<qint64> expected = listedIds();
        for (int row : c.selected)
            expected.removeOne(w->idOfRow(row));
        w->DeleteEntry();
        EXPECT_EQ(listedIds(), expected);
        EXPECT_EQ(storedIds(), expected);
        EXPECT_EQ(w->ListIndex(), c.listIndexAfter);
        EXPECT_EQ(w->SelCount(), c.listIndexAfter < 0 ? 0 : 1);
        EXPECT_EQ(w->Toolbar11()->btnDelete->isEnabled(), c.listIndexAfter >= 0);
        // The status label counts the rows left, for example "3 reminders" after deleting one of
        // four.
        EXPECT_EQ(w->stCount()->text(), QStringLiteral("%1 reminders").arg(expected.size()));
    }
}

TEST_F(CommandsTest, SeveralRowsGoOnPastAFailedDeleteAndReportOnceAfterTheRefresh) {
    const QList<qint64> ids = addMany(4);
    w->UpdateList(-1);
    // The middle one of the three selected rows is locked. Rows 0 and 2 must still be deleted,
    // leaving IDs 1 and 3.
    lockRow(ids[1]);
    selectIds({ids[0], ids[1], ids[2]});
    int listedWhenReported = -1;
    // Records how many rows are listed at the moment the message shows. Two proves the list was
    // refreshed before the report.
    env.messages.onShow = [&](const QString&) { listedWhenReported = w->ListCount(); };

    w->DeleteEntry();

    EXPECT_EQ(storedIds(), QList<qint64>({ids[1], ids[3]}));
    EXPECT_EQ(listedIds(), storedIds());
    EXPECT_EQ(env.messages.texts(), QStringList{kDeletionErrors});
    EXPECT_TRUE(env.messages.shown[0].alert);
    EXPECT_EQ(listedWhenReported, 2);
}

TEST_F(CommandsTest, FailedSingleDeleteReportsTheDatabaseErrorAndKeepsTheRow) {
    const QList<qint64> ids = addMany(3);
    w->UpdateList(-1);
    // The only selected row is locked, so the whole command fails.
    lockRow(ids[2]);
    selectIds({ids[2]});
    const int row = w->ListIndex();

    w->DeleteEntry();

    ASSERT_EQ(env.messages.shown.size(), 1u);
    EXPECT_TRUE(env.messages.shown[0].text.startsWith(QStringLiteral("Database error: ")))
        << env.messages.shown[0].text.toStdString();
    // The trigger's "locked" text is passed through in the database error.
    EXPECT_TRUE(env.messages.shown[0].text.contains(QStringLiteral("locked")));
    EXPECT_EQ(storedIds(), ids);
    EXPECT_EQ(listedIds(), ids);
    // The failed row stays in the list at its index and stays selected.
    EXPECT_EQ(w->ListIndex(), row);
    EXPECT_EQ(w->idOfRow(row), ids[2]);
}

// --- Duplicate -------------------------------------------------------------------------------------------------

TEST_F(CommandsTest, DuplicateCopiesEveryColumnWithANewIdAndSelectsTheDuplicatedIndex) {
    // Rows before and after the original show that the copy lands next to it, and that the
    // selected index stays where it was.
    add(QStringLiteral("Before"));
    ReminderRow r =
        makeRow(KindDaily, QStringLiteral("05-03-2011"), QStringLiteral("09:30AM"), QStringLiteral("It's \"snoozed\""));
    r.notes = QStringLiteral("Line one\nline 'two'");
    r.urlFile = QStringLiteral("https://example.org/?a=1&b='2'");
    r.days = {true, false, true, false, false, true, false};
    r.snoozing = true;
    r.snoozeTime = QStringLiteral("09:35AM");
    r.acknowledged = true;
    const qint64 original = tdb.insert(r);
    add(QStringLiteral("After"));
    w->UpdateList(-1);
    selectIds({original});
    const int index = w->ListIndex();

    w->DuplicateEntry();

    ASSERT_EQ(tdb.count(), 4);
    // The copy takes the highest ID, so it is last in the ascending list.
    const qint64 copyId = storedIds().back();
    EXPECT_GT(copyId, original);
    const ReminderRow copy = tdb.row(copyId);
    EXPECT_EQ(copy.what, r.what);
    EXPECT_EQ(copy.notes, r.notes);
    EXPECT_EQ(copy.urlFile, r.urlFile);
    EXPECT_EQ(copy.remind, r.remind);
    EXPECT_EQ(copy.remindDate, r.remindDate);
    EXPECT_EQ(copy.remindTime, r.remindTime);
    EXPECT_EQ(copy.days, r.days);
    EXPECT_EQ(copy.snoozing, r.snoozing);
    EXPECT_EQ(copy.snoozeTime, r.snoozeTime);
    EXPECT_EQ(copy.acknowledged, r.acknowledged);
    EXPECT_EQ(listedIds(), storedIds());
    // The copy has the original's moment and a higher ID, so it lists right after the original,
    // and the selected index stays put.
    EXPECT_EQ(w->ListIndex(), index);
    EXPECT_EQ(w->SelCount(), 1);
    EXPECT_TRUE(env.messages.shown.empty());
}

// A reminder removed behind the list's back is reported; nothing is written, edited or opened in its place.
TEST_F(CommandsTest, ACommandOnAVanishedReminderReportsItAndRefreshes) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Edit", [&] { w->EditEntry(false); }},
        {"Duplicate", [&] { w->DuplicateEntry(); }},
        {"Open", [&] { w->OpenEntry(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTable();
        const QList<qint64> ids = {add(QStringLiteral("Stays"), QStringLiteral("https://example.org/stays")),
                                   add(QStringLiteral("Goes"), QStringLiteral("https://example.org/goes"))};
        w->UpdateList(-1);
        selectIds({ids[1]});
        // Deleted straight from the table, so the list still shows the row and it stays selected.
        ASSERT_TRUE(tdb.db().execute(QStringLiteral("DELETE FROM Oi WHERE ID = %1").arg(ids[1])));
        env.messages.shown.clear();
        int listedWhenReported = -1;
        env.messages.onShow = [&](const QString&) { listedWhenReported = w->ListCount(); };

        c.run();

        EXPECT_EQ(env.messages.texts(), QStringList{kVanished});
        // A count of 1 shows that the list was refreshed before the message appeared.
        EXPECT_EQ(listedWhenReported, 1);
        EXPECT_EQ(storedIds(), QList<qint64>{ids[0]});
        EXPECT_EQ(listedIds(), storedIds());
        EXPECT_TRUE(env.launcher.opened.isEmpty());
        // No editor was opened for the vanished row.
        EXPECT_EQ(Globals::EditingRec, -1);
        // The callback captures a variable local to this iteration by reference, so it is cleared
        // before that variable goes out of scope.
        env.messages.onShow = nullptr;
    }
}

// --- Open URL/file ---------------------------------------------------------------------------------------------

TEST_F(CommandsTest, OpenHandsEachSelectedUrlOrFileToTheLauncher) {
    // A real file, so "existing file" opens an existing path. The "missing file" case shows that a
    // path is passed to the launcher even when nothing exists there.
    const QString file = QDir(env.home()).filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(testing_support::writeFile(file));
    const QString web = QStringLiteral("https://example.org/page?x=1");
    struct Case {
        const char* name;
        QStringList urls;    // one reminder each
        QList<int> selected; // indexes into urls
        QStringList opened;
        QStringList messages;
    };
    // A selection holding only a reminder without a URL gets a message. When another selected
    // reminder has one, the empty one is skipped silently.
    const Case cases[] = {
        {"no selection", {web}, {}, {}, {"There are no selected reminders, open URL/file cannot be performed."}},
        {"one without URL",
         {QString(), web},
         {0},
         {},
         {"That reminder does not have any URL or file associated with it."}},
        {"two, one without URL", {QString(), web}, {0, 1}, {web}, {}},
        {"existing file", {file}, {0}, {file}, {}},
        {"web address", {web}, {0}, {web}, {}},
        {"file and web address", {file, web}, {0, 1}, {file, web}, {}},
        {"missing file", {QStringLiteral("/no/such/file.txt")}, {0}, {QStringLiteral("/no/such/file.txt")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTable();
        QList<qint64> ids;
        for (const QString& url : c.urls)
            ids << add(QStringLiteral("Open me"), url);
        w->UpdateList(-1);
        QList<qint64> selected;
        for (int i : c.selected)
            selected << ids[i];
        selectIds(selected);
        env.launcher.opened.clear();
        env.messages.shown.clear();

        w->OpenEntry();

        // Both lists are sorted, so only which entries were opened is checked, not their order.
        QStringList opened = env.launcher.opened;
        opened.sort();
        QStringList expected = c.opened;
        expected.sort();
        EXPECT_EQ(opened, expected);
        EXPECT_EQ(env.messages.texts(), c.messages);
        // Open leaves the selection as it was.
        EXPECT_EQ(w->SelCount(), c.selected.size());
    }
}

// --- Remove past once-only reminders -----------------------------------------------------------------------------

class RemovePastTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // Now is 9:00:30 on 5 March 2011, so 9:00 is the current minute: it is kept, while 8:59 is
        // past.
        env.clock.set(Date::fromFields(2011, 3, 5, 9, 0, 30));
    }
    // Adds a reminder with no description. The kind decides whether Remove past may touch it.
    qint64 add(int kind, const char* date, const char* time) {
        return tdb.insert(makeRow(kind, QString::fromLatin1(date), QString::fromLatin1(time)));
    }
};

TEST_F(RemovePastTest, RemovesOnceOnlyRemindersBeforeTheCurrentMinute) {
    // Inserted in ascending ID order, so the list compares directly with the ID-ordered stored and
    // listed IDs.
    const QList<qint64> kept = {
        add(KindOnce, "05-03-2011", "09:00AM"),  // the current minute
        add(KindOnce, "06-03-2011", "10:00AM"),  // tomorrow
        add(KindDaily, "01-01-2000", "08:00AM"), // repeating
        add(KindNone, "01-01-2000", "08:00AM"),  // no date
    };
    // Date and time are compared as fixed-length text. A value with the wrong length, such as
    // "5-3-2011" or "9:00AM", is removed as past.
    const QList<qint64> removed = {
        add(KindOnce, "05-03-2011", "08:59AM"), // a minute ago
        add(KindOnce, "05-03-2011", "12:30AM"), // half past midnight
        add(KindOnce, "04-03-2011", "11:59PM"), // yesterday
        add(KindOnce, "5-3-2011", "08:00AM"),   // wrong-length date
        add(KindOnce, "05-03-2011", "9:00AM"),  // wrong-length time
    };
    // Row 2 is selected before the removal. Afterwards the first row is expected to be the
    // selected one.
    w->UpdateList(2);

    w->RemovePastReminders();

    EXPECT_EQ(storedIds(), kept);
    EXPECT_EQ(listedIds(), kept);
    EXPECT_EQ(w->ListIndex(), 0);
    EXPECT_TRUE(env.messages.questions.isEmpty());
    EXPECT_TRUE(env.messages.shown.empty());
}

TEST_F(RemovePastTest, ConfirmDeleteAsksFirstAndNoKeepsEverything) {
    SupPrefs::PutPref(QStringLiteral("ConfirmDelete"), QStringLiteral("True"));
    add(KindOnce, "05-03-2011", "09:00AM");
    const qint64 past = add(KindOnce, "05-03-2011", "08:59AM");
    w->UpdateList(-1);

    env.messages.answers = {false};
    w->RemovePastReminders();
    // No keeps both reminders. The second call asks again, and Yes removes only the 8:59 one.
    EXPECT_EQ(env.messages.questions, QStringList{"Delete once-only reminders which have past?"});
    EXPECT_EQ(tdb.count(), 2);

    env.messages.answers = {true};
    w->RemovePastReminders();
    EXPECT_EQ(env.messages.questions.size(), 2);
    EXPECT_EQ(tdb.count(), 1);
    // Reading a row that no longer exists gives ID 0.
    EXPECT_EQ(tdb.row(past).id, 0);
}

TEST_F(RemovePastTest, NothingToRemoveLeavesTheListAndSelectionAlone) {
    const QList<qint64> ids = {add(KindOnce, "05-03-2011", "09:00AM"), add(KindOnce, "06-03-2011", "10:00AM"),
                               add(KindWeekly, "01-01-2000", "08:00AM")};
    w->UpdateList(-1);
    selectIds({ids[1]});
    const int row = w->ListIndex();
    // The selected row must not be the first, so a reset of the selection to row 0 would show.
    ASSERT_NE(row, 0);
    add(KindOnce, "07-03-2011", "10:00AM"); // stored after the refresh: a refresh would list it

    w->RemovePastReminders();

    // Three rows, not four: the list was not refreshed when there was nothing to remove.
    EXPECT_EQ(w->ListCount(), 3);
    EXPECT_EQ(w->ListIndex(), row);
    EXPECT_EQ(w->SelCount(), 1);
    EXPECT_EQ(tdb.count(), 4);
}

// --- New and Edit ----------------------------------------------------------------------------------------------

TEST(EditorFieldsTest, NewTakesTheCurrentMomentInTwelveHourForm) {
    struct Case {
        int hour, minute;
        const char* hourText;
        int ampm;
        const char* minuteText;
    };
    // 0:40 becomes 12 AM, 12:05 becomes 12 PM and 13:00 becomes 1 PM. Minutes have no leading
    // zero, so 9:05 gives "9" and "5". Seconds are dropped.
    const Case cases[] = {
        {0, 40, "12", 0, "40"}, {1, 0, "1", 0, "0"},  {9, 5, "9", 0, "5"},     {11, 59, "11", 0, "59"},
        {12, 5, "12", 1, "5"},  {13, 0, "1", 1, "0"}, {23, 59, "11", 1, "59"},
    };
    for (const Case& c : cases) {
        // Traces the time as one number; for example, 13:00 traces as 1300.
        SCOPED_TRACE(c.hour * 100 + c.minute);
        const EditorFields f = EditorFields::forNew(Date::fromFields(2011, 3, 5, c.hour, c.minute, 42));
        EXPECT_EQ(f.hour, QString::fromLatin1(c.hourText));
        EXPECT_EQ(f.ampmIndex, c.ampm);
        EXPECT_EQ(f.minute, QString::fromLatin1(c.minuteText));
        EXPECT_EQ(f.day, QStringLiteral("5"));
        // The month index is zero-based: March is 2.
        EXPECT_EQ(f.monthIndex, 2);
        EXPECT_EQ(f.year, QStringLiteral("2011"));
        EXPECT_TRUE(f.what.isEmpty() && f.notes.isEmpty() && f.urlFile.isEmpty());
        EXPECT_EQ(f.remindIndex, 0);
        EXPECT_EQ(f.days, (std::array<bool, 7>{}));
    }
}

TEST(EditorFieldsTest, EditTakesTheStoredReminder) {
    struct Case {
        const char* date;
        const char* time;
        const char* day;
        int monthIndex;
        const char* year;
        const char* hour;
        int ampm;
        const char* minute;
    };
    // A date or time of the wrong length resets both date and time to 1 January 1900 at 12:00 AM.
    // "12:00AM" gives hour "12" with index 0, and "12:30PM" gives "12" with index 1.
    const Case cases[] = {
        {"05-03-2011", "09:05PM", "5", 2, "2011", "9", 1, "5"},
        {"31-12-2040", "12:00AM", "31", 11, "2040", "12", 0, "0"},
        {"01-01-2012", "12:30PM", "1", 0, "2012", "12", 1, "30"},
        {"5-3-2011", "09:05PM", "1", 0, "1900", "12", 0, "0"}, // wrong length: the zero date
        {"05-03-2011", "9:05PM", "1", 0, "1900", "12", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        ReminderRow r =
            makeRow(KindWeekly, QString::fromLatin1(c.date), QString::fromLatin1(c.time), QStringLiteral("What"));
        r.notes = QStringLiteral("Notes");
        r.urlFile = QStringLiteral("https://example.org/");
        r.days = {false, true, false, false, true, false, true};
        const EditorFields f = EditorFields::fromRow(r);
        EXPECT_EQ(f.day, QString::fromLatin1(c.day));
        EXPECT_EQ(f.monthIndex, c.monthIndex);
        EXPECT_EQ(f.year, QString::fromLatin1(c.year));
        EXPECT_EQ(f.hour, QString::fromLatin1(c.hour));
        EXPECT_EQ(f.ampmIndex, c.ampm);
        EXPECT_EQ(f.minute, QString::fromLatin1(c.minute));
        EXPECT_EQ(f.what, r.what);
        EXPECT_EQ(f.notes, r.notes);
        EXPECT_EQ(f.urlFile, r.urlFile);
        // The remind list's index equals the kind's value.
        EXPECT_EQ(f.remindIndex, int(KindWeekly));
        EXPECT_EQ(f.days, r.days);
    }
}

TEST_F(CommandsTest, NewAndEditSetTheSharedEditorState) {
    const QList<qint64> ids = addMany(2);
    w->UpdateList(-1);
    selectIds({ids[1]});

    qint64 editingWhileOpen = 0;
    // Records EditingRec while the editor is open, then cancels it.
    auto cancelRecording = [&] {
        testing_support::whenShown<EditWindow>([&](EditWindow& e) {
            editingWhileOpen = Globals::EditingRec;
            e.btnCancel()->click();
        });
    };
    cancelRecording();
    w->EditEntry(false);
    // While the edit is open, EditingRec holds the edited reminder's ID.
    EXPECT_EQ(editingWhileOpen, ids[1]); // the due check skips it while it is open
    EXPECT_EQ(Globals::InputRecNo, ids[1]);
    EXPECT_EQ(Globals::EditingRec, -1); // the editor has closed again
    EXPECT_TRUE(env.messages.shown.empty());

    cancelRecording();
    w->EditEntry(true);
    // A new reminder has no stored ID, so both values are -1. Cancelling stores nothing, and the
    // table keeps its two rows.
    EXPECT_EQ(editingWhileOpen, -1);
    EXPECT_EQ(Globals::InputRecNo, -1);
    EXPECT_EQ(Globals::EditingRec, -1);
    EXPECT_EQ(tdb.count(), 2);
    EXPECT_TRUE(env.messages.shown.empty());
}

} // namespace
