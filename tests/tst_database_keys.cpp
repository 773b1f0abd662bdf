// Encrypting, re-keying and decrypting the open database file.
#include "common/OiSchema.h"
#include "platform/Database.h"
#include "support/ChildProcess.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::Database;
using Step = platform::Database::KeyChangeStep;
using testing_support::rowsSeenByAnotherProcess;

namespace {

class DatabaseKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = QDir(dir.path()).filePath(QStringLiteral("Quillbrooke Omvira.db"));
        db = std::make_unique<Database>(path);
        ASSERT_TRUE(db->createFile());
        ASSERT_TRUE(db->execute(QString::fromLatin1(OiSchema::kCreateTable)));
        for (int i = 0; i < 3; ++i) {
            auto st = db->prepare(QStringLiteral("INSERT INTO Oi (What, Remind) VALUES (?, 1)"));
            st.bind(1, QStringLiteral("Reminder %1 with 'quotes'").arg(i));
            ASSERT_TRUE(st.exec());
        }
    }
    // Opens the file afresh with key: whether it opens, and how many reminders it holds.
    std::pair<bool, qint64> openWith(const QString& key) {
        Database other(path);
        other.setEncryptionKey(key);
        if (!other.connect())
            return {false, -1};
        auto st = other.prepare(QStringLiteral("SELECT count(*) FROM Oi"));
        return {true, st.next() ? st.integer(0) : -1};
    }
    qint64 rowsThroughOpenConnection() {
        auto st = db->prepare(QStringLiteral("SELECT count(*) FROM Oi"));
        return st.next() ? st.integer(0) : -1;
    }
    // No temporary copies stay behind in the folder.
    QStringList strayFiles() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".rekey"));
    }
    // The copy a key change is writing, once it exists.
    QString copyPath() const {
        const QStringList copies = strayFiles().filter(QRegularExpression(QStringLiteral("\\.rekey$")));
        return copies.size() == 1 ? QDir(dir.path()).filePath(copies.first()) : QString();
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

TEST_F(DatabaseKeysTest, EncryptRekeyAndDecryptKeepTheRowsAndTheConnection) {
    struct Step {
        const char* name;
        std::function<bool(Database&)> change;
        QString opensWith;
        QString refuses;
    };
    const QString k1 = QStringLiteral("first key");
    const QString k2 = QStringLiteral("sécond \"key\" with 'quotes'");
    const std::vector<Step> steps = {
        {"encrypt a plain file", [&](Database& d) { return d.Encrypt(k1); }, k1, QString()},
        {"change the key", [&](Database& d) { return d.Encrypt(k2); }, k2, k1},
        {"decrypt", [](Database& d) { return d.Decrypt(); }, QString(), k2},
        {"decrypt a plain file", [](Database& d) { return d.Decrypt(); }, QString(), k1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.change(*db)) << db->errorMessage().toStdString();
        EXPECT_TRUE(db->isConnected());
        EXPECT_EQ(db->EncryptionKey(), step.opensWith);
        EXPECT_EQ(rowsThroughOpenConnection(), 3);
        EXPECT_EQ(openWith(step.opensWith), std::make_pair(true, qint64(3)));
        EXPECT_FALSE(openWith(step.refuses).first);
        EXPECT_EQ(rowsSeenByAnotherProcess(path, step.opensWith), 3) << "another process opens it with the key";
        EXPECT_EQ(rowsSeenByAnotherProcess(path, step.refuses), -1);
        EXPECT_TRUE(strayFiles().isEmpty());
    }
}

TEST_F(DatabaseKeysTest, RefusedChangesLeaveTheFileAndConnectionAsTheyWere) {
    const QByteArray before = testing_support::readFile(path);
    EXPECT_FALSE(db->Encrypt(QString()));
    EXPECT_NE(db->errorCode(), 0);
    ASSERT_TRUE(db->begin());
    EXPECT_FALSE(db->Encrypt(QStringLiteral("key")));
    db->rollback();
    EXPECT_TRUE(db->isConnected());
    EXPECT_EQ(rowsThroughOpenConnection(), 3);
    db->close();
    EXPECT_FALSE(db->Encrypt(QStringLiteral("key")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_TRUE(strayFiles().isEmpty());
}

// The file is rewritten beside itself for a new key: it keeps its permissions, and when the
// database is reached through a link, the linked file changes and the link stays a link.
TEST_F(DatabaseKeysTest, NewKeyKeepsPermissionsAndLinks) {
    const auto mode = [](const QString& file) {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(db->Encrypt(QStringLiteral("k1"))) << db->errorMessage().toStdString();
    EXPECT_EQ(mode(path), 0640u);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(db->Encrypt(QStringLiteral("k2"))) << db->errorMessage().toStdString();
    EXPECT_EQ(mode(path), 0600u);

    db->close();
    const QString real = QDir(dir.path()).filePath(QStringLiteral("elsewhere.db"));
    ASSERT_TRUE(QFile::rename(path, real));
    ASSERT_TRUE(QFile::link(real, path));
    ASSERT_TRUE(db->connect());
    ASSERT_TRUE(db->Decrypt()) << db->errorMessage().toStdString();
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(mode(real), 0600u);
    Database direct(real);
    ASSERT_TRUE(direct.connect()) << "the linked file itself is the one decrypted";
    EXPECT_EQ(rowsThroughOpenConnection(), 3);
    EXPECT_TRUE(strayFiles().isEmpty());
}

// A change that breaks before the copy replaces the file leaves the old file, key and connection
// as they were, and no copy behind: for a first key, a new key and a removal alike.
TEST_F(DatabaseKeysTest, FailureBeforeTheRenameKeepsTheOldFileKeyAndConnection) {
    struct Failure {
        const char* name;
        Step at;
        int code; // the error the change reports
        std::function<void()> breakIt;
    };
    // Interrupts the export while the copy is being written (its journal is there).
    const QString folder = dir.path();
    const auto interruptWhileWriting = [](void* folder) {
        const QStringList files = QDir(*static_cast<const QString*>(folder)).entryList(QDir::Files | QDir::Hidden);
        return files.filter(QStringLiteral(".rekey-journal")).isEmpty() ? 0 : 1;
    };
    const std::vector<Failure> failures = {
        {"the export fails", Step::CopyMade, SQLITE_ERROR,
         [&] { sqlite3_progress_handler(db->handle(), 10, interruptWhileWriting, const_cast<QString*>(&folder)); }},
        {"the copy is damaged", Step::Exported, SQLITE_CORRUPT,
         [&] {
             QFile copy(copyPath());
             ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
             copy.seek(copy.size() / 2);
             copy.write(QByteArray(1024, '\x5a'));
         }},
        {"the copy vanishes before the rename", Step::Closed, SQLITE_CANTOPEN,
         [&] { ASSERT_TRUE(QFile::remove(copyPath())); }},
    };
    struct Change {
        const char* name;
        QString from;
        QString to;
    };
    const std::vector<Change> changes = {
        {"first key", QString(), QStringLiteral("k1")},
        {"new key", QStringLiteral("k1"), QStringLiteral("k2")},
        {"removal", QStringLiteral("k1"), QString()},
    };
    for (const auto& change : changes) {
        db->setKeyChangeObserver({});
        if (db->EncryptionKey() != change.from) {
            ASSERT_TRUE(change.from.isEmpty() ? db->Decrypt() : db->Encrypt(change.from));
        }
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::string(change.name) + ": " + failure.name);
            const QByteArray before = testing_support::readFile(path);
            db->setKeyChangeObserver([&](Step step) {
                if (step == failure.at)
                    failure.breakIt();
            });
            EXPECT_FALSE(change.to.isEmpty() ? db->Decrypt() : db->Encrypt(change.to));
            sqlite3_progress_handler(db->handle(), 0, nullptr, nullptr);
            EXPECT_EQ(db->errorCode(), failure.code) << db->errorMessage().toStdString();
            EXPECT_TRUE(db->isConnected());
            EXPECT_EQ(db->EncryptionKey(), change.from);
            EXPECT_EQ(rowsThroughOpenConnection(), 3);
            EXPECT_EQ(testing_support::readFile(path), before);
            EXPECT_EQ(openWith(change.from), std::make_pair(true, qint64(3)));
            EXPECT_TRUE(strayFiles().isEmpty()) << strayFiles().join(' ').toStdString();
        }
    }
}

// In a folder the user may not write, no copy can be made: the change fails, the open connection keeps
// the old key and reads on, and the file stays as it was. As root, folder permissions bind only another
// user, so the change then runs in a process of the user "nobody".
TEST_F(DatabaseKeysTest, ReadOnlyFolderKeepsTheOldFile) {
    const QByteArray before = testing_support::readFile(path);
    const auto readOnly =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const auto writable = readOnly | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnly));
    if (::geteuid() == 0) {
        constexpr uid_t nobody = 65534;
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0);
        const auto child = testing_support::runKeyChangeChild(
            {QStringLiteral("change"), path, QStringLiteral("none"), QString::number(nobody)}, {QString(), "k1"});
        EXPECT_EQ(child.exitCode, 1);
        EXPECT_EQ(child.output, QStringLiteral("error 14 rows 3 key kept"));
    } else {
        EXPECT_FALSE(db->Encrypt(QStringLiteral("k1")));
        EXPECT_EQ(db->errorCode(), SQLITE_CANTOPEN);
        EXPECT_TRUE(db->EncryptionKey().isEmpty());
        EXPECT_EQ(rowsThroughOpenConnection(), 3);
    }
    ASSERT_TRUE(QFile::setPermissions(dir.path(), writable));
    EXPECT_EQ(testing_support::readFile(path), before);
    EXPECT_EQ(openWith(QString()), std::make_pair(true, qint64(3)));
    EXPECT_TRUE(strayFiles().isEmpty());
}

