// Special folders on this platform.
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
// Function-local statics hold the test overrides, made on first use; an empty text means the
// normal rule applies.
QString& resourcesOverride() {
    static QString folder;
    return folder;
}
QString& executableOverride() {
    static QString name;
    return name;
}
} // namespace

QString preferencesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// An empty base would make QDir resolve "Quillbrooke" against the working directory, so no
// Preferences folder gives an empty result instead.
QString quillbrookeFolder() {
    const QString base = preferencesFolder();
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QStringLiteral("Quillbrooke"));
}

QString documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString resourcesFolder() {
    if (!resourcesOverride().isEmpty())
        return resourcesOverride();
    // The ".." is folded by cleanPath: an executable in "/opt/q/bin" gives "/opt/q/Resources".
    QDir bin(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(bin.filePath(QStringLiteral("../Resources")));
}

void setResourcesFolder(const QString& folder) {
    resourcesOverride() = folder;
}

// The override wins only while it is not empty.
QString executableName() {
    if (!executableOverride().isEmpty())
        return executableOverride();
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void setExecutableName(const QString& name) {
    executableOverride() = name;
}

} // namespace platform
