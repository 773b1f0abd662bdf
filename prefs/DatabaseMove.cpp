// Moving the database file to another folder without a moment in which it could be lost.
#include "prefs/DatabaseMaintenance.h"

#include "common/DatabaseLocation.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "platform/Database.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace DatabaseMaintenance {

namespace {

const char* const kUnableToMove = "Unable to move the database.";
const char* const kUnableToOverwrite = "Unable to overwrite file.";

// Connects db to file with key; on failure back to fallback. Gives the outcome for a failed move.
MaintenanceOutcome backTo(platform::Database& db, const QString& file, const QString& key) {
    db.setFilePath(file);
    db.setEncryptionKey(key);
    if (!db.connect())
        return {MaintenanceOutcome::Result::ConnectionLost, {}, true, {}};
    return MaintenanceOutcome::failed(QString::fromLatin1(kUnableToMove));
}

} // namespace

MaintenanceOutcome Move(platform::Database& db, const QString& chosenFolder, const AskOverwrite& askOverwrite,
                        const std::function<void(MoveStep)>& reached) {
    const auto step = [&reached](MoveStep s) {
        if (reached)
            reached(s);
    };
    if (chosenFolder.isEmpty() || !QFileInfo(chosenFolder).isDir())
        return MaintenanceOutcome::nothing();
    const QString oldFile = db.filePath();
    const QString oldFolder = QFileInfo(oldFile).absolutePath();
    // The database's own folder through another spelling, a trailing separator or a link: nothing to do.
    if (platform::sameFile(chosenFolder, oldFolder))
        return MaintenanceOutcome::nothing();
    const QFileInfo oldInfo(oldFile);
    if (!oldInfo.exists() || !oldInfo.isFile())
        return MaintenanceOutcome::nothing();
    if (db.inTransaction())
        return MaintenanceOutcome::failed(QString::fromLatin1(kUnableToMove));

    const QString target = QDir(chosenFolder).filePath(QString::fromLatin1(DatabaseLocation::kFileName));
    const QFileInfo targetInfo(target);
    // A hard link of the database in the chosen folder already is the database there: nothing to place.
    const bool alreadyThere = !targetInfo.isSymLink() && platform::sameFile(target, oldFile);
    if (!alreadyThere && (targetInfo.exists() || targetInfo.isSymLink())) {
        if (!askOverwrite(QString::fromLatin1(kOverwriteQuestion)))
            return MaintenanceOutcome::nothing();
        // A rename replaces a file or a link, never a folder.
        if (targetInfo.isDir() || !QFileInfo(chosenFolder).isWritable())
            return MaintenanceOutcome::failed(QString::fromLatin1(kUnableToOverwrite));
    }

    // Copies that an earlier backup or move left when it was cut short go before another is made. The
    // new one goes when this returns, unless it has taken the database's name by then.
    const QString record = SupPrefs::copyRecordPath();
    platform::Database::removeCopyLeftovers(oldFile, record);
    std::optional<platform::TemporaryCopy> temporary;
    if (!alreadyThere) {
        temporary.emplace(record, chosenFolder, QString::fromLatin1(DatabaseLocation::kFileName),
                          platform::TemporaryCopy::Purpose::Move);
        if (!temporary->isRecorded())
            return MaintenanceOutcome::failed(QString::fromLatin1(kUnableToMove));
    }

    // From here the connection is closed; every way out opens it again.
    const QString key = db.EncryptionKey();
    db.close();
    step(MoveStep::Closed);

    if (temporary) {
        const QString& placedAt = temporary->path();
        // On one file system the file takes a second name without a copy; elsewhere, or where the file
        // system has no hard links, its bytes are copied and flushed.
        const bool placed =
            (platform::sameFileSystem(oldFile, chosenFolder) && platform::linkFile(oldFile, placedAt)) ||
            platform::copyFileDurably(oldFile, placedAt);
        if (!placed)
            return backTo(db, oldFile, key);
        step(MoveStep::Placed);
        if (!opensWithKey(placedAt, key) || !platform::renameDurably(placedAt, target))
            return backTo(db, oldFile, key);
        step(MoveStep::Renamed);
    }

    db.setFilePath(target);
    db.setEncryptionKey(key);
    if (!db.connect()) {
        if (!alreadyThere)
            QFile::remove(target);
        return backTo(db, oldFile, key);
    }
    step(MoveStep::Switched);

    // "Location" names the new folder before the old file goes, so the next start finds the database
    // whatever happens in between. The store swallows its errors: read it back to be sure.
    const QString folder = DatabaseLocation::asFolderPath(chosenFolder);
    SupPrefs::PutPref(PrefKeys::Location, folder);
    if (!platform::sameFile(SupPrefs::GetPref(PrefKeys::Location), chosenFolder)) {
        db.close();
        if (!alreadyThere)
            QFile::remove(target);
        return backTo(db, oldFile, key);
    }
    step(MoveStep::LocationStored);

    QFile::remove(oldFile);
    platform::syncFolder(oldFolder);
    step(MoveStep::OldRemoved);
    MaintenanceOutcome outcome = MaintenanceOutcome::done();
    outcome.folder = folder;
    return outcome;
}

} // namespace DatabaseMaintenance
