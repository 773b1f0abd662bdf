// The database work of the list window's commands: read, delete, duplicate and remove past reminders by ID.
#pragma once

#include "common/ReminderRow.h"

#include <QtGlobal>

namespace platform {
class Database;
class Date;
} // namespace platform

namespace ReminderCommands {

// How a command's statement ended: done, no row with that ID (removed since the list was filled), or a
// database error that the database object still holds.
enum class Outcome { Done, Missing, Failed };

struct ReadResult {
    Outcome outcome = Outcome::Failed;
    ReminderRow row; // filled when Done
};

struct DuplicateResult {
    Outcome outcome = Outcome::Failed;
    qint64 newId = 0; // the copy's ID when Done
};

// Reads the reminder with that ID.
ReadResult readReminder(platform::Database& db, qint64 id);

// Deletes the reminder with that ID (one statement, committed at once). True when the statement succeeded,
// also when no row had that ID any more; false leaves the error in the database object.
bool deleteReminder(platform::Database& db, qint64 id);

// Inserts a copy of every column of the reminder with that ID, the alert state included; the database gives
// the copy a new ID. Missing when no row has that ID: nothing is inserted.
DuplicateResult duplicateReminder(platform::Database& db, qint64 id);

// Deletes every once-only reminder whose stored moment lies strictly before currentMinute (seconds 0). A date
// or time text of the wrong length reads as the zero date, so it is removed. A failed delete is passed over.
// Returns the number of reminders deleted.
int removePastOnceOnly(platform::Database& db, const platform::Date& currentMinute);

} // namespace ReminderCommands
