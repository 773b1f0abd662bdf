// The statement that creates the reminders table, exactly as every database file has it.
#pragma once

namespace OiSchema {
inline constexpr const char* kCreateTable =
    "create table Oi (What varchar, Notes varchar, URLFile varchar, Remind integer, RemindDate varchar, "
    "RemindTime varchar,  Sun boolean, Mon boolean, Tue boolean, Wed boolean, Thu boolean, Fri boolean, "
    "Sat boolean, Snoozing boolean, SnoozeTime varchar, Acknowledged, ID integer NOT NULL PRIMARY KEY)";
}
