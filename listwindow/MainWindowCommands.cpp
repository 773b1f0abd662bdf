// The main window's commands on reminders, its toolbar connections and its enable rules.
#include "listwindow/MainWindow.h"

#include "common/AppServices.h"
#include "common/GlobalsHelp.h"
#include "common/GlobalsMessages.h"
#include "common/GlobalsState.h"
#include "common/MakerLinks.h"
#include "common/PrefKeys.h"
#include "common/SupMisc.h"
#include "common/SupPrefs.h"
#include "editor/EditWindow.h"
#include "editor/EditorFields.h"
#include "listwindow/EnableRules.h"
#include "listwindow/MenuBar1.h"
#include "listwindow/ReminderCommands.h"
#include "listwindow/ReminderListModel.h"
#include "listwindow/SelectionGuard.h"
#include "listwindow/Toolbar1.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/Services.h"
#include "prefs/AboutWindow.h"
#include "prefs/PrefsWindow.h"

#include <QAction>
#include <QComboBox>
#include <QList>
#include <QPointer>
#include <algorithm>

namespace {
// A reminder listed in the window was removed from the database by something else since the last refresh.
const char* const kVanished = "That reminder no longer exists; the list has been refreshed.";

void notify(const char* message) {
    Globals::NotifyUser(QString::fromUtf8(message), true);
}

// Edit, Delete and Duplicate need a selected reminder; otherwise the user learns why nothing happens.
bool mayActOnSelection(const MainWindow& window, const QString& verb) {
    const QString refusal = SelectionGuard::refusal(window.ListCount(), window.ListIndex(), verb);
    if (refusal.isEmpty())
        return true;
    Globals::NotifyUser(refusal, true);
    return false;
}

// The IDs of the selected rows, in list order.
QList<qint64> selectedIds(const MainWindow& window) {
    QList<qint64> ids;
    for (int row = 0; row < window.ListCount(); ++row)
        if (window.isSelected(row))
            ids << window.idOfRow(row);
    return ids;
}

// The list shows what the database holds again, and the user learns why the reminder is gone.
void reportVanished(MainWindow& window) {
    window.UpdateList(window.ListIndex());
    notify(kVanished);
}
} // namespace

EnableRules::Commands MainWindow::enabledCommands() const {
    return EnableRules::forState({ListCount(), ListIndex(), SelCount(), Globals::DisplayingReminder});
}

void MainWindow::ToolbarStatus() {
    const EnableRules::Commands enabled = enabledCommands();
    m_toolbar->btnNew->setEnabled(enabled.newReminder);
    m_toolbar->btnEdit->setEnabled(enabled.edit);
    m_toolbar->btnDelete->setEnabled(enabled.deleteReminders);
    m_toolbar->btnDuplicate->setEnabled(enabled.duplicate);
    m_toolbar->btnOpen->setEnabled(enabled.open);
    m_toolbar->btnRefresh->setEnabled(enabled.refresh);
    m_pmRemindFilter->setEnabled(enabled.filter);
    // The menu items follow the same moments, so their shortcuts act on the current selection too.
    HandleMenuStatus();
}

void MainWindow::HandleMenuStatus() {
    auto* bar = qobject_cast<MenuBar1*>(menuBar());
    if (!bar)
        return;
    const EnableRules::Commands enabled = enabledCommands();
    bar->item(QStringLiteral("RemindersNew"))->setEnabled(enabled.newReminder);
    bar->item(QStringLiteral("RemindersEdit"))->setEnabled(enabled.edit);
    bar->item(QStringLiteral("RemindersDelete"))->setEnabled(enabled.deleteReminders);
    bar->item(QStringLiteral("RemindersDuplicate"))->setEnabled(enabled.duplicate);
    bar->item(QStringLiteral("RemindersOpen"))->setEnabled(enabled.open);
    bar->item(QStringLiteral("RemindersRemovepastreminders"))->setEnabled(enabled.removePast);
    m_pmRemindFilter->setEnabled(enabled.filter);
}

void MainWindow::connectToolbar() {
    connect(m_toolbar->btnNew, &QAction::triggered, this, [this] { EditEntry(true); });
    connect(m_toolbar->btnEdit, &QAction::triggered, this, [this] { EditEntry(false); });
    connect(m_toolbar->btnDelete, &QAction::triggered, this, &MainWindow::DeleteEntry);
    connect(m_toolbar->btnDuplicate, &QAction::triggered, this, &MainWindow::DuplicateEntry);
    connect(m_toolbar->btnOpen, &QAction::triggered, this, &MainWindow::OpenEntry);
    connect(m_toolbar->btnRefresh, &QAction::triggered, this, [this] { UpdateList(ListIndex()); });
    connect(m_toolbar->btnPrefs, &QAction::triggered, this, [this] { PrefsWindow::ShowFor(this); });
    // btnHelp only drops its menu down.
    connect(m_toolbar->helpItem, &QAction::triggered, this, [] { Globals::DoHelp(); });
    connect(m_toolbar->aboutItem, &QAction::triggered, this, [this] { AboutWindow::showFor(this); });
    connect(m_toolbar->websiteItem, &QAction::triggered, this,
            [] { platform::services().launcher->open(QString::fromLatin1(MakerLinks::kWebsite)); });
}

// The commands.

