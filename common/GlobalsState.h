// State shared between the windows for the whole run.
#pragma once

#include <QtGlobal>

namespace Globals {

// The answer to the last question: true only when the user pressed Yes.
extern bool Yes;
// True while the alert window is open.
extern bool DisplayingReminder;
// -1 when the editor creates a new reminder, else the ID being edited.
extern qint64 InputRecNo;
// The ID open in the editor, -1 when none; the due check skips it.
extern qint64 EditingRec;

} // namespace Globals
