// Defragmenting and backing up the open database.
#include "prefs/DatabaseMaintenance.h"

#include "common/DatabaseLocation.h"
#include "common/SupPrefs.h"
#include "platform/Database.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryCopy.h"

#include <QDir>
#include <QFileInfo>

namespace DatabaseMaintenance {

namespace {

const char* const kDifferentFolder = "You must select a different folder.";
const char* const kUnableToOverwrite = "Unable to overwrite the file.";

QString backupError(int code) {
    return QStringLiteral("An error occurred during backup/copy - error code %1").arg(code);
}

} // namespace

bool opensWithKey(const QString& path, const QString& key) {
    platform::Database check(path);
    check.setEncryptionKey(key);
    if (!check.connect())
        return false;
    auto st = check.prepare(QStringLiteral("PRAGMA quick_check"));
    return st.next() && st.text(0) == QLatin1String("ok");
}

MaintenanceOutcome Defragment(platform::Database& db) {
    if (db.execute(QStringLiteral("VACUUM")))
        return {MaintenanceOutcome::Result::Done, QStringLiteral("Defragmentation complete."), false, {}};
    return MaintenanceOutcome::failed(QStringLiteral("The database could not be defragmented - error code %1\n%2")
                                          .arg(db.errorCode())
                                          .arg(db.errorMessage()));
}

MaintenanceOutcome Backup(platform::Database& db, const QString& chosenFolder, const AskOverwrite& askOverwrite,
                          const std::function<void(BackupStep)>& reached) {
    const auto step = [&reached](BackupStep s) {
        if (reached)
            reached(s);
    };
    if (chosenFolder.isEmpty() || !QFileInfo(chosenFolder).isDir())
        return MaintenanceOutcome::nothing();
    // The source is the file the connection has open, not whatever "Location" names by now.
    const QString source = db.filePath();
    if (!db.isConnected() || !QFileInfo(source).isFile())
        return MaintenanceOutcome::nothing();
    if (platform::sameFile(chosenFolder, QFileInfo(source).absolutePath()))
        return MaintenanceOutcome::failed(QString::fromLatin1(kDifferentFolder));

    const QString target = QDir(chosenFolder).filePath(QString::fromLatin1(DatabaseLocation::kFileName));
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        // Another name of the database itself (a hard link) would be replaced by a copy of itself.
        if (!targetInfo.isSymLink() && platform::sameFile(target, source))
            return MaintenanceOutcome::failed(QString::fromLatin1(kDifferentFolder));
        if (!askOverwrite(QString::fromLatin1(kOverwriteQuestion)))
            return MaintenanceOutcome::nothing();
        if (targetInfo.isDir())
            return MaintenanceOutcome::failed(QString::fromLatin1(kUnableToOverwrite));
    }

    // Copies that an earlier backup or move left when it was cut short go before another is made.
    const QString record = SupPrefs::copyRecordPath();
    platform::Database::removeCopyLeftovers(source, record);
    // The old backup stays until a checked copy can take its place. The copy goes when this returns,
    // unless it has taken the backup's name by then.
    const platform::TemporaryCopy copy(record, chosenFolder, QString::fromLatin1(DatabaseLocation::kFileName),
                                       platform::TemporaryCopy::Purpose::Backup);
    if (!copy.isRecorded())
        return MaintenanceOutcome::failed(backupError(14)); // SQLite's code for a file that cannot be opened
    step(BackupStep::Recorded);
    if (!db.backupTo(copy.path()))
        return MaintenanceOutcome::failed(backupError(db.errorCode()));
    step(BackupStep::Copied);
    if (!opensWithKey(copy.path(), db.EncryptionKey()))
        return MaintenanceOutcome::failed(backupError(11)); // SQLite's code for a damaged database file
    int error = 0;
    if (!platform::renameDurably(copy.path(), target, &error))
        return MaintenanceOutcome::failed(targetInfo.exists() ? QString::fromLatin1(kUnableToOverwrite)
                                                              : backupError(error));
    step(BackupStep::Renamed);
    return {MaintenanceOutcome::Result::Done, QStringLiteral("Database was successfully backed up."), false, {}};
}

} // namespace DatabaseMaintenance
