// The main window's commands on reminders, its toolbar dispatch and its enable rules.
#include "listwindow/MainWindow.h"

#include "common/GlobalsHelp.h"
#include "common/GlobalsState.h"
#include "listwindow/MenuBar1.h"
#include "listwindow/Toolbar1.h"
#include "platform/Launcher.h"
#include "platform/Services.h"

#include <QAction>
#include <QComboBox>

namespace {
// The maker's web site: a setting of the build.
const char* const kWebsite = "https://quillbrooke.example.org/omvira";
} // namespace

void MainWindow::ToolbarStatus() {
    const bool d = Globals::DisplayingReminder;
    const int listIndex = ListIndex();
    m_toolbar->btnNew->setEnabled(!d);
    m_toolbar->btnEdit->setEnabled(listIndex >= 0 && !d);
    m_toolbar->btnDelete->setEnabled(SelCount() >= 1 && !d);
    m_toolbar->btnDuplicate->setEnabled(listIndex >= 0 && !d);
    m_toolbar->btnOpen->setEnabled(listIndex >= 0 && !d);
    m_toolbar->btnRefresh->setEnabled(ListCount() >= 1 && !d);
    m_pmRemindFilter->setEnabled(!d);
}

void MainWindow::HandleMenuStatus() {
    auto* bar = qobject_cast<MenuBar1*>(menuBar());
    if (!bar)
        return;
    const bool d = Globals::DisplayingReminder;
    const int listIndex = ListIndex();
    bar->item(QStringLiteral("RemindersNew"))->setEnabled(!d);
    bar->item(QStringLiteral("RemindersEdit"))->setEnabled(listIndex >= 0 && !d);
    bar->item(QStringLiteral("RemindersDelete"))->setEnabled(SelCount() >= 1 && !d);
    bar->item(QStringLiteral("RemindersDuplicate"))->setEnabled(listIndex >= 0 && !d);
    bar->item(QStringLiteral("RemindersOpen"))->setEnabled(listIndex >= 0 && !d);
    bar->item(QStringLiteral("RemindersRemovepastreminders"))->setEnabled(!d);
    m_pmRemindFilter->setEnabled(!d);
}

void MainWindow::Toolbar11_Action(const QString& name) {
    if (name == QLatin1String("btnNew"))
        EditEntry(true);
    else if (name == QLatin1String("btnEdit"))
        EditEntry(false);
    else if (name == QLatin1String("btnDelete"))
        DeleteEntry();
    else if (name == QLatin1String("btnDuplicate"))
        DuplicateEntry();
    else if (name == QLatin1String("btnOpen"))
        OpenEntry();
    else if (name == QLatin1String("btnRefresh"))
        UpdateList(ListIndex());
    // btnPrefs opens the preferences window once it exists; btnHelp only drops its menu down.
}

void MainWindow::Toolbar11_DropDownMenuAction(const QString& name, const QString& itemText) {
    if (name != QLatin1String("btnHelp"))
        return;
    if (itemText == QLatin1String("Help"))
        Globals::DoHelp();
    else if (itemText == QLatin1String("Website"))
        platform::services().launcher->open(QString::fromLatin1(kWebsite));
    // "About" opens the about box once it exists.
}

void MainWindow::EditEntry(bool) {}
void MainWindow::DeleteEntry() {}
void MainWindow::DuplicateEntry() {}
void MainWindow::OpenEntry() {}
void MainWindow::RemovePastReminders() {}
