// The database folder rule.
#include "app/DatabaseLocation.h"

#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace DatabaseLocation {

namespace {
// Returns the path absolute and cleaned, with exactly one trailing slash; "/a/b/../c" becomes
// "/a/c/". Cleaning drops a trailing slash except on the root "/", hence the test.
QString withSeparator(const QString& path) {
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
} // namespace

// Tries the stored Location if it is an existing absolute folder, then a created Quillbrooke
// folder under preferences, then documents.
QString LocationFolder() {
    const QString location = SupPrefs::GetPref(PrefKeys::Location);
    if (!location.isEmpty()) {
        const QFileInfo info(location);
        if (info.isAbsolute() && info.isDir())
            return withSeparator(location);
    }
    const QString preferences = platform::preferencesFolder();
    const QString folder = QDir(preferences).filePath(QStringLiteral("Quillbrooke"));
    // The empty test runs first: it stops mkpath from making a relative "Quillbrooke" folder.
    if (!preferences.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return withSeparator(folder);
    return withSeparator(platform::documentsFolder());
}

QString databaseFilePath() {
    return QDir(LocationFolder()).filePath(QString::fromLatin1(kFileName));
}

} // namespace DatabaseLocation
