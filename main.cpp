// Quillbrooke Omvira: a reminders application that lives in the system tray.
#include "app/App.h"
#include "common/DialogMessagePresenter.h"
#include "platform/DesktopServices.h"
#include "platform/DisplayPlatform.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    // On a Wayland session with XWayland the application runs on X11, where the alert window stays on
    // top and windows keep their places. Forced through QApplication's arguments, not by setting
    // QT_QPA_PLATFORM: the browsers and file openers the application starts inherit its environment
    // and would be pushed onto X11 too, while the arguments stay in this process (Qt takes the option out).
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    QByteArray forced =
        platform::forcedPlatform(QProcessEnvironment::systemEnvironment(), given).value_or(QString()).toLocal8Bit();
    std::vector<char*> arguments = platform::argumentsWithPlatform(argc, argv, forced);
    int argumentCount = int(arguments.size()) - 1;
    QApplication application(argumentCount, arguments.data());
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
