// A key change killed at any moment: the file opens with the old or the new key, and the next start
// removes the copies the change left behind before it asks for the password.
#include "app/App.h"
#include "listwindow/MainWindow.h"
#include "platform/Database.h"
#include "support/ChildProcess.h"
#include "support/StartupFixture.h"

#include <QDir>
#include <gtest/gtest.h>

using testing_support::rowsSeenByAnotherProcess;
using testing_support::runKeyChangeChild;

namespace {

constexpr int kRows = 200;

class KeyChangeInterruptedTest : public testing_support::StartupFixture {
protected:
    // Makes the database afresh, locked with key when given, holding kRows reminders with long notes.
    void makeFilledDatabase(const QString& key) {
        QFile::remove(defaultDatabasePath());
        makeDatabase(key);
        platform::Database db(defaultDatabasePath());
        db.setEncryptionKey(key);
        ASSERT_TRUE(db.connect());
        ASSERT_TRUE(db.begin());
        for (int i = 0; i < kRows; ++i) {
            auto insert = db.prepare(QStringLiteral("INSERT INTO Oi (What, Notes, Remind) VALUES (?, ?, 0)"));
            insert.bind(1, QStringLiteral("Reminder %1").arg(i)).bind(2, QString(500, QLatin1Char('n')));
            ASSERT_TRUE(insert.exec());
        }
        ASSERT_TRUE(db.commit());
    }
    // The files of the database folder, leaving out the preferences file that lives there too.
    QStringList databaseFolderFiles() const {
        QStringList files = QDir(env.quillbrookeFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        files.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".prefs")); });
        return files;
    }
};

TEST_F(KeyChangeInterruptedTest, NextStartLeavesOnlyTheDatabase) {
    struct Change {
        const char* name;
        QString from;
        QString to;
    };
    const std::vector<Change> changes = {
        {"first key", QString(), QStringLiteral("k1")},
        {"new key", QStringLiteral("k1"), QStringLiteral("k2 'é\"")},
        {"removal", QStringLiteral("k1"), QString()},
    };
    struct KillPoint {
        const char* step;
        bool copyLeft;    // a copy of the database is left beside it
        bool newKeyOpens; // the change had replaced the file
    };
    const std::vector<KillPoint> points = {
        {"copy-made", true, false}, {"export", true, false}, {"exported", true, false}, {"verified", true, false},
        {"flushed", true, false},   {"closed", true, false}, {"renamed", false, true},
    };
    for (const auto& change : changes) {
        for (const auto& point : points) {
            SCOPED_TRACE(std::string(change.name) + ", killed at " + point.step);
            makeFilledDatabase(change.from);
            const auto child = runKeyChangeChild({QStringLiteral("change"), defaultDatabasePath(), point.step},
                                                 {change.from, change.to});
            ASSERT_TRUE(child.killed) << child.output.toStdString();

            const QString opensWith = point.newKeyOpens ? change.to : change.from;
            const QString refuses = point.newKeyOpens ? change.from : change.to;
            EXPECT_EQ(rowsSeenByAnotherProcess(defaultDatabasePath(), opensWith), kRows);
            EXPECT_EQ(rowsSeenByAnotherProcess(defaultDatabasePath(), refuses), -1);
            EXPECT_EQ(databaseFolderFiles().size() > 1, point.copyLeft)
                << databaseFolderFiles().join(' ').toStdString();

            App app;
            QStringList leftAtPrompt;
            int prompts = 0;
            app.setPasswordPrompt([&](const QString&) {
                ++prompts;
                leftAtPrompt = databaseFolderFiles();
                return opensWith;
            });
            app.Event_Open();
            ASSERT_FALSE(app.quitRequested());
            EXPECT_EQ(databaseFolderFiles(), QStringList{"Quillbrooke Omvira.db"});
            EXPECT_EQ(prompts, opensWith.isEmpty() ? 0 : 1)
                << "a password is asked for exactly when the file is locked";
            if (!opensWith.isEmpty()) {
                EXPECT_EQ(leftAtPrompt, QStringList{"Quillbrooke Omvira.db"}) << "gone before the log-in asks";
            }
            auto rows = app.DB().prepare(QStringLiteral("SELECT count(*) FROM Oi"));
            ASSERT_TRUE(rows.next());
            EXPECT_EQ(rows.integer(0), kRows);
            app.Event_Close();
            MainWindow::destroyInstance();
        }
    }
}

} // namespace
