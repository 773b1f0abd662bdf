// Bringing a window back to the user.
#include "common/BringForward.h"

#include <QApplication>
#include <QWidget>

namespace BringForward {

QWidget* windowToAnswer(QWidget* window) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : window;
}

void restore(QWidget* window) {
    // show() alone leaves a minimised window minimised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
}

void activate(QWidget* window) {
    restore(window);
    window->activateWindow();
}

} // namespace BringForward
