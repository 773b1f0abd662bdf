// Where the reminders database lives.
#pragma once

#include <QString>

namespace DatabaseLocation {

inline constexpr const char* kFileName = "Quillbrooke Omvira.db";

// The database folder, ending with "/": the folder that the preference "Location" names when
// that is an existing folder, else the folder "Quillbrooke" of the Preferences folder (made
// when missing), else, when that cannot be made, the Documents folder.
QString LocationFolder();
// The database file in the folder that LocationFolder() returns.
QString databaseFilePath();
// A folder's absolute, cleaned path ending with "/", the form LocationFolder() gives and "Location" stores.
QString asFolderPath(const QString& folder);

} // namespace DatabaseLocation
