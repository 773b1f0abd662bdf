// Bringing a window back to the user: unminimised, shown, raised and made active.
#pragma once

class QWidget;

namespace BringForward {

// The window that bringing `window` forward must bring: while a modal window waits for an answer, the topmost
// one, since the windows under it take no input (and it may be the only one left minimised); else window itself.
QWidget* windowToAnswer(QWidget* window);

// Unminimised (a maximised window stays maximised), shown and raised.
void restore(QWidget* window);

// Restored and made the active window.
void activate(QWidget* window);

} // namespace BringForward
