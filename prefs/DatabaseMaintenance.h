// The database tab's commands as logic: defragment, back up and move the open database. Each returns
// its outcome with the message to show; the preferences window only shows it.
#pragma once

#include "prefs/MaintenanceOutcome.h"

#include <QString>
#include <functional>

namespace platform {
class Database;
}

namespace DatabaseMaintenance {

// Answers the overwrite question: true for Yes.
using AskOverwrite = std::function<bool(const QString& question)>;

inline constexpr const char* kOverwriteQuestion =
    "A file of the same name already exists in the chosen location, overwrite?";

// Runs VACUUM. "Defragmentation complete." only when it succeeded; a failure (inside a transaction,
// a full disk) is reported with the database's error.
MaintenanceOutcome Defragment(platform::Database& db);

// The points of a backup that a test can stop the process at.
enum class BackupStep { Recorded, Copied, Renamed };

// Copies the open database into chosenFolder: a consistent copy through SQLite's online backup, keyed
// like the open database, written to a temporary file there (recorded first, so that the next start
// removes it when the process dies), checked by opening it with the key and renamed over an existing
// backup only then. The database's own folder, however it is spelt, is refused; an existing file is
// replaced only after askOverwrite says Yes. The connection stays open.
MaintenanceOutcome Backup(platform::Database& db, const QString& chosenFolder, const AskOverwrite& askOverwrite,
                          const std::function<void(BackupStep)>& reached = {});

// The points of a move that a test can stop the process at.
enum class MoveStep { Closed, Placed, Renamed, Switched, LocationStored, OldRemoved };

// Moves the database file of the open connection into chosenFolder and stores that folder as
// "Location". Every check and the overwrite question come first, with the connection still open. The
// new file is placed under a temporary name beside its target (recorded first, like a backup's; a hard
// link on one file system, else a flushed copy), opened with the key to check it, and renamed into
// place; the connection then moves to it, "Location" is stored, and only then is the old file removed.
// At every moment the folder that "Location" names holds a whole database. On any failure the old file
// and its connection stay in use. The connection is open again on every return except ConnectionLost.
// The chosen folder being the database's own folder, however it is spelt, does nothing.
MaintenanceOutcome Move(platform::Database& db, const QString& chosenFolder, const AskOverwrite& askOverwrite,
                        const std::function<void(MoveStep)>& reached = {});

// Opens the file with the key and checks its pages: true when it is a whole database.
bool opensWithKey(const QString& path, const QString& key);

} // namespace DatabaseMaintenance