void MainWindow::EditEntry(bool isNew) {
    const platform::Date now = platform::services().clock->now();
    EditorFields fields;
    if (isNew) {
        Globals::InputRecNo = -1;
        fields = EditorFields::forNew(now);
    } else {
        if (!mayActOnSelection(*this, QStringLiteral("edit")))
            return;
        platform::Database* db = database();
        if (!db)
            return;
        Globals::InputRecNo = idOfRow(ListIndex());
        const auto read = ReminderCommands::readReminder(*db, Globals::InputRecNo);
        if (read.outcome == ReminderCommands::Outcome::Failed) {
            AppServices::current()->DisplayDatabaseError(true);
            return;
        }
        if (read.outcome == ReminderCommands::Outcome::Missing) {
            reportVanished(*this);
            return;
        }
        Globals::EditingRec = Globals::InputRecNo;
        fields = EditorFields::fromRow(read.row);
    }
    // Held through QPointers: a window deleted while the editor is up takes the editor with it.
    QPointer<MainWindow> self(this);
    QPointer<EditWindow> editor = new EditWindow(EditWindow::Collaborators::fromServices(), this);
    editor->load(Globals::InputRecNo, fields);
    connect(editor, &EditWindow::saved, this, &MainWindow::showSavedReminder);
    editor->ShowModal();
    delete editor.data();
    Globals::EditingRec = -1;
    if (!self) // the window went while the editor was up (the application is quitting)
        return;
    ToolbarStatus();
    UpdateCount();
}

void MainWindow::showSavedReminder(qint64 id) {
    // The saved reminder is selected wherever the refreshed order puts it; when the filter hides it, the row at the
    // index selected before stays selected.
    const int before = ListIndex();
    UpdateList(-1);
    const int row = m_model->rowOfId(id);
    if (row >= 0)
        selectRow(row);
    else if (before != -1 && ListCount() > 0)
        selectRow(before >= ListCount() ? 0 : before);
    ToolbarStatus();
}

void MainWindow::DeleteEntry() {
    if (!mayActOnSelection(*this, QStringLiteral("delete")))
        return;
    const int current = ListIndex();
    // The reminders asked about are the ones deleted, whatever happens to the list while the question is up.
    const QList<qint64> ids = selectedIds(*this);
    const qint64 currentId = idOfRow(current);
    if (SupPrefs::isTrue(PrefKeys::ConfirmDelete)) {
        const QString which = ids.size() <= 1 ? QStringLiteral("the reminder ") + SupMisc::QStr(whatOfRow(current))
                                              : QStringLiteral("the selected reminders");
        if (!Globals::AskUser(QStringLiteral("Are you sure you want to delete ") + which + QStringLiteral("?")))
            return;
    }
    platform::Database* db = database();
    if (!db)
        return;

    bool errors = false;
    if (ids.size() <= 1) {
        if (!ReminderCommands::deleteReminder(*db, currentId))
            AppServices::current()->DisplayDatabaseError(true);
    } else {
        // Goes on past a failed delete; the failures are reported together once the list shows the outcome.
        for (auto it = ids.crbegin(); it != ids.crend(); ++it)
            if (!ReminderCommands::deleteReminder(*db, *it))
                errors = true;
    }

    // The list is refilled from the database, and the row at the same index is selected again (the new last
    // row when the list got shorter than that, none when it is empty).
    UpdateList(-1);
    const int rowToSelect = std::min(current, ListCount() - 1);
    if (rowToSelect >= 0)
        selectRow(rowToSelect);
    ToolbarStatus();
    UpdateCount();
    if (errors)
        notify("There was an error/were errors during deletion.");
}

void MainWindow::DuplicateEntry() {
    if (!mayActOnSelection(*this, QStringLiteral("duplicate")))
        return;
    platform::Database* db = database();
    if (!db)
        return;
    const auto copy = ReminderCommands::duplicateReminder(*db, idOfRow(ListIndex()));
    if (copy.outcome == ReminderCommands::Outcome::Failed) {
        AppServices::current()->DisplayDatabaseError(true);
        return;
    }
    if (copy.outcome == ReminderCommands::Outcome::Missing) {
        reportVanished(*this);
        return;
    }
    UpdateList(ListIndex());
    ToolbarStatus();
    UpdateCount();
}

void MainWindow::OpenEntry() {
    const QList<qint64> ids = selectedIds(*this);
    if (ids.isEmpty()) {
        notify("There are no selected reminders, open URL/file cannot be performed.");
        return;
    }
    platform::Database* db = database();
    if (!db)
        return;
    bool vanished = false;
    for (qint64 id : ids) {
        const auto read = ReminderCommands::readReminder(*db, id);
        if (read.outcome == ReminderCommands::Outcome::Missing)
            vanished = true;
        if (read.outcome != ReminderCommands::Outcome::Done)
            continue;
        const QString target = read.row.urlFile;
        if (!target.isEmpty())
            platform::services().launcher->open(target); // an existing file opens as a file, anything else as a URL
        else if (ids.size() == 1)
            notify("That reminder does not have any URL or file associated with it.");
    }
    if (vanished)
        reportVanished(*this);
}

void MainWindow::RemovePastReminders() {
    if (SupPrefs::isTrue(PrefKeys::ConfirmDelete) &&
        !Globals::AskUser(QStringLiteral("Delete once-only reminders which have past?")))
        return;
    platform::Database* db = database();
    if (!db)
        return;
    platform::Date currentMinute = platform::services().clock->now();
    currentMinute.setSecond(0);
    if (ReminderCommands::removePastOnceOnly(*db, currentMinute) > 0)
        UpdateList(0);
}
