// Defragmenting, backing up and moving the open database: the outcomes, the folder sameness, and that
// no failure or kill loses the database.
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

// Writes larger than bytes fail (for every user, root included) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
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
    SupPrefs::PutPref(PrefKeys::SoundName, QStringLiteral("a preferences file larger than the limit"));
    const QString location = SupPrefs::GetPref(PrefKeys::Location);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MaintenanceOutcome outcome;
        {
            FileSizeLimit limit(32);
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

// ---- A process killed in the middle of a move ----

namespace {

const char* const kKillAt = "OMVIRA_TEST_MOVE_KILL_AT";
const char* const kMoveTo = "OMVIRA_TEST_MOVE_TO";

} // namespace

// Run only as the child of the test below: moves the database that "Location" names into the folder it
// is given, and kills its own process at the given step.
TEST(MoveKilled, DISABLED_Child) {
    const int killAt = qEnvironmentVariableIntValue(kKillAt);
    Database db(DatabaseLocation::databaseFilePath());
    db.setEncryptionKey(kKey);
    ASSERT_TRUE(db.connect());
    DatabaseMaintenance::Move(
        db, qEnvironmentVariable(kMoveTo), [](const QString&) { return true; },
        [killAt](MoveStep step) {
            if (int(step) == killAt)
                std::raise(SIGKILL);
        });
}

class MoveKilledTest : public ::testing::TestWithParam<std::tuple<MoveStep, bool>> {};

TEST_P(MoveKilledTest, TheNextStartFindsTheWholeDatabase) {
    const auto [step, acrossFileSystems] = GetParam();
    testing_support::FakeEnvironment env;
    QTemporaryDir home;
    const auto elsewhere = acrossFileSystems ? folderOnOtherFileSystem() : nullptr;
    if (acrossFileSystems && !elsewhere)
        GTEST_SKIP() << "no second file system to move across";
    const QString from = QDir(home.path()).filePath(QStringLiteral("Data"));
    const QString to = elsewhere ? elsewhere->path() : QDir(home.path()).filePath(QStringLiteral("Other"));
    ASSERT_TRUE(QDir().mkpath(from) && QDir().mkpath(to));
    makeDatabase(from, kKey);
    SupPrefs::PutPref(PrefKeys::Location, DatabaseLocation::asFolderPath(from));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kKillAt), QString::number(int(step)));
    environment.insert(QString::fromLatin1(kMoveTo), to);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MoveKilled.DISABLED_Child"),
                                                          QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    // What the next start opens: the file in the folder "Location" names.
    EXPECT_EQ(rowsWith(DatabaseLocation::databaseFilePath(), kKey), kRows);
}

std::string moveKilledName(const ::testing::TestParamInfo<std::tuple<MoveStep, bool>>& info) {
    static const char* const names[] = {"Closed", "Placed", "Renamed", "Switched", "LocationStored", "OldRemoved"};
    return std::string(names[int(std::get<0>(info.param))]) +
           (std::get<1>(info.param) ? "_AcrossFileSystems" : "_OneFileSystem");
}

INSTANTIATE_TEST_SUITE_P(EveryStep, MoveKilledTest,
                         ::testing::Combine(::testing::Values(MoveStep::Closed, MoveStep::Placed, MoveStep::Renamed,
                                                              MoveStep::Switched, MoveStep::LocationStored,
                                                              MoveStep::OldRemoved),
                                            ::testing::Bool()),
                         moveKilledName);
