// The application object: start-up, the one database connection, the tray item and shutdown.
#pragma once

#include "app/DatabaseLogin.h"
#include "common/AppServices.h"
#include "platform/Database.h"

#include <QObject>
#include <memory>

class MyTimer;
class MainWindowAlertSink;
class SBarIcon;
class QWidget;
class QPoint;

class App : public QObject, public AppServices {
    Q_OBJECT
public:
    App();
    ~App() override;

    // The application object made at start-up.
    static App& instance();
    static bool exists();

    platform::Database& DB() { return m_db; }
    QString MasterPassword;
    SBarIcon* statusitem() const { return m_statusitem; }
    MyTimer* Timer1() const { return m_timer.get(); }

    // Runs once the event loop has started: preferences, database, tray, log-in, timer, main window.
    void Event_Open();
    // Runs when the application quits: closes the database.
    void Event_Close();
    void SetIcon();

    static QString LocationFolder();
    // False when the log-in ended in a quit.
    bool LogIn(bool flag);
    // The open connection, or none while it is not connected.
    platform::Database* database() override;
    void DisplayDatabaseError(bool rollback) override;
    // The contextual Edit menu of a text field, at a global position.
    static void ShowEditMenu(QWidget* field, const QPoint& globalPos);

    // A later start of the application asked for the list window: handled as a click on the tray
    // item, so it counts only once the log-in is done.
    void OtherCopyStarted();

    // Ends the event loop with code 0; the caller does nothing further.
    void quit() override;
    bool quitRequested() const { return m_quitRequested; }

    // Test seam: how the master password is asked for (the log-in window by default).
    void setPasswordPrompt(DatabaseLogin::PasswordPrompt prompt) { m_prompt = std::move(prompt); }

private:
    void SBarIcon_Action();
    void writeFirstRunPreferences();

    platform::Database m_db;
    SBarIcon* m_statusitem = nullptr;
    std::unique_ptr<MainWindowAlertSink> m_sink;
    std::unique_ptr<MyTimer> m_timer;
    DatabaseLogin::PasswordPrompt m_prompt;
    bool m_quitRequested = false;
    bool m_loggedIn = false;
};
