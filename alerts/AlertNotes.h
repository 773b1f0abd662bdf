// What the alert window's notes area shows for a listed reminder: its notes, read from the reminders table.
#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {
class Database;
}

namespace AlertNotes {

// How the read ended: the notes, no row with that ID (removed while listed), or a failed statement.
enum class Outcome { Read, Missing, Failed };

struct Result {
    Outcome outcome = Outcome::Failed;
    // The notes when Read; empty when Missing; when Failed, a line saying the notes could not be read, with the
    // database's message, so a failure never looks like a reminder without notes.
    QString text;
};

Result read(platform::Database& db, qint64 id);

} // namespace AlertNotes
