// Start-up and shutdown of the application.
#include "app/App.h"

#include "alerts/ListWindowLink.h"
#include "alerts/MyTimer.h"
#include "alerts/ReminderWindow.h"
#include "app/LogInWindow.h"
#include "common/DatabaseErrors.h"
#include "common/DatabaseLocation.h"
#include "common/GlobalsMessages.h"
#include "common/GlobalsState.h"
#include "common/Pictures.h"
#include "common/PrefKeys.h"
#include "common/SBarIcon.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "listwindow/MainWindowAlertSink.h"
#include "platform/EditActions.h"

#include <QCoreApplication>

namespace {
App* g_app = nullptr;
}

App::App() : m_sink(std::make_unique<MainWindowAlertSink>()), m_prompt(&LogInWindow::ask) {
    g_app = this;
    AppServices::install(this);
    ListWindowLink::install(m_sink.get());
}

App::~App() {
    m_timer.reset();
    ReminderWindow::destroyInstance();
    MainWindow::destroyInstance();
    delete m_statusitem;
    if (g_app == this)
        g_app = nullptr;
    if (AppServices::current() == this)
        AppServices::install(nullptr);
    if (ListWindowLink::current() == m_sink.get())
        ListWindowLink::install(nullptr);
}

App& App::instance() {
    Q_ASSERT(g_app);
    return *g_app;
}

bool App::exists() {
    return g_app != nullptr;
}

platform::Database* App::database() {
    return m_db.isConnected() ? &m_db : nullptr;
}

void App::writeFirstRunPreferences() {
    // "Location" comes after the first seven keys are stored, as the folder rule sees it then.
    const auto defaults = SupPrefs::firstRunDefaults(QString());
    for (const auto& [key, value] : defaults)
        SupPrefs::PutPref(key, key == PrefKeys::Location ? LocationFolder() : value);
}

void App::Event_Open() {
    // A write killed in the middle by an earlier run leaves its temporary file behind.
    SupPrefs::removeLeftovers();
    if (SupPrefs::PrefFileName().isEmpty())
        writeFirstRunPreferences();
    Globals::DisplayingReminder = false;

    m_db.setFilePath(DatabaseLocation::databaseFilePath());

    // The item is made once a tray is there, since Qt picks its kind of tray when it is made.
    if (!SBarIcon::CreateMenu()) {
        Globals::NotifyBox(QStringLiteral("This application requires a desktop with a system tray."), true);
        quit();
        return;
    }
    m_statusitem = new SBarIcon(this);
    SetIcon();
    m_statusitem->setToolTip(QStringLiteral("Quillbrooke Omvira"));

    if (!LogIn(true))
        return;
    // Clicks count only from here on: during the log-in the item is up, but a main window made
    // then would spend its first refresh on a database that is not open yet.
    connect(m_statusitem, &SBarIcon::Event_Action, this, &App::SBarIcon_Action);
    m_loggedIn = true;

    m_timer = std::make_unique<MyTimer>(m_db, *m_sink);

    if (SupPrefs::isTrue(PrefKeys::ShowOnStart)) {
        MainWindow::instance()->LoadEverything();
        MainWindow::instance()->ShowModal();
    } else {
        MainWindow::instance()->keepNoRowsUntilOpened();
        MainWindow::instance()->SetWindowPos();
        MainWindow::instance()->UpdateList(0);
    }
}

void App::Event_Close() {
    if (m_timer)
        m_timer->stop();
    m_db.close();
}

void App::SetIcon() {
    m_statusitem->setIcon(SBarIcon::circularIcon([](int edge) { return menubaricon(edge); }));
    m_statusitem->show();
}

QString App::LocationFolder() {
    return DatabaseLocation::LocationFolder();
}

bool App::LogIn(bool) {
    if (DatabaseLogin::LogIn(m_db, m_prompt, MasterPassword) == DatabaseLogin::Result::Opened)
        return true;
    quit();
    return false;
}

void App::DisplayDatabaseError(bool rollback) {
    DatabaseErrors::display(m_db, rollback);
}

void App::ShowEditMenu(QWidget* field, const QPoint& globalPos) {
    platform::showEditMenu(field, globalPos);
}

void App::quit() {
    m_quitRequested = true;
    QCoreApplication::exit(0);
}

void App::OtherCopyStarted() {
    if (m_loggedIn)
        SBarIcon_Action();
}

void App::SBarIcon_Action() {
    MainWindow::instance()->LoadEverything();
    MainWindow::instance()->ShowModal();
}
