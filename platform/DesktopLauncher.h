// Opens web addresses and files with the desktop's default applications (QDesktopServices).
#pragma once

#include "platform/Launcher.h"

#include <QObject>
#include <QSet>
#include <QUrl>

#include <functional>

namespace platform {

// What a text opens: an existing absolute path as a file URL, anything else as the URL the
// text reads as. Invalid (nothing to open) for a blank text, a text that reads as no URL, or
// a local file that does not exist.
QUrl launchTarget(const QString& urlOrFile);

class DesktopLauncher final : public Launcher {
public:
    using Opener = std::function<bool(const QUrl&)>;

    // opener hands a target to the desktop; by default QDesktopServices::openUrl.
    explicit DesktopLauncher(Opener opener = {});

    // Hands the target to the desktop, never to a shell. False when there is nothing to open
    // or the desktop refuses it.
    bool open(const QString& urlOrFile) override;

private:
    Opener m_opener;
    // Schemes the desktop refused since the event loop last turned. Without a browser or a file
    // opener every attempt fails after searching the PATH again; a due pass that rings thousands
    // of reminders asks within one turn, and asks once per scheme.
    QSet<QString> m_refused;
    bool m_forgetQueued = false;
    QObject m_forgetter; // where the forgetting is posted
};

} // namespace platform
