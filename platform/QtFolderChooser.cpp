// The desktop's folder chooser.
#include "platform/QtFolderChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

QString QtFolderChooser::chooseFolder(const QString& title) {
    const QString folder = QFileDialog::getExistingDirectory(m_parent, title);
    if (folder.isEmpty())
        return {};
    // The path is made absolute and cleaned of "." and ".." parts; the size check keeps the root
    // "/" from being chopped to nothing.
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace platform
