// The guard of the commands that act on the selected reminder (Edit, Delete, Duplicate): the list must hold
// reminders and one of them must be selected.
#pragma once

#include <QString>

namespace SelectionGuard {

// The message that stops the command named by verb ("edit", "delete", "duplicate"), or the empty text when
// the command may go on. listIndex is the selected row the command acts on, -1 when none is.
QString refusal(int rowCount, int listIndex, const QString& verb);

} // namespace SelectionGuard