// Only the copies a key change makes of this database are taken for leftovers; anything else in the
// folder, however alike, stays.
TEST_F(DatabaseKeysTest, LeftoversAreOnlyOurOwnCopies) {
    const QString hex = QStringLiteral("0123456789abcdef0123456789abcdef");
    struct Name {
        QString file;
        bool ours;
    };
    const std::vector<Name> names = {
        {".Quillbrooke Omvira.db." + hex + ".rekey", true},
        {".Quillbrooke Omvira.db." + hex + ".rekey-journal", true},
        {".Quillbrooke Omvira.db." + hex.left(31) + ".rekey", false},
        {".Quillbrooke Omvira.db." + hex.toUpper() + ".rekey", false},
        {".Quillbrooke Omvira.db." + hex + ".rekey.bak", false},
        {"Quillbrooke Omvira.db." + hex + ".rekey", false},
        {".Other.db." + hex + ".rekey", false},
        {".Quillbrooke OmviraXdb." + hex + ".rekey", false},
        {"Quillbrooke Omvira.db-journal", false},
        {"Quillbrooke Omvira backup.db", false},
    };
    for (const auto& name : names) {
        EXPECT_EQ(Database::isKeyChangeCopy(QStringLiteral("Quillbrooke Omvira.db"), name.file), name.ours)
            << name.file.toStdString();
        ASSERT_TRUE(testing_support::writeFile(QDir(dir.path()).filePath(name.file), "x"));
    }
    EXPECT_EQ(Database::removeCopyLeftovers(path), 2);
    for (const auto& name : names)
        EXPECT_EQ(QFileInfo::exists(QDir(dir.path()).filePath(name.file)), !name.ours) << name.file.toStdString();

    // A change removes the leftovers of an earlier one before it starts.
    const QString old = QDir(dir.path()).filePath(names[0].file);
    ASSERT_TRUE(testing_support::writeFile(old, "x"));
    ASSERT_TRUE(db->Encrypt(QStringLiteral("k1")));
    EXPECT_FALSE(QFileInfo::exists(old));
}

} // namespace
