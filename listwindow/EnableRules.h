// The list window's enable rules: which commands the state of the list allows, for the toolbar and the menu alike.
#pragma once

namespace EnableRules {

// The list as the rules see it.
struct ListState {
    int rowCount = 0;     // rows listed
    int listIndex = -1;   // the selected row the commands act on, -1 when none is selected
    int selCount = 0;     // rows selected
    bool alertUp = false; // the alert window is open (Globals::DisplayingReminder)
};

// Each command's state; true is enabled. The toolbar has Refresh, the menu Remove past.
struct Commands {
    bool newReminder = false;
    bool edit = false;
    bool deleteReminders = false;
    bool duplicate = false;
    bool open = false;
    bool refresh = false;
    bool removePast = false;
    bool filter = false;

    bool operator==(const Commands&) const = default;
};

// While the alert window is open every command is off; otherwise New, Remove past and the filter are on, Edit,
// Duplicate and Open need a selected row, Delete a selection and Refresh a listed row.
Commands forState(const ListState& state);

} // namespace EnableRules
