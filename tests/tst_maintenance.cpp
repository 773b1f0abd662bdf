// Defragmenting, backing up and moving the open database: the outcomes, the folder sameness, and that
// no failure or kill loses the database or leaves a copy of it behind.
#include "app/DatabaseLogin.h"
#include "common/DatabaseLocation.h"
#include "common/OiSchema.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "platform/Database.h"
#include "platform/FileSystem.h"
#include "prefs/DatabaseMaintenance.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <sys/resource.h>

using DatabaseMaintenance::MoveStep;
using platform::Database;
using Result = MaintenanceOutcome::Result;

namespace {

const QString kName = QString::fromLatin1(DatabaseLocation::kFileName);
const QString kKey = QStringLiteral("open sesame");
constexpr int kRows = 3;

// Makes a reminders database with kRows rows in folder, with key (none when empty).
void makeDatabase(const QString& folder, const QString& key, int notesBytes = 0) {
    Database db(QDir(folder).filePath(kName));
    db.setEncryptionKey(key);
    ASSERT_TRUE(db.createFile());
    ASSERT_TRUE(db.execute(QString::fromLatin1(OiSchema::kCreateTable)));
    for (int i = 0; i < kRows; ++i) {
        auto st = db.prepare(QStringLiteral("INSERT INTO Oi (What, Notes, Remind) VALUES (?, ?, 1)"));
        st.bind(1, QStringLiteral("Reminder %1").arg(i));
        st.bind(2, QString(notesBytes, QLatin1Char('n')));
        ASSERT_TRUE(st.exec());
    }
}

// The rows of the database file when it opens with key, else nothing.
std::optional<qint64> rowsWith(const QString& file, const QString& key) {
    if (!QFileInfo(file).isFile() || !DatabaseMaintenance::opensWithKey(file, key))
        return std::nullopt;
    Database db(file);
    db.setEncryptionKey(key);
    if (!db.connect())
        return std::nullopt;
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM Oi"));
    return st.next() ? std::optional<qint64>(st.integer(0)) : std::nullopt;
}

qint64 rowsThrough(Database& db) {
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM Oi"));
    return st.next() ? st.integer(0) : -1;
}

// A folder on another file system than the temporary folder, when the machine has one (a tmpfs).
std::unique_ptr<QTemporaryDir> folderOnOtherFileSystem() {
    for (const QString& root : {QStringLiteral("/dev/shm"), QStringLiteral("/run/user")}) {
        if (!QFileInfo(root).isDir() || platform::sameFileSystem(root, QDir::tempPath()))
            continue;
        auto dir = std::make_unique<QTemporaryDir>(QDir(root).filePath(QStringLiteral("omvira-XXXXXX")));
        if (dir->isValid())
            return dir;
    }
    return nullptr;
}

// Writes larger than bytes fail (for every user, root included) while it lives; with a handler of the
// signal a process gets for them, that handler runs instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes, void (*handler)(int) = SIG_IGN) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, handler);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

// A database with a key in its own folder, open as the application holds it, and a chooser's folder.
class MaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbFolder = QDir(home.path()).filePath(QStringLiteral("Data"));
        other = QDir(home.path()).filePath(QStringLiteral("Other"));
        ASSERT_TRUE(QDir().mkpath(dbFolder) && QDir().mkpath(other));
        makeDatabase(dbFolder, kKey);
        open(dbFolder);
        SupPrefs::PutPref(PrefKeys::Location, DatabaseLocation::asFolderPath(dbFolder));
    }
    void open(const QString& folder) {
        db = std::make_unique<Database>(QDir(folder).filePath(kName));
        db->setEncryptionKey(kKey);
        ASSERT_TRUE(db->connect());
    }
    QString dbFile() const { return QDir(dbFolder).filePath(kName); }
    DatabaseMaintenance::AskOverwrite answer(bool yes) {
        return [this, yes](const QString& q) {
            questions << q;
            return yes;
        };
    }
    // Files left in a folder besides the database (temporary copies).
    static QStringList leftovers(const QString& folder) {
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        files.removeAll(kName);
        return files;
    }

    testing_support::FakeEnvironment env;
    QTemporaryDir home;
    QString dbFolder;
    QString other;
    std::unique_ptr<Database> db;
    QStringList questions;
};

} // namespace

