// The short 12-hour time the main list and the alert list show for a reminder ("9pm", "9:5pm").
#pragma once

#include <QString>

namespace Globals {

// hour24 0..23, minute 0..59: the hour in 12-hour form, ":" and the minute only when the
// minute is not 0 (neither zero-padded), then "am" or "pm" with no blank.
QString ShownTimeText(int hour24, int minute);

} // namespace Globals
