// Quillbrooke Omvira: a reminders application that lives in the system tray.
#include "app/App.h"
#include "common/DialogMessagePresenter.h"
#include "platform/DesktopServices.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbrooke Omvira"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installDesktopServices();
    installDialogMessagePresenter();

    App app;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &app, &App::Event_Close);
    QTimer::singleShot(0, &app, &App::Event_Open);
    return QApplication::exec();
}