TEST_F(MaintenanceTest, DefragReportsWhatHappened) {
    const MaintenanceOutcome ok = DatabaseMaintenance::Defragment(*db);
    EXPECT_EQ(ok.result, Result::Done);
    EXPECT_EQ(ok.message, "Defragmentation complete.");
    EXPECT_FALSE(ok.alert);

    // VACUUM cannot run inside a transaction: the failure is reported, not "complete".
    ASSERT_TRUE(db->begin());
    const MaintenanceOutcome failed = DatabaseMaintenance::Defragment(*db);
    db->rollback();
    EXPECT_EQ(failed.result, Result::Failed);
    EXPECT_TRUE(failed.alert);
    EXPECT_TRUE(failed.message.startsWith("The database could not be defragmented - error code 1\n"))
        << failed.message.toStdString();
    EXPECT_EQ(rowsThrough(*db), kRows);
}

// The database's own folder is refused however the chooser spells it, and nothing is written there.
TEST_F(MaintenanceTest, BackupRefusesTheDatabasesOwnFolder) {
    const QString link = QDir(home.path()).filePath(QStringLiteral("link-to-data"));
    ASSERT_TRUE(QFile::link(dbFolder, link));
    const QString hardLinked = QDir(other).filePath(kName);
    ASSERT_TRUE(platform::linkFile(dbFile(), hardLinked)); // the database itself under a second name
    for (const QString& spelling : {dbFolder, dbFolder + "/", dbFolder + "/./", link, other}) {
        SCOPED_TRACE(spelling.toStdString());
        const MaintenanceOutcome outcome = DatabaseMaintenance::Backup(*db, spelling, answer(true));
        EXPECT_EQ(outcome.result, Result::Failed);
        EXPECT_EQ(outcome.message, "You must select a different folder.");
        EXPECT_EQ(rowsWith(dbFile(), kKey), kRows);
        EXPECT_TRUE(leftovers(dbFolder).isEmpty());
    }
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(MaintenanceTest, BackupIsAnEncryptedCopyThatOpensOnlyWithTheKey) {
    const MaintenanceOutcome outcome = DatabaseMaintenance::Backup(*db, other, answer(true));
    EXPECT_EQ(outcome.result, Result::Done);
    EXPECT_EQ(outcome.message, "Database was successfully backed up.");
    EXPECT_FALSE(outcome.alert);
    const QString backup = QDir(other).filePath(kName);
    EXPECT_EQ(rowsWith(backup, kKey), kRows);
    EXPECT_EQ(rowsWith(backup, QString()), std::nullopt);
    EXPECT_EQ(rowsWith(backup, QStringLiteral("guess")), std::nullopt);
    EXPECT_TRUE(leftovers(other).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(SupPrefs::copyRecordPath()));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(rowsThrough(*db), kRows); // the connection stays open on the original
}

TEST_F(MaintenanceTest, BackupOverAnExistingFileAsksFirst) {
    const QString backup = QDir(other).filePath(kName);
    struct Row {
        const char* name;
        bool yes;
        std::optional<qint64> rowsAfter;
        QByteArray bytesAfter; // the old file's bytes when it must stay
    };
    for (const Row& row :
         {Row{"No keeps the old file", false, std::nullopt, "old backup"}, Row{"Yes replaces it", true, kRows, {}}}) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(testing_support::writeFile(backup, "old backup"));
        questions.clear();
        const MaintenanceOutcome outcome = DatabaseMaintenance::Backup(*db, other, answer(row.yes));
        EXPECT_EQ(questions, QStringList{"A file of the same name already exists in the chosen location, overwrite?"});
        EXPECT_EQ(outcome.result, row.yes ? Result::Done : Result::Nothing);
        EXPECT_EQ(outcome.message.isEmpty(), !row.yes);
        EXPECT_EQ(rowsWith(backup, kKey), row.rowsAfter);
        if (!row.bytesAfter.isEmpty()) {
            EXPECT_EQ(testing_support::readFile(backup), row.bytesAfter);
        }
        EXPECT_TRUE(leftovers(other).isEmpty());
    }
}

