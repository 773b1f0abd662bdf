// The statement that creates the reminders table, exactly as every database file has it.
#pragma once

namespace OiSchema {
inline constexpr const char* kCreateTable =
    "create table Oi (What varchar, Notes varchar, URLFile varchar, Remind integer, RemindDate varchar, "
    "RemindTime varchar,  Sun boolean, Mon boolean, Tue boolean, Wed boolean, Thu boolean, Fri boolean, "
    "Sat boolean, Snoozing boolean, SnoozeTime varchar, Acknowledged, ID integer NOT NULL PRIMARY KEY)";
// Every column of the table, as a select list.
inline constexpr const char* kColumns = "What, Notes, URLFile, Remind, RemindDate, RemindTime, Sun, Mon, Tue, Wed, "
                                        "Thu, Fri, Sat, Snoozing, SnoozeTime, Acknowledged, ID";
} // namespace OiSchema
