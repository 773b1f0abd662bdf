// Driving widgets in tests: typed keys and the deletions Qt posts for later.
#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace testing_support {

// Sends a key press and its release straight to target.
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
// Types a key as the keyboard does: the shortcuts of target's window first, then target itself.
// Activates that window first, since window shortcuts act only in the active window.
void typeKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Closes a shown top-level window the way a window manager does (Alt+F4, a panel's menu): through
// its platform window, as a spontaneous close event; returns whether the window accepted it.
bool windowManagerClose(QWidget* window);
// Minimises a shown top-level window as a window manager's minimise button would, then lets the
// events that follow run; returns whether the window is up again, not minimised.
bool windowManagerMinimiseUndone(QWidget* window);
// Runs the pending deleteLater() calls, so windows closed with WA_DeleteOnClose are gone.
void flushDeletes();

} // namespace testing_support
