// Opens web addresses and files with the desktop's default applications (QDesktopServices).
#pragma once

#include "platform/Launcher.h"

#include <QUrl>

namespace platform {

// What a text opens: an existing absolute path as a file URL, anything else as the URL the
// text reads as. Invalid (nothing to open) for a blank text, a text that reads as no URL, or
// a local file that does not exist.
QUrl launchTarget(const QString& urlOrFile);

class DesktopLauncher final : public Launcher {
public:
    // Hands the target to the desktop, never to a shell. False when there is nothing to open
    // or the desktop refuses it.
    bool open(const QString& urlOrFile) override;
};

} // namespace platform