// A copy that fails half-way (the file size limit, as a full disk) keeps the previous backup as it was
// and leaves neither the copy nor its journal behind.
TEST_F(MaintenanceTest, FailedBackupKeepsThePreviousOne) {
    struct Row {
        const char* name;
        int notesBytes;
    };
    // SQLite writes a copy larger than its page cache (2 MB) before the end, with a journal beside it.
    for (const Row& row : {Row{"a copy within the page cache", 100000}, Row{"a copy beyond the page cache", 1000000}}) {
        SCOPED_TRACE(row.name);
        db.reset();
        QFile::remove(dbFile());
        makeDatabase(dbFolder, kKey, row.notesBytes);
        open(dbFolder);
        const QString backup = QDir(other).filePath(kName);
        ASSERT_TRUE(testing_support::writeFile(backup, "previous backup"));
        MaintenanceOutcome outcome;
        {
            FileSizeLimit limit(64 * 1024);
            outcome = DatabaseMaintenance::Backup(*db, other, answer(true));
        }
        EXPECT_EQ(outcome.result, Result::Failed);
        EXPECT_TRUE(outcome.message.startsWith("An error occurred during backup/copy - error code "))
            << outcome.message.toStdString();
        EXPECT_EQ(testing_support::readFile(backup), "previous backup");
        EXPECT_TRUE(leftovers(other).isEmpty()) << leftovers(other).join(", ").toStdString();
        EXPECT_FALSE(QFileInfo::exists(SupPrefs::copyRecordPath()));
        EXPECT_EQ(rowsThrough(*db), kRows);
    }
}

// An existing backup that cannot be replaced: a folder of that name, found at once or standing there by
// the time the checked copy would take its place. The folder stays and no copy is left.
TEST_F(MaintenanceTest, BackupThatCannotOverwrite) {
    const QString target = QDir(other).filePath(kName);
    const QString inside = QDir(target).filePath(QStringLiteral("kept.txt"));
    struct Row {
        const char* name;
        bool folderFromTheStart;
    };
    for (const Row& row : {Row{"a folder of that name", true}, Row{"a file that becomes a folder", false}}) {
        SCOPED_TRACE(row.name);
        QDir(target).removeRecursively();
        QFile::remove(target);
        if (row.folderFromTheStart)
            ASSERT_TRUE(testing_support::writeFile(inside, "x"));
        else
            ASSERT_TRUE(testing_support::writeFile(target, "old backup"));
        questions.clear();
        const MaintenanceOutcome outcome =
            DatabaseMaintenance::Backup(*db, other, answer(true), [&](DatabaseMaintenance::BackupStep step) {
                if (step == DatabaseMaintenance::BackupStep::Copied && !row.folderFromTheStart) {
                    QFile::remove(target);
                    testing_support::writeFile(inside, "x");
                }
            });
        EXPECT_EQ(questions.size(), 1);
        EXPECT_EQ(outcome.result, Result::Failed);
        EXPECT_EQ(outcome.message, "Unable to overwrite the file.");
        EXPECT_TRUE(outcome.alert);
        EXPECT_EQ(testing_support::readFile(inside), "x");
        EXPECT_TRUE(leftovers(other).isEmpty()) << leftovers(other).join(", ").toStdString();
        EXPECT_EQ(rowsThrough(*db), kRows);
    }
}

TEST_F(MaintenanceTest, BackupOrMoveWithNothingChosenDoesNothing) {
    const QString aFile = QDir(other).filePath(QStringLiteral("file.txt"));
    ASSERT_TRUE(testing_support::writeFile(aFile, "x"));
    for (const QString& choice : {QString(), aFile, QDir(other).filePath(QStringLiteral("missing"))}) {
        EXPECT_EQ(DatabaseMaintenance::Backup(*db, choice, answer(true)).result, Result::Nothing);
        EXPECT_EQ(DatabaseMaintenance::Move(*db, choice, answer(true)).result, Result::Nothing);
    }
    EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden), QStringList{"file.txt"});
    EXPECT_EQ(rowsThrough(*db), kRows);
}

// Moving into the database's own folder, however spelt, does nothing and leaves the connection open.
TEST_F(MaintenanceTest, MoveToItsOwnFolderDoesNothing) {
    const QString link = QDir(home.path()).filePath(QStringLiteral("link-to-data"));
    ASSERT_TRUE(QFile::link(dbFolder, link));
    for (const QString& spelling : {dbFolder, dbFolder + "/", dbFolder + "//", link}) {
        SCOPED_TRACE(spelling.toStdString());
        const MaintenanceOutcome outcome = DatabaseMaintenance::Move(*db, spelling, answer(true));
        EXPECT_EQ(outcome.result, Result::Nothing);
        EXPECT_TRUE(outcome.message.isEmpty());
        EXPECT_TRUE(db->isConnected());
        EXPECT_EQ(db->filePath(), dbFile());
        EXPECT_EQ(rowsWith(dbFile(), kKey), kRows);
    }
}

