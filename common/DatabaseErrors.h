// The report of a failed database call: the text the user reads and the message window that shows it.
#pragma once

#include <QString>

namespace platform {
class Database;
}

namespace DatabaseErrors {

inline constexpr const char* kWrongPassword = "You entered an incorrect password.";

// "You entered an incorrect password." for code 26, else "Database error: " code, line break, message.
QString text(int code, const QString& message);

// Reports the database's last error. With rollback, an open transaction is rolled back before the
// message waits for the user, so nothing stays locked meanwhile.
void display(platform::Database& db, bool rollback);

// Reports what a statement on a closed connection fails with, for a command that found none open.
void displayNotConnected();

} // namespace DatabaseErrors
