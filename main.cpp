// Quillbrooke Omvira: a reminders application that lives in the system tray.
#include "app/App.h"
#include "common/DialogMessagePresenter.h"
#include "platform/DesktopServices.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbrooke Omvira"));
    QApplication::setQuitOnLastWindowClosed(false);

    // One copy per user: a later start hands over to the running copy, which shows its list
    // window, and ends before it touches the database or the preferences.
    platform::SingleInstance single;
    if (!single.claim()) {
        single.askRunningCopyToShow();
        return 0;
    }
    platform::installDesktopServices();
    installDialogMessagePresenter();

    App app;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &app, &App::Event_Close);
    QObject::connect(&single, &platform::SingleInstance::showRequested, &app, &App::OtherCopyStarted);
    QTimer::singleShot(0, &app, &App::Event_Open);
    return QApplication::exec();
}