// The move on one file system and across file systems: the file, the connection and "Location" follow.
TEST_F(MaintenanceTest, MoveTakesFileConnectionAndLocationAlong) {
    const auto elsewhere = folderOnOtherFileSystem();
    struct Row {
        const char* name;
        QString folder;
    };
    std::vector<Row> rows{{"same file system", other}};
    if (elsewhere)
        rows.push_back({"another file system", elsewhere->path()});
    QString from = dbFolder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const MaintenanceOutcome outcome = DatabaseMaintenance::Move(*db, row.folder, answer(true));
        EXPECT_EQ(outcome.result, Result::Done);
        EXPECT_TRUE(outcome.message.isEmpty());
        EXPECT_EQ(outcome.folder, DatabaseLocation::asFolderPath(row.folder));
        const QString moved = QDir(row.folder).filePath(kName);
        EXPECT_EQ(db->filePath(), moved);
        EXPECT_TRUE(db->isConnected());
        EXPECT_EQ(db->EncryptionKey(), kKey); // reopened without asking for the password
        EXPECT_EQ(rowsThrough(*db), kRows);
        EXPECT_FALSE(QFileInfo::exists(QDir(from).filePath(kName)));
        EXPECT_EQ(DatabaseLocation::databaseFilePath(), moved);
        EXPECT_TRUE(leftovers(row.folder).isEmpty());
        from = row.folder;
    }
    if (!elsewhere)
        GTEST_SKIP() << "no second file system to move across";
}

TEST_F(MaintenanceTest, MoveOntoAnExistingFile) {
    const QString target = QDir(other).filePath(kName);
    // No: nothing moves and the connection stays on the old file.
    ASSERT_TRUE(testing_support::writeFile(target, "someone else's"));
    MaintenanceOutcome outcome = DatabaseMaintenance::Move(*db, other, answer(false));
    EXPECT_EQ(outcome.result, Result::Nothing);
    EXPECT_EQ(testing_support::readFile(target), "someone else's");
    EXPECT_EQ(db->filePath(), dbFile());
    EXPECT_EQ(rowsThrough(*db), kRows);

    // A folder of that name cannot be replaced: refused before anything is closed.
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(QDir().mkpath(target));
    outcome = DatabaseMaintenance::Move(*db, other, answer(true));
    EXPECT_EQ(outcome.result, Result::Failed);
    EXPECT_EQ(outcome.message, "Unable to overwrite file.");
    EXPECT_EQ(rowsThrough(*db), kRows);
    ASSERT_TRUE(QDir(target).removeRecursively());

    // Yes: the file is replaced by the database.
    ASSERT_TRUE(testing_support::writeFile(target, "someone else's"));
    questions.clear();
    outcome = DatabaseMaintenance::Move(*db, other, answer(true));
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(outcome.result, Result::Done);
    EXPECT_EQ(rowsWith(target, kKey), kRows);
    EXPECT_FALSE(QFileInfo::exists(dbFile()));
}

