// Asks the user for a folder; the application shows a folder dialog, tests answer in advance.
#pragma once

#include <QString>

namespace platform {

class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // Shows the chooser modally with the title (none when empty). Returns the chosen folder's absolute
    // path without a trailing separator, or the empty text when the user chose nothing.
    virtual QString chooseFolder(const QString& title) = 0;
};

} // namespace platform
