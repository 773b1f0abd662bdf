// Opening URLs and files through the desktop's own handlers.
#include "platform/DesktopLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMetaObject>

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

DesktopLauncher::DesktopLauncher(Opener opener)
    : m_opener(opener ? std::move(opener) : Opener([](const QUrl& url) { return QDesktopServices::openUrl(url); })) {}

bool DesktopLauncher::open(const QString& urlOrFile) {
    const QUrl target = launchTarget(urlOrFile);
    if (!target.isValid())
        return false;
    const QString scheme = target.scheme().toLower();
    if (m_refused.contains(scheme))
        return false;
    if (m_opener(target))
        return true;
    // Remembered only until control is back in the event loop: the next command or pass asks afresh,
    // so an opener installed meanwhile is found. The call is posted to an object of ours, so it goes
    // with the launcher.
    if (!QCoreApplication::instance())
        return false; // no event loop to forget it in
    m_refused.insert(scheme);
    if (!m_forgetQueued) {
        m_forgetQueued = true;
        QMetaObject::invokeMethod(
            &m_forgetter,
            [this] {
                m_refused.clear();
                m_forgetQueued = false;
            },
            Qt::QueuedConnection);
    }
    return false;
}

} // namespace platform
