// Driving widgets in tests: typed keys and the deletions Qt posts for later.
#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace testing_support {

// Sends a key press and its release straight to target.
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
// Runs the pending deleteLater() calls, so windows closed with WA_DeleteOnClose are gone.
void flushDeletes();

} // namespace testing_support
