// The floating alert window: the due reminders, the notes of the selected one, OK, Snooze and Mute.
#pragma once

#include "common/DesignScale.h"

#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>

namespace platform {
class Database;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

class ReminderWindow : public QWidget {
    Q_OBJECT
public:
    // The window's size in the design, grown with its text (see DesignScale).
    static constexpr int kWidth = 417;
    static constexpr int kLargeHeight = 323;
    static constexpr int kSmallHeight = 210;

    // Columns of Listbox1.
    enum Column { ColWhat = 0, ColDue = 1, ColSnooze = 2, ColRecNo = 3 };

    // The open alert window; when none is open a new one is created, opened and shown at once
    // (never modally: the caller goes on).
    static ReminderWindow* instance();
    // The open alert window, or none (never creates one).
    static ReminderWindow* existing();
    // Deletes the open window without its close path (at the end of the program and in tests).
    static void destroyInstance();

    // Controls.
    QPushButton* btnOK() const { return m_btnOK; }
    QLabel* Canvas1() const { return m_canvas1; }
    QPushButton* btnSnooze() const { return m_btnSnooze; }
    QCheckBox* cbDelete() const { return m_cbDelete; }
    QLineEdit* edMins() const { return m_edMins; }
    QLabel* StaticText1() const { return m_staticText1; }
    QTreeWidget* Listbox1() const { return m_listbox1; }
    QToolButton* DisclosureTriangle1() const { return m_triangle; }
    QPlainTextEdit* edNotes() const { return m_edNotes; }
    QLabel* StaticText2() const { return m_staticText2; }
    QPushButton* btnMute() const { return m_btnMute; }

    // The listed reminders.
    int rowCount() const;
    // The reminder ID of a row (column RecNo), 0 outside the list.
    qint64 idOfRow(int row) const;
    bool isListed(qint64 id) const { return m_listedIds.contains(id); }
    QList<qint64> listedIds() const;
    void insertRowAtTop(const QString& what, const QString& due, const QString& snoozing, qint64 id);

    // Shows the notes of the row, makes it the top visible and only selected row, and focuses the
    // list. A row outside the list only empties the notes area.
    void ShowNotes(int row);
    void SmallWindow();
    void LargeWindow();
    // Silences the alert: the speech under way and the alert sound.
    void StopAllSoundAlerts();

    // The window's own close: the list emptied, the main window's commands enabled again.
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReminderWindow();
    ~ReminderWindow() override;

    void CreateControls();
    void placeBottomControls();
    void clearList();
    void keepRowSelected();
    void syncTriangle();
    void refreshMainList();
    // Writes the listed reminders; on success empties the list and refreshes the main list, on
    // failure reports the database error and keeps them listed. True on success.
    bool writeListed(const std::function<bool(platform::Database&, const QList<qint64>&)>& write);

    void Event_Open();
    void Event_Close();
    void btnOK_Action();
    void btnSnooze_Action();
    void btnMute_Action();
    void Listbox1_CellClick(int row);
    void Listbox1_KeyDown(QKeyEvent* event);
    void DisclosureTriangle1_Action();
    void StaticText2_MouseDown();

    QPushButton* m_btnOK = nullptr;
    QLabel* m_canvas1 = nullptr;
    QPushButton* m_btnSnooze = nullptr;
    QCheckBox* m_cbDelete = nullptr;
    QLineEdit* m_edMins = nullptr;
    QLabel* m_staticText1 = nullptr;
    QTreeWidget* m_listbox1 = nullptr;
    QToolButton* m_triangle = nullptr;
    QPlainTextEdit* m_edNotes = nullptr;
    QLabel* m_staticText2 = nullptr;
    QPushButton* m_btnMute = nullptr;

    // The IDs of the listed rows, so that the bridge's duplicate test need not read every row.
    QSet<qint64> m_listedIds;
    // Set only by closeWindow: any other close (the window manager's) is ignored.
    bool m_closing = false;
    const DesignScale m_design{font()};
};
