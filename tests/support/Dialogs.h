// Answering a modal window from inside the loop that shows it, as a user at the screen would.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace testing_support {

// Once a visible window of class T shows (within ten seconds), runs act on it once. Call it before the code that
// opens the window and waits in its modal show; act should close the window.
template <class T> void whenShown(std::function<void(T&)> act) {
    auto* timer = new QTimer(qApp);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, waited] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<T*>(w); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(*window);
                return;
            }
        }
        if (waited->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(1);
}

} // namespace testing_support
