// The start-up log-in to the reminders database.
#include "app/DatabaseLogin.h"

#include "common/DatabaseErrors.h"
#include "common/GlobalsMessages.h"
#include "common/OiSchema.h"
#include "common/SupPrefs.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QFile>

namespace DatabaseLogin {

namespace {
constexpr int kNotADatabase = 26;

bool hasTable(platform::Database& db) {
    // Table names compare without regard to case in SQL, so a table "oi" is the table Oi.
    auto st = db.prepare(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Oi' COLLATE NOCASE"));
    return st.isValid() && st.next() && st.integer(0) > 0;
}

// A table that lacks columns would read as no reminders at all; preparing a select of every
// column fails with SQLite's own words for what is missing, and changes nothing in the file.
bool hasEveryColumn(platform::Database& db) {
    return db.prepare(QStringLiteral("SELECT %1 FROM Oi").arg(QLatin1String(OiSchema::kColumns))).isValid();
}

// An encrypted database is whole pages of seemingly random bytes. A file that fails with
// "not a database" and is no such thing (a text file, a truncated copy, a damaged plain
// database) can never be opened by a password, so asking for one would only loop.
bool couldBeEncrypted(const QString& path) {
    QFile file(path);
    const qint64 size = file.size();
    if (size < 512 || size % 512 != 0)
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return !file.read(16).startsWith("SQLite format 3");
}

void reportNotADatabase(platform::Database& db) {
    Globals::NotifyBox(QStringLiteral("Database error: %1\n%2").arg(db.errorCode()).arg(db.errorMessage()), true);
}

// A connected file must hold the table; a first run that was interrupted leaves one without it.
Result withTable(platform::Database& db) {
    if (!ensureTable(db)) {
        Globals::NotifyBox(QString::fromLatin1(kCreateError), true);
        db.close();
        return Result::Quit;
    }
    if (!hasEveryColumn(db)) {
        DatabaseErrors::display(db, false);
        db.close();
        return Result::Quit;
    }
    return Result::Opened;
}

Result ShowLogIn(platform::Database& db, const PasswordPrompt& prompt, QString& masterPassword) {
    for (;;) {
        const bool exists = db.fileExists();
        const QString text = QString::fromLatin1(exists ? kUnlockPrompt : kNewPasswordPrompt);
        masterPassword.clear();
        const QString password = prompt(text);
        if (password.isEmpty())
            return Result::Quit;
        masterPassword = password;
        db.setEncryptionKey(password);
        if (!db.fileExists())
            return CreateDatabaseFile(db) ? Result::Opened : Result::Quit;
        if (db.connect())
            return withTable(db);
        DatabaseErrors::display(db, false);
        if (db.errorCode() != kNotADatabase)
            return Result::Quit;
        QCoreApplication::processEvents();
    }
}
} // namespace

Result LogIn(platform::Database& db, const PasswordPrompt& prompt, QString& masterPassword) {
    // A key change, backup or move that was cut short leaves its copy beside the file or in the other
    // folder: a whole database, perhaps a decrypted one, that nothing will ever use.
    platform::Database::removeCopyLeftovers(db.filePath(), SupPrefs::copyRecordPath());
    if (!db.fileExists())
        return CreateDatabaseFile(db) ? Result::Opened : Result::Quit;
    if (db.connect())
        return withTable(db);
    if (db.errorCode() == kNotADatabase) {
        if (couldBeEncrypted(db.filePath()))
            return ShowLogIn(db, prompt, masterPassword);
        reportNotADatabase(db);
        return Result::Quit;
    }
    DatabaseErrors::display(db, false);
    return Result::Quit;
}

bool CreateDatabaseFile(platform::Database& db) {
    if (db.createFile() && ensureTable(db))
        return true;
    db.close();
    Globals::NotifyBox(QString::fromLatin1(kCreateError), true);
    return false;
}

bool ensureTable(platform::Database& db) {
    if (hasTable(db))
        return true;
    // Another copy may make the table between the check and the creation; the creation then
    // fails, yet the table is there, so it is the check that decides.
    db.execute(QString::fromLatin1(OiSchema::kCreateTable));
    return hasTable(db);
}

} // namespace DatabaseLogin
