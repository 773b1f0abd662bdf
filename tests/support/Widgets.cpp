// Driving widgets in tests.
#include "support/Widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testing_support {

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // sendEvent delivers synchronously to target alone, so window shortcuts and focus play no
    // part.
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void typeKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* window = target->window();
    window->activateWindow();
    // A timeout of 1000 ms only warns; the key is still typed, and the window's shortcuts may then
    // ignore it.
    if (!QTest::qWaitForWindowActive(window, 1000))
        qWarning("typeKey: the window did not become active");
    QTest::keyClick(target, key, modifiers);
}

bool windowManagerClose(QWidget* window) {
    QWindow* handle = window->windowHandle();
    // A window never shown has no platform window, so this returns false without closing anything.
    return handle && handle->close();
}

bool windowManagerMinimiseUndone(QWidget* window) {
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    // Running pending events lets the window react to the state change before the check.
    QCoreApplication::processEvents();
    return window->isVisible() && !window->isMinimized();
}

void flushDeletes() {
    // A null receiver sends the pending deferred deletes of every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testing_support
