// The login item: an XDG autostart entry that starts the application when the user logs in.
#pragma once

#include <QString>

namespace platform::LoginItem {

// $XDG_CONFIG_HOME/autostart/quillbrooke-omvira.desktop (the XDG config home is the Preferences folder).
QString entryPath();
// The entry's text for the executable at an absolute path.
QString entryText(const QString& executablePath);
// The executable path as one argument of an Exec line: quoted and escaped as the Desktop Entry rules
// say, so spaces, quotes, backslashes, dollars and percent signs reach the program as they are.
QString quotedExecArgument(const QString& executablePath);

// Writes the entry for the executable (atomically: a temporary file renamed over the entry).
// An empty or relative path writes nothing. True when the entry is in place.
bool add(const QString& executablePath);
// Deletes the entry file, and nothing else. True when no entry is left.
bool remove();
bool exists();

} // namespace platform::LoginItem
