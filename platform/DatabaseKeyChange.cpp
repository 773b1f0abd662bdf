// Encrypting, decrypting and re-keying the open database through a verified copy.
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QUuid>
#include <cstdio>
#include <sqlcipher/sqlite3.h>

namespace platform {

namespace {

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

} // namespace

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

bool Database::rewriteWithKey(const QString& newKey) {
    if (!isConnected()) {
        recordError(SQLITE_MISUSE, QStringLiteral("The database is not connected."));
        return false;
    }
    if (inTransaction()) {
        recordError(SQLITE_MISUSE, QStringLiteral("The key cannot change inside a transaction."));
        return false;
    }
    // Through a link, the linked file is the one replaced; the link itself stays.
    const QString canonical = QFileInfo(m_filePath).canonicalFilePath();
    const QString target = canonical.isEmpty() ? m_filePath : canonical;
    const QFileInfo info(target);
    const QString copy = info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.rekey").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const auto expected = contentsOf(*this);
    if (!exportTo(copy, newKey))
        return false;

    // The copy must open with the new key and hold what the original holds.
    {
        Database check(copy);
        check.setEncryptionKey(newKey);
        if (!check.connect() || contentsOf(check) != expected) {
            const QString why = check.hasError() ? check.errorMessage() : QStringLiteral("the copy differs");
            check.close();
            QFile::remove(copy);
            recordError(SQLITE_CORRUPT, QStringLiteral("The re-encrypted copy could not be verified: %1").arg(why));
            return false;
        }
    }

    // The copy takes the file's permissions, so a database kept private stays private.
    if (!QFile::setPermissions(copy, info.permissions())) {
        QFile::remove(copy);
        recordError(SQLITE_CANTOPEN, QStringLiteral("The permissions of the database file could not be kept."));
        return false;
    }

    const QByteArray oldKey = m_key;
    close();
    // rename() replaces the old file in one step, so no moment exists without a whole database.
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(copy);
        m_key = oldKey;
        const bool reopened = connect();
        recordError(SQLITE_CANTOPEN, QStringLiteral("The database file could not be replaced.") +
                                         (reopened ? QString() : QStringLiteral(" It could not be reopened either.")));
        return false;
    }
    setEncryptionKey(newKey);
    return connect();
}

} // namespace platform
