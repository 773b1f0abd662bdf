// Opening URLs and files through the desktop's own handlers.
#include "platform/DesktopLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace platform {

QUrl launchTarget(const QString& urlOrFile) {
    const QString text = urlOrFile.trimmed();
    if (text.isEmpty())
        return {};
    const QFileInfo file(text);
    if (file.isAbsolute() && file.exists())
        return QUrl::fromLocalFile(file.absoluteFilePath());
    // Anything else goes to the desktop as a URL, a missing file's path included: the desktop
    // then says what it can't open.
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid() || url.scheme().isEmpty())
        return {};
    return url;
}

bool DesktopLauncher::open(const QString& urlOrFile) {
    const QUrl target = launchTarget(urlOrFile);
    if (!target.isValid())
        return false;
    return QDesktopServices::openUrl(target);
}

} // namespace platform
