// The folders the application reads from and writes to.
#pragma once

#include <QString>

namespace platform {

// The user's Preferences folder: the XDG config home (normally ~/.config).
QString preferencesFolder();
// The application's own folder "Quillbrooke" in the Preferences folder, which holds the
// preferences file; not created here. Empty when there is no Preferences folder.
QString quillbrookeFolder();
// The user's Documents folder.
QString documentsFolder();
// The bundle's Resources folder: the executable's folder's parent + "Resources".
// Tests may point it elsewhere with setResourcesFolder(); an empty text restores the rule.
QString resourcesFolder();
void setResourcesFolder(const QString& folder);
// The executable's file name (tests may set another).
QString executableName();
void setExecutableName(const QString& name);

} // namespace platform
