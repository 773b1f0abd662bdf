// The main window: the reminder list, its filter and count, and the commands on reminders.
#pragma once

#include "listwindow/EnableRules.h"

#include <QMainWindow>
#include <QMargins>

namespace platform {
class Database;
}

class QComboBox;
class QLabel;
class QMenu;
class QTreeView;
class ReminderListModel;
class Toolbar1;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The open main window, or a new hidden one when none is open.
    static MainWindow* instance();
    // The open main window, or none (never creates one).
    static MainWindow* existing();
    // Closes and deletes the open instance (at shutdown and in tests).
    static void destroyInstance();

    // Controls.
    QTreeView* Listbox1() const { return m_listbox1; }
    ReminderListModel* listModel() const { return m_model; }
    QLabel* stCount() const { return m_stCount; }
    QLabel* stFilter() const { return m_stFilter; }
    QComboBox* pmRemindFilter() const { return m_pmRemindFilter; }
    Toolbar1* Toolbar11() const { return m_toolbar; }

    // The list as the commands read it.
    int ListIndex() const;
    int SelCount() const;
    int ListCount() const;
    bool isSelected(int row) const;
    qint64 idOfRow(int row) const;
    QString whatOfRow(int row) const;

    bool UpdateListFirstTime = true;
    bool FirstTimeOpen = true;

    // The main window's "modal show": shown, raised and activated, never blocking. While a modal window waits
    // for an answer, that window is brought forward and made active instead.
    void ShowModal();
    // Brings the application to the front (as ShowModal decides which window), and loads the window the first time.
    void LoadEverything();
    // Start-up with the window hidden in the tray: until LoadEverything first opens it, a refresh
    // keeps no rows. Nobody sees them, and that first opening refreshes the list anyway; 100,000
    // reminders would take some 25 MB of an application that mostly sits in the tray.
    void keepNoRowsUntilOpened() { m_rowsWanted = false; }
    void DoTitle();
    void UpdateCount();
    // alertOnStartAllowed false: a refresh asked for by the alert window's OK or Snooze, which
    // must not hand reminders back to the window that is closing; the alert on start is spent.
    void UpdateList(int rowToSelect, bool alertOnStartAllowed = true);

    void SetWindowPos();
    void SaveWindowPos();
    void CloseApp();

    // Enable rules (EnableRules::forState over the list's state): ToolbarStatus sets the toolbar and then the
    // menu, HandleMenuStatus the menu alone; both set the filter.
    void ToolbarStatus();
    void HandleMenuStatus();

    // Commands.
    void EditEntry(bool isNew);
    void DeleteEntry();
    void DuplicateEntry();
    void OpenEntry();
    void RemovePastReminders();

    // The alert bridge. AddToReminderWindow tells whether it added the reminder.
    bool AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing);
    void SetAck(qint64 id, bool value);
    void SetSnooze(qint64 id, bool value);

    // None: Qt's own menu of a contextual click on the menu bar or the toolbar would let the user hide the toolbar,
    // which alone holds Preferences and Help, with no visible way to bring it back.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_rowsWanted = true;
    // The frame margins SetWindowPos knew when it placed the window, and whether the frame the window
    // manager puts around the shown window is still to be kept on the available area.
    QMargins m_placedWithMargins;
    bool m_placementAwaitsFrame = false;
    MainWindow();
    ~MainWindow() override;

    void buildControls();
    void Listbox1_Change();
    void Listbox1_DoubleClick();
    void Listbox1_ContextMenu(const QPoint& pos);
    void pmRemindFilter_Change();
    // Each toolbar button and Help item runs its command.
    void connectToolbar();
    void hideWindow();
    // The main screen's available area, and the frame around this window as far as it is known.
    static QRect availableArea();
    QMargins knownFrameMargins() const;
    void keepFrameOnAreaOnceKnown();
    // Ctrl+W, Ctrl+M (Shift or not) hide the window, whichever control has the focus.
    void installHideShortcuts();
    EnableRules::Commands enabledCommands() const;
    // The application's database while it is connected, else none.
    static platform::Database* database();
    void selectRow(int row);
    // After the editor saved: the list refreshed with the saved reminder selected.
    void showSavedReminder(qint64 id);

    QTreeView* m_listbox1 = nullptr;
    ReminderListModel* m_model = nullptr;
    QLabel* m_stCount = nullptr;
    QLabel* m_stFilter = nullptr;
    QComboBox* m_pmRemindFilter = nullptr;
    Toolbar1* m_toolbar = nullptr;
};
