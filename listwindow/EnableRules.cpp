// The enable rules of the list window's commands.
#include "listwindow/EnableRules.h"

namespace EnableRules {

Commands forState(const ListState& state) {
    const bool free = !state.alertUp;
    const bool selected = state.listIndex >= 0;
    Commands c;
    c.newReminder = free;
    // Edit, Duplicate and Open act on the one row listIndex names, while Delete acts on every
    // selected row, so it tests selCount instead.
    c.edit = selected && free;
    c.deleteReminders = state.selCount >= 1 && free;
    c.duplicate = selected && free;
    c.open = selected && free;
    c.refresh = state.rowCount >= 1 && free;
    c.removePast = free;
    c.filter = free;
    return c;
}

} // namespace EnableRules
