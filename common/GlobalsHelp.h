// The user manual, opened from the Help drop-down.
#pragma once

namespace Globals {

// Opens "help.pdf" of the Resources folder in the PDF viewer; tells the user when it is
// missing or cannot be opened.
void DoHelp();

} // namespace Globals
