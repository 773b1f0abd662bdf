// Copying the open database into a new file through SQLite's online backup.
#include "platform/Database.h"

#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

namespace platform {

bool Database::backupTo(const QString& targetPath) {
    if (!checkConnected())
        return false;
    // The target is made here and only when it is new, readable by its owner only until it takes the
    // database file's own permissions at the end.
    if (!makeNewPrivateFile(targetPath))
        return false;

    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(targetPath).constData(), &copy,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The copy is keyed like this connection: the backup writes its pages with the copy's own codec,
    // which must match the source's, so an encrypted database stays encrypted with the same key.
    if (rc == SQLITE_OK && !m_key.isEmpty())
        rc = sqlite3_key(copy, m_key.constData(), int(m_key.size()));
    QString message;
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_db, "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
            message = QString::fromUtf8(sqlite3_errmsg(copy));
        } else {
            // All pages in one step: nothing else runs on this thread meanwhile, so no retries are needed.
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
            if (rc != SQLITE_OK)
                message = QString::fromUtf8(sqlite3_errmsg(copy));
        }
    } else if (copy) {
        message = QString::fromUtf8(sqlite3_errmsg(copy));
    }
    if (copy)
        sqlite3_close_v2(copy);

    if (rc == SQLITE_OK) {
        const QFileInfo source(m_filePath);
        if (source.exists())
            QFile::setPermissions(targetPath, source.permissions());
        clearError();
        return true;
    }
    // A write that fails once the copy's page cache has spilled (a full disk) leaves the copy's journal too.
    removeWithJournal(targetPath);
    recordError(rc, message.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : message);
    return false;
}

} // namespace platform
