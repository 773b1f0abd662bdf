// The database folder rule.
#include "common/DatabaseLocation.h"

#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace DatabaseLocation {

QString LocationFolder() {
    const QString location = SupPrefs::GetPref(PrefKeys::Location);
    if (!location.isEmpty()) {
        const QFileInfo info(location);
        // A relative path, or one that is not an existing folder, is ignored and falls through to
        // the default folder.
        if (info.isAbsolute() && info.isDir())
            return asFolderPath(location);
    }
    const QString folder = platform::quillbrookeFolder();
    // mkpath also succeeds when the folder already exists. The isDir check rejects a path that
    // still is not a folder.
    if (!folder.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return asFolderPath(folder);
    return asFolderPath(platform::documentsFolder());
}

QString asFolderPath(const QString& folder) {
    // Cleaning "/a/b/../c" gives "/a/c", which becomes "/a/c/". A path already ending in "/", such
    // as the root, is not given a second one.
    QString p = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString databaseFilePath() {
    return QDir(LocationFolder()).filePath(QString::fromLatin1(kFileName));
}

} // namespace DatabaseLocation
