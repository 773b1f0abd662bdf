// Loading and keeping one named picture.
#include "common/NamedPicture.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

NamedPicture::NamedPicture(QString fileName) : m_fileName(std::move(fileName)) {}

QPixmap NamedPicture::picture() {
    // A loaded picture is returned without reading the disk.
    if (!m_picture.isNull())
        return m_picture;
    const QString folder = platform::resourcesFolder();
    // A folder that is not set or is not a directory returns at once and leaves the cache as it
    // was.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    QPixmap loaded;
    if (loaded.load(QDir(folder).filePath(m_fileName)))
        m_picture = loaded;
    return m_picture;
}
