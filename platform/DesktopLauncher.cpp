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
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid() || url.scheme().isEmpty())
        return {};
    // A file URL (or an absolute path that does not exist) names nothing that could be opened.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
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
