// Whether a window shows every caption whole: the texts of its labels, check boxes and buttons, measured with each
// control's own font and style.
#pragma once

#include <QStringList>

class QWidget;

namespace testing_support {

// One line for each label, check box or button of window, shown with it, whose text is cut: wider or taller than
// the room its control gives it, or reaching past its control, the page it stands on or the window. Empty when
// every text shows whole. Controls hidden with the window's current state (a tab not chosen, a day the date
// picker does not show) are not looked at. Show the window first, so that its style and pages are in place.
QStringList cutTexts(const QWidget* window);

} // namespace testing_support
