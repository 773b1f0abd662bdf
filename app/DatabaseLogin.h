// Opening the reminders database at start-up: create it, connect it, or ask for its master password.
#pragma once

#include <QString>
#include <functional>

namespace platform {
class Database;
}

namespace DatabaseLogin {

inline constexpr const char* kUnlockPrompt = "Enter master password to unlock the database:";
inline constexpr const char* kNewPasswordPrompt = "Enter a master password for the new database, do not forget it!";
inline constexpr const char* kCreateError = "There was an error when creating the database.";

// Shows the log-in window with the prompt; returns the password without surrounding blanks,
// or the empty text when the user chose Quit.
using PasswordPrompt = std::function<QString(const QString& prompt)>;

enum class Result { Opened, Quit };

// Removes the copies that an interrupted key change, backup or move left, then creates a missing file (unencrypted)
// with its table, connects an existing one, and asks for the master password while the key is wrong. masterPassword
// receives the password that opened it.
Result LogIn(platform::Database& db, const PasswordPrompt& prompt, QString& masterPassword);

// Creates the file with the key the database holds and the table Oi. On failure shows the
// creation message and returns false: the caller quits.
bool CreateDatabaseFile(platform::Database& db);

// Makes sure an opened file has the table Oi (a first run that was interrupted leaves a file
// without it). False when it cannot be created.
bool ensureTable(platform::Database& db);

} // namespace DatabaseLogin