// A failure after the connection was closed puts everything back: the old file, its connection and
// "Location" stay in use, and no copy is left in the chosen folder.
TEST_F(MaintenanceTest, FailedMoveKeepsTheOldDatabaseInUse) {
    const auto elsewhere = folderOnOtherFileSystem();
    struct Row {
        const char* name;
        QString folder;
    };
    // On one file system no data is written, so the failing write is that of "Location"; across file
    // systems it is the copy itself.
    std::vector<Row> rows{{"Location cannot be stored", other}};
    if (elsewhere)
        rows.push_back({"the copy fails", elsewhere->path()});
    // The record of the copy is written before, and it is smaller than the limit.
    SupPrefs::PutPref(PrefKeys::SoundName, QString(8192, QLatin1Char('s')));
    const QString location = SupPrefs::GetPref(PrefKeys::Location);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MaintenanceOutcome outcome;
        {
            FileSizeLimit limit(4096);
            outcome = DatabaseMaintenance::Move(*db, row.folder, answer(true));
        }
        EXPECT_EQ(outcome.result, Result::Failed);
        EXPECT_EQ(outcome.message, "Unable to move the database.");
        EXPECT_TRUE(db->isConnected());
        EXPECT_EQ(db->filePath(), dbFile());
        EXPECT_EQ(rowsThrough(*db), kRows);
        EXPECT_EQ(SupPrefs::GetPref(PrefKeys::Location), location);
        EXPECT_EQ(QDir(row.folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    if (!elsewhere)
        GTEST_SKIP() << "no second file system to move across";
}

// A copy in another folder is made only once the record names it: where the record cannot be written (here
// a folder stands at its path), the backup and the move fail before writing anything there.
TEST_F(MaintenanceTest, NoCopyWithoutItsRecord) {
    ASSERT_TRUE(QDir().mkpath(SupPrefs::copyRecordPath()));
    const MaintenanceOutcome backup = DatabaseMaintenance::Backup(*db, other, answer(true));
    EXPECT_EQ(backup.result, Result::Failed);
    EXPECT_EQ(backup.message, "An error occurred during backup/copy - error code 14");
    const MaintenanceOutcome move = DatabaseMaintenance::Move(*db, other, answer(true));
    EXPECT_EQ(move.result, Result::Failed);
    EXPECT_EQ(move.message, "Unable to move the database.");
    EXPECT_EQ(db->filePath(), dbFile());
    EXPECT_EQ(rowsThrough(*db), kRows);
    EXPECT_TRUE(QDir(other).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFileInfo(SupPrefs::copyRecordPath()).isDir());
}

// When even the old file cannot be opened again (here it vanishes while the connection is closed), the
// outcome says so, so that the window reports the database error and quits.
TEST_F(MaintenanceTest, MoveReportsALostConnection) {
    const QString aside = QDir(home.path()).filePath(QStringLiteral("aside.db"));
    const MaintenanceOutcome outcome = DatabaseMaintenance::Move(*db, other, answer(true), [&](MoveStep step) {
        if (step == MoveStep::Closed)
            QFile::rename(dbFile(), aside);
    });
    EXPECT_EQ(outcome.result, Result::ConnectionLost);
    EXPECT_FALSE(db->isConnected());
    EXPECT_TRUE(db->hasError());
    EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(rowsWith(aside, kKey), kRows);
}

// The next start removes what the record of copies names only when it is a hidden copy of our own naming
// of this database (and its journal); whatever else a damaged or foreign record names stays, the database
// and a finished backup above all.
TEST_F(MaintenanceTest, TheNextStartRemovesOnlyOurRecordedCopies) {
    ASSERT_EQ(DatabaseMaintenance::Backup(*db, other, answer(true)).result, Result::Done);
    const QString backup = QDir(other).filePath(kName);
    const QString hex = QStringLiteral("0123456789abcdef0123456789abcde");
    // A copy's name in folder, told apart by digit.
    const auto copy = [&](const QString& folder, char digit, const QString& suffix) {
        return QDir(folder).filePath("." + kName + "." + hex + QLatin1Char(digit) + "." + suffix);
    };
    const QString missingFolder = QDir(home.path()).filePath(QStringLiteral("Unplugged"));
    const QString folderNamedAsCopy = copy(other, '5', QStringLiteral("backup"));
    const QString linkToDatabase = copy(other, '6', QStringLiteral("move"));
    const QString otherDatabasesCopy = QDir(other).filePath(".Other.db." + hex + "9.backup");
    ASSERT_TRUE(testing_support::writeFile(QDir(folderNamedAsCopy).filePath(QStringLiteral("inside")), "x"));
    ASSERT_TRUE(QFile::link(dbFile(), linkToDatabase));
    struct Entry {
        const char* name;
        QByteArray line;
        QStringList files; // made before the start unless there already
        bool removed;
    };
    const auto line = [](const QString& path) { return QFile::encodeName(path); };
    const std::vector<Entry> entries = {
        {"a backup's copy and its journal",
         line(copy(other, '1', "backup")),
         {copy(other, '1', "backup"), copy(other, '1', "backup") + "-journal"},
         true},
        {"a move's copy", line(copy(other, '2', "move")), {copy(other, '2', "move")}, true},
        {"the database", line(dbFile()), {dbFile()}, false},
        {"a finished backup", line(backup), {backup}, false},
        {"a NUL that would cut the path to the database's",
         line(dbFile()) + "%00/" + line(copy("", '3', "backup")),
         {dbFile()},
         false},
        {"a path through \"..\"",
         line(dbFolder + "/../Other/" + QFileInfo(copy(other, '4', "backup")).fileName()),
         {copy(other, '4', "backup")},
         false},
        {"a relative path",
         line("Other/" + QFileInfo(copy(other, '7', "backup")).fileName()),
         {copy(other, '7', "backup")},
         false},
        {"a folder named as a copy", line(folderNamedAsCopy), {folderNamedAsCopy}, false},
        {"a link named as a copy, to the database", line(linkToDatabase), {linkToDatabase, dbFile()}, false},
        {"a key change's copy", line(copy(other, '8', "rekey")), {copy(other, '8', "rekey")}, false},
        {"another database's copy", line(otherDatabasesCopy), {otherDatabasesCopy}, false},
        {"capital digits",
         line(copy(other, 'A', "backup").replace(hex, hex.toUpper())),
         {copy(other, 'A', "backup").replace(hex, hex.toUpper())},
         false},
        {"no path at all", "\xff\xfe\x01 %zz", {}, false},
    };
    QByteArray record;
    for (const Entry& entry : entries) {
        record += entry.line + '\n';
        for (const QString& file : entry.files) {
            if (!QFileInfo(file).exists()) {
                ASSERT_TRUE(testing_support::writeFile(file, "x")) << entry.name;
            }
        }
    }
    // A copy on a drive that is not there now stays recorded for a later start.
    const QByteArray unplugged = line(copy(missingFolder, 'b', "backup")) + '\n';
    record += unplugged;
    ASSERT_TRUE(testing_support::writeFile(SupPrefs::copyRecordPath(), record));

    Database next(dbFile());
    next.setEncryptionKey(kKey);
    QString password;
    ASSERT_EQ(DatabaseLogin::LogIn(
                  next, [](const QString&) { return kKey; }, password),
              DatabaseLogin::Result::Opened);
    for (const Entry& entry : entries) {
        for (const QString& file : entry.files)
            EXPECT_EQ(QFileInfo(file).exists() || QFileInfo(file).isSymLink(), !entry.removed)
                << entry.name << ": " << file.toStdString();
    }
    EXPECT_EQ(rowsWith(dbFile(), kKey), kRows);
    EXPECT_EQ(rowsWith(backup, kKey), kRows);
    EXPECT_EQ(testing_support::readFile(SupPrefs::copyRecordPath()).toStdString(), unplugged.toStdString());

    // Nor is the database removed when its own name is a link to a file named as a copy.
    const QString linkedDatabase = QDir(home.path()).filePath(QStringLiteral("Linked/") + kName);
    const QString target = copy(other, 'c', QStringLiteral("backup"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(linkedDatabase).absolutePath()));
    ASSERT_TRUE(QFile::copy(dbFile(), target) && QFile::link(target, linkedDatabase));
    ASSERT_TRUE(testing_support::writeFile(SupPrefs::copyRecordPath(), line(target)));
    Database::removeCopyLeftovers(linkedDatabase, SupPrefs::copyRecordPath());
    EXPECT_EQ(rowsWith(linkedDatabase, kKey), kRows);
}

// A backup or a move removes what an interrupted one left before it makes its own copy.
TEST_F(MaintenanceTest, TheNextBackupOrMoveRemovesTheCopiesLeftFirst) {
    const QString third = QDir(home.path()).filePath(QStringLiteral("Third"));
    ASSERT_TRUE(QDir().mkpath(third));
    const QString left = QDir(other).filePath("." + kName + ".0123456789abcdef0123456789abcdef.backup");
    struct Row {
        const char* name;
        std::function<MaintenanceOutcome()> run;
    };
    const std::vector<Row> rows = {
        {"a backup", [&] { return DatabaseMaintenance::Backup(*db, third, answer(true)); }},
        {"a move", [&] { return DatabaseMaintenance::Move(*db, third, answer(true)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(testing_support::writeFile(left, "x") && testing_support::writeFile(left + "-journal", "x"));
        ASSERT_TRUE(testing_support::writeFile(SupPrefs::copyRecordPath(), QFile::encodeName(left) + '\n'));
        EXPECT_EQ(row.run().result, Result::Done);
        EXPECT_TRUE(leftovers(other).isEmpty()) << leftovers(other).join(", ").toStdString();
        EXPECT_FALSE(QFileInfo::exists(SupPrefs::copyRecordPath()));
    }
}

// ---- A process killed in the middle of a backup or a move ----

namespace {

const char* const kKillAt = "OMVIRA_TEST_KILL_AT";
const char* const kCopyTo = "OMVIRA_TEST_COPY_TO";
// Not a step: the child dies in the middle of writing the copy's bytes, once they pass kKillPastBytes.
constexpr int kWhileWriting = -1;
constexpr rlim_t kKillPastBytes = 1024 * 1024;

void killSelf(int) {
    std::raise(SIGKILL);
}

// Where a child is killed, and whether it leaves a hidden copy of the database in the other folder.
struct KillPoint {
    const char* name;
    int at; // a step of the operation, or kWhileWriting
    bool leavesCopy;
};

// In the child: the database that "Location" names, open with the key, and the kill at the step or in
// the middle of writing. Runs the operation with the step reporter.
template <typename Step>
void runKilledChild(const std::function<void(Database&, const QString&, const std::function<void(Step)>&)>& operation) {
    const int killAt = qEnvironmentVariableIntValue(kKillAt);
    Database db(DatabaseLocation::databaseFilePath());
    db.setEncryptionKey(kKey);
    ASSERT_TRUE(db.connect());
    std::optional<FileSizeLimit> limit;
    if (killAt == kWhileWriting)
        limit.emplace(kKillPastBytes, &killSelf);
    operation(db, qEnvironmentVariable(kCopyTo), [killAt](Step step) {
        if (int(step) == killAt)
            std::raise(SIGKILL);
    });
}

void PrintTo(const KillPoint& point, std::ostream* os) {
    *os << point.name;
}

// A database in "Data" that "Location" names, a child process of this test program that copies it into
// another folder and is killed on the way, and what the next start finds.
template <typename Param> class KilledTest : public ::testing::TestWithParam<Param> {
protected:
    // False when there is no second file system to copy across.
    bool makeFolders(bool acrossFileSystems) {
        elsewhere = acrossFileSystems ? folderOnOtherFileSystem() : nullptr;
        if (acrossFileSystems && !elsewhere)
            return false;
        from = QDir(home.path()).filePath(QStringLiteral("Data"));
        to = elsewhere ? elsewhere->path() : QDir(home.path()).filePath(QStringLiteral("Other"));
        return QDir().mkpath(from) && QDir().mkpath(to);
    }
    void makeLocatedDatabase(const KillPoint& point) {
        // Killed while writing, the copy must be larger than the bytes that stop it.
        makeDatabase(from, kKey, point.at == kWhileWriting ? 1000000 : 0);
        SupPrefs::PutPref(PrefKeys::Location, DatabaseLocation::asFolderPath(from));
    }
    // Runs the child test and tells whether it was killed.
    bool killedChild(const char* childTest, const KillPoint& point) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kKillAt), QString::number(point.at));
        environment.insert(QString::fromLatin1(kCopyTo), to);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QString::fromLatin1(childTest),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        const bool finished = child.waitForFinished(30000);
        EXPECT_TRUE(finished);
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
        return finished && child.exitStatus() == QProcess::CrashExit;
    }
    QStringList hiddenFiles(const QString& folder) const {
        return QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    }
    // The next start: the log-in to the database that "Location" names.
    void startAgain() {
        Database db(DatabaseLocation::databaseFilePath());
        db.setEncryptionKey(kKey);
        QString password;
        EXPECT_EQ(DatabaseLogin::LogIn(
                      db, [](const QString&) { return kKey; }, password),
                  DatabaseLogin::Result::Opened);
    }
    // The database where "Location" says, and in each folder nothing else but a whole database: no hidden
    // copy, no journal, and no record of copies left.
    void expectOnlyWholeDatabases() {
        EXPECT_EQ(rowsWith(DatabaseLocation::databaseFilePath(), kKey), kRows);
        for (const QString& folder : {from, to}) {
            const QStringList files =
                QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            EXPECT_TRUE(files.isEmpty() || files == QStringList{kName}) << files.join(", ").toStdString();
            if (files.contains(kName)) {
                EXPECT_EQ(rowsWith(QDir(folder).filePath(kName), kKey), kRows);
            }
        }
        EXPECT_FALSE(QFileInfo::exists(SupPrefs::copyRecordPath()));
    }

    testing_support::FakeEnvironment env;
    QTemporaryDir home;
    std::unique_ptr<QTemporaryDir> elsewhere;
    QString from;
    QString to;
};

} // namespace

// Run only as the child of the tests below: backs up or moves the database that "Location" names into
// the folder it is given, and kills its own process where it is told.
TEST(BackupKilled, DISABLED_Child) {
    runKilledChild<DatabaseMaintenance::BackupStep>([](Database& db, const QString& to, const auto& reached) {
        DatabaseMaintenance::Backup(
            db, to, [](const QString&) { return true; }, reached);
    });
}

TEST(MoveKilled, DISABLED_Child) {
    runKilledChild<MoveStep>([](Database& db, const QString& to, const auto& reached) {
        DatabaseMaintenance::Move(
            db, to, [](const QString&) { return true; }, reached);
    });
}

using BackupKilledTest = KilledTest<KillPoint>;

TEST_P(BackupKilledTest, TheNextStartLeavesTheDatabaseAndAWholeBackupOrNone) {
    const KillPoint point = GetParam();
    ASSERT_TRUE(makeFolders(false));
    makeLocatedDatabase(point);
    ASSERT_TRUE(killedChild("BackupKilled.DISABLED_Child", point));
    EXPECT_EQ(!hiddenFiles(to).isEmpty(), point.leavesCopy) << hiddenFiles(to).join(", ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(SupPrefs::copyRecordPath()));

    startAgain();
    expectOnlyWholeDatabases();
}

INSTANTIATE_TEST_SUITE_P(EveryStep, BackupKilledTest,
                         ::testing::Values(KillPoint{"WhileWriting", kWhileWriting, true},
                                           KillPoint{"Recorded", int(DatabaseMaintenance::BackupStep::Recorded), false},
                                           KillPoint{"Copied", int(DatabaseMaintenance::BackupStep::Copied), true},
                                           KillPoint{"Renamed", int(DatabaseMaintenance::BackupStep::Renamed), false}),
                         [](const auto& info) { return std::string(info.param.name); });

using MoveKilledTest = KilledTest<std::tuple<KillPoint, bool>>;

TEST_P(MoveKilledTest, TheNextStartFindsTheWholeDatabase) {
    const auto [point, acrossFileSystems] = GetParam();
    if (!makeFolders(acrossFileSystems))
        GTEST_SKIP() << "no second file system to move across";
    makeLocatedDatabase(point);
    ASSERT_TRUE(killedChild("MoveKilled.DISABLED_Child", point));
    EXPECT_EQ(!hiddenFiles(to).isEmpty(), point.leavesCopy) << hiddenFiles(to).join(", ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(SupPrefs::copyRecordPath()));

    // What the next start opens is the file in the folder "Location" names, and nothing else is left.
    startAgain();
    expectOnlyWholeDatabases();
}

namespace {

// Every step, on one file system and across two; the bytes are written only across two (on one the
// file takes a second name).
std::vector<std::tuple<KillPoint, bool>> moveKillPoints() {
    const std::vector<KillPoint> points = {
        {"Closed", int(MoveStep::Closed), false},         {"WhileWriting", kWhileWriting, true},
        {"Placed", int(MoveStep::Placed), true},          {"Renamed", int(MoveStep::Renamed), false},
        {"Switched", int(MoveStep::Switched), false},     {"LocationStored", int(MoveStep::LocationStored), false},
        {"OldRemoved", int(MoveStep::OldRemoved), false},
    };
    std::vector<std::tuple<KillPoint, bool>> combined;
    for (const bool across : {false, true})
        for (const KillPoint& point : points)
            if (across || point.at != kWhileWriting)
                combined.emplace_back(point, across);
    return combined;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(EveryStep, MoveKilledTest, ::testing::ValuesIn(moveKillPoints()), [](const auto& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) ? "_AcrossFileSystems" : "_OneFileSystem");
});
