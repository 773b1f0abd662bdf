// The editor's write: one reminder row inserted or updated with bound values, and committed.
#pragma once

#include "common/ReminderRow.h"

#include <QtGlobal>

namespace platform {
class Database;
class Statement;
} // namespace platform

namespace ReminderSave {

// Done; Missing: the reminder being updated is no longer stored, nothing was written; Failed: a database error,
// rolled back, that the database object still holds for the report.
enum class Outcome { Done, Missing, Failed };

struct Result {
    Outcome outcome = Outcome::Failed;
    qint64 id = 0; // the saved reminder's ID when Done
};

// The insert of one row's sixteen columns, and the binding of values to them (from 1), for a caller that puts many
// rows in through one statement.
QString insertSql();
void bindValues(platform::Statement& st, const ReminderRow& values);

// Writes the sixteen columns of values (its ID is not used) as a new row when recordId is -1, else over the row
// with that ID, in one transaction. Nothing stays pending whatever the outcome.
Result write(platform::Database& db, qint64 recordId, const ReminderRow& values);

} // namespace ReminderSave
