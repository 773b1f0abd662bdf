// Bringing a minimised window straight back up.
#include "common/KeepUnminimised.h"

#include "common/BringForward.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

KeepUnminimised::KeepUnminimised(QWidget* window) : QObject(window) {
    window->installEventFilter(this);
}

void KeepUnminimised::install(QWidget* window) {
    new KeepUnminimised(window);
}

bool KeepUnminimised::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (window && event->type() == QEvent::WindowStateChange && window->isMinimized()) {
        // Restored after the state change is done, not from inside its notification.
        QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
            if (window && window->isMinimized())
                BringForward::restore(window);
        });
    }
    return QObject::eventFilter(watched, event);
}
