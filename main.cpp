// Quillbrooke Omvira: a reminders application that lives in the system tray.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillbrooke Omvira"));
    app.setQuitOnLastWindowClosed(false);
    return 0;
}
