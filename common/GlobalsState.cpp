// Initial values of the shared state.
#include "common/GlobalsState.h"

namespace Globals {

bool Yes = false;
bool DisplayingReminder = false;
qint64 InputRecNo = -1;
qint64 EditingRec = -1;

} // namespace Globals
