// Encrypting, decrypting and re-keying the open database through a verified copy, and removing the
// copies that an interrupted change, backup or move left behind.
#include "platform/Database.h"

#include "platform/FileSystem.h"
#include "platform/TemporaryCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The copy of "<name>" is ".<name>.<32 hex digits>.rekey": hidden, named after its database, and unlike
// anything a user or another program would make. SQLite may add its journal beside it while writing.
const char* const CopySuffix = "rekey";

// Each table with its row count: what a faithful copy must hold too.
QList<QPair<QString, qint64>> contentsOf(Database& db) {
    QStringList tables;
    auto names = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (names.next())
        tables << names.text(0);
    QList<QPair<QString, qint64>> contents;
    for (const QString& table : tables) {
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        auto count = db.prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(quoted));
        contents.append({table, count.next() ? count.integer(0) : -1});
    }
    return contents;
}

// Every page readable and consistent: with a key, a page that fails to decrypt fails here.
bool isIntact(Database& db) {
    auto check = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    return check.next() && check.text(0) == QLatin1String("ok") && !check.next();
}

// Forces a file's contents to the disk; false when that cannot be done.
bool flushFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// The folders a database's copies can be in: its own, and when it is a link, the linked file's.
QStringList copyFolders(const QString& databasePath) {
    const QFileInfo info(databasePath);
    QStringList folders{info.absolutePath()};
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) {
        const QString linked = QFileInfo(canonical).absolutePath();
        if (QFileInfo(linked).canonicalFilePath() != QFileInfo(folders.first()).canonicalFilePath())
            folders << linked;
    }
    return folders;
}

} // namespace

bool Database::isKeyChangeCopy(const QString& databaseFileName, const QString& fileName) {
    const QLatin1StringView journal("-journal");
    const QString copy = fileName.endsWith(journal) ? fileName.chopped(journal.size()) : fileName;
    return isTemporaryNameOf(databaseFileName, QString::fromLatin1(CopySuffix), copy);
}

int Database::removeCopyLeftovers(const QString& databasePath, const QString& copyRecord) {
    if (databasePath.isEmpty())
        return 0;
    // A backup's or a move's copy lies in another folder, where only the record tells where.
    int removed = copyRecord.isEmpty() ? 0 : TemporaryCopy::removeRecorded(copyRecord, databasePath);
    // A copy is named after the file it replaces, which through a link is the linked file.
    QStringList names{QFileInfo(databasePath).fileName()};
    const QString canonical = QFileInfo(databasePath).canonicalFilePath();
    if (!canonical.isEmpty() && QFileInfo(canonical).fileName() != names.first())
        names << QFileInfo(canonical).fileName();
    for (const QString& folder : copyFolders(databasePath)) {
        const QDir dir(folder);
        const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& file : files) {
            for (const QString& name : names) {
                if (isKeyChangeCopy(name, file) && QFile::remove(dir.filePath(file))) {
                    ++removed;
                    break;
                }
            }
        }
    }
    return removed;
}

bool Database::Encrypt(const QString& key) {
    if (key.isEmpty()) {
        recordError(SQLITE_MISUSE, QStringLiteral("An empty key cannot encrypt the database."));
        return false;
    }
    return rewriteWithKey(key);
}

bool Database::Decrypt() {
    if (m_key.isEmpty() && isConnected()) {
        clearError();
        return true;
    }
    return rewriteWithKey(QString());
}

void Database::keyChangeStep(KeyChangeStep step) {
    if (m_keyChangeObserver)
        m_keyChangeObserver(step);
}

bool Database::rewriteWithKey(const QString& newKey) {
    if (!checkConnected())
        return false;
    if (inTransaction()) {
        recordError(SQLITE_MISUSE, QStringLiteral("The key cannot change inside a transaction."));
        return false;
    }
    // Copies of an earlier change that was interrupted are whole databases, perhaps decrypted ones.
    removeCopyLeftovers(m_filePath);

    // Through a link, the linked file is the one replaced; the link itself stays.
    const QString canonical = QFileInfo(m_filePath).canonicalFilePath();
    const QString target = canonical.isEmpty() ? m_filePath : canonical;
    const QFileInfo info(target);
    const QString copy = temporaryNameBeside(info.absolutePath(), info.fileName(), QString::fromLatin1(CopySuffix));
    const auto expected = contentsOf(*this);
    if (!exportTo(copy, newKey, [this] { keyChangeStep(KeyChangeStep::CopyMade); })) {
        removeWithJournal(copy);
        return false;
    }
    keyChangeStep(KeyChangeStep::Exported);

    // The copy must open with the new key on a connection of its own, read back whole and hold what the
    // original holds.
    {
        Database check(copy);
        check.setEncryptionKey(newKey);
        QString why;
        if (!check.connect())
            why = check.errorMessage();
        else if (!isIntact(check))
            why = check.hasError() ? check.errorMessage() : QStringLiteral("the copy is damaged");
        else if (contentsOf(check) != expected)
            why = QStringLiteral("the copy differs");
        check.close();
        if (!why.isEmpty()) {
            removeWithJournal(copy);
            recordError(SQLITE_CORRUPT, QStringLiteral("The re-encrypted copy could not be verified: %1").arg(why));
            return false;
        }
    }
    keyChangeStep(KeyChangeStep::Verified);

    // The copy takes the file's permissions, so a database kept private stays private.
    if (!QFile::setPermissions(copy, info.permissions())) {
        removeWithJournal(copy);
        recordError(SQLITE_CANTOPEN, QStringLiteral("The permissions of the database file could not be kept."));
        return false;
    }
    // The copy reaches the disk before it replaces anything, so a power cut cannot leave a renamed file
    // whose pages were never written.
    if (!flushFile(copy)) {
        removeWithJournal(copy);
        recordError(SQLITE_IOERR, QStringLiteral("The re-encrypted copy could not be written to the disk."));
        return false;
    }
    keyChangeStep(KeyChangeStep::Flushed);

    close();
    keyChangeStep(KeyChangeStep::Closed);
    // The rename replaces the old file in one step, so no moment exists without a whole database; the
    // folder is flushed after it, so the new name survives a power cut.
    if (!renameDurably(copy, target)) {
        removeWithJournal(copy);
        const bool reopened = connect();
        recordError(SQLITE_CANTOPEN, QStringLiteral("The database file could not be replaced.") +
                                         (reopened ? QString() : QStringLiteral(" It could not be reopened either.")));
        return false;
    }
    keyChangeStep(KeyChangeStep::Renamed);

    // From here the file on disk has the new key, so the connection takes it whatever happens next.
    m_key.fill('\0');
    setEncryptionKey(newKey);
    if (!connect()) {
        const QString why = errorMessage();
        recordError(errorCode() ? errorCode() : SQLITE_CANTOPEN,
                    QStringLiteral("The database was changed but could not be reopened: %1").arg(why));
        return false;
    }
    return true;
}

} // namespace platform
