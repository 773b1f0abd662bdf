// Encrypting, re-keying and decrypting the open database file.
#include "common/OiSchema.h"
#include "platform/Database.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::Database;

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

} // namespace
