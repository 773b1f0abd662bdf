// Start-up: first run, existing preferences, no tray, the locked database and damaged files.
#include "alerts/ReminderWindow.h"
#include "app/App.h"
#include "app/DatabaseLogin.h"
#include "app/LogInWindow.h"
#include "common/DatabaseErrors.h"
#include "common/DatabaseLocation.h"
#include "common/OiSchema.h"
#include "common/SBarIcon.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "listwindow/Toolbar1.h"
#include "platform/Folders.h"
#include "support/Fakes.h"
#include "support/Files.h"
#include "support/StartupFixture.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using testing_support::FakeEnvironment;
using testing_support::flushDeletes;
using testing_support::makeRow;
using testing_support::readFile;
using testing_support::TestDatabase;
using testing_support::writeFile;

namespace {

class StartupTest : public testing_support::StartupFixture {
protected:
    // Answers each of app's password prompts with Quit, counting them in quitPrompts.
    void quitAtPrompt(App& app) {
        app.setPasswordPrompt([this](const QString&) {
            ++quitPrompts;
            return QString();
        });
    }
    void writePrefs(const QByteArray& contents) {
        ASSERT_TRUE(writeFile(QDir(env.quillbrookeFolder()).filePath(SupPrefs::fileNameFor(platform::executableName())),
                              contents));
    }

    int quitPrompts = 0;
};

TEST_F(StartupTest, FirstRunWritesDefaultsCreatesDatabaseAndShowsWindow) {
    App app;
    app.Event_Open();
    ASSERT_FALSE(app.quitRequested());

    const QStringList lines = QString::fromUtf8(readFile(SupPrefs::PrefFileName())).split('\n', Qt::SkipEmptyParts);
    const QString folder = QDir(env.quillbrookeFolder()).absolutePath() + QLatin1Char('/');
    const QStringList expected = {"X=-1",
                                  "Y=-1",
                                  "W=460",
                                  "H=240",
                                  "ShowOnStart=True",
                                  "AlertOnStart=True",
                                  "AddToLogInItems=False",
                                  "Location=" + folder,
                                  "ConfirmDelete=True",
                                  "SnoozeMins=5",
                                  "Sound=False",
                                  "SoundName=Tink",
                                  "Volume=50",
                                  "Speak=False",
                                  "ShowNotes=True",
                                  "Launch=True"};
    EXPECT_EQ(lines, expected);

    EXPECT_TRUE(QFile::exists(defaultDatabasePath()));
    EXPECT_TRUE(app.DB().isConnected());
    auto st = app.DB().prepare(QStringLiteral("SELECT count(*) FROM Oi"));
    EXPECT_TRUE(st.next());
    ASSERT_NE(MainWindow::existing(), nullptr);
    EXPECT_TRUE(MainWindow::existing()->isVisible());
    EXPECT_EQ(MainWindow::existing()->windowTitle(), QStringLiteral("Quillbrooke Omvira"));
    EXPECT_NE(app.Timer1(), nullptr);
    EXPECT_TRUE(env.messages.shown.empty());
}

TEST_F(StartupTest, ExistingPreferencesWithoutShowOnStartWriteNothingAndKeepWindowHidden) {
    writePrefs("Sound=False\n");
    const QByteArray before = readFile(SupPrefs::PrefFileName());
    App app;
    app.Event_Open();
    EXPECT_EQ(readFile(SupPrefs::PrefFileName()), before);
    ASSERT_NE(MainWindow::existing(), nullptr);
    EXPECT_FALSE(MainWindow::existing()->isVisible());
    EXPECT_FALSE(MainWindow::existing()->UpdateListFirstTime);
    EXPECT_TRUE(MainWindow::existing()->FirstTimeOpen);
}

// A FIFO where the preferences file should be: start-up neither waits on it nor replaces it; it
// runs on the built-in defaults, as with any preferences file it cannot read.
TEST_F(StartupTest, FifoInPlaceOfThePreferencesNeitherHangsNorIsReplaced) {
    const QString prefs = QDir(env.quillbrookeFolder()).filePath(SupPrefs::fileNameFor(platform::executableName()));
    ASSERT_TRUE(testing_support::makeFifo(prefs));
    EXPECT_TRUE(testing_support::finishesWithoutWaitingOn(prefs, [] {
        App app;
        app.Event_Open();
        EXPECT_FALSE(app.quitRequested());
        ASSERT_NE(MainWindow::existing(), nullptr);
        EXPECT_FALSE(MainWindow::existing()->isVisible()); // "ShowOnStart" reads as missing
        MainWindow::destroyInstance();
    }));
    EXPECT_FALSE(QFileInfo(prefs).isFile());
    EXPECT_TRUE(QFileInfo::exists(prefs));
    EXPECT_TRUE(QFile::exists(defaultDatabasePath()));
}

TEST_F(StartupTest, LeftoversOfAKilledPreferencesWriteAreRemoved) {
    writePrefs("ShowOnStart=False\n");
    const QString leftover = SupPrefs::PrefFileName() + QStringLiteral(".saving-QwErTy");
    ASSERT_TRUE(writeFile(leftover, "ShowOnStart=True\n"));
    App app;
    app.Event_Open();
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_EQ(readFile(SupPrefs::PrefFileName()), "ShowOnStart=False\n");
}

TEST_F(StartupTest, NoTrayShowsMessageAndQuitsBeforeLogIn) {
    SBarIcon::setTrayProbe([] { return false; }, 0);
    App app;
    quitAtPrompt(app);
    app.Event_Open();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(env.messages.texts(), QStringList{"This application requires a desktop with a system tray."});
    EXPECT_EQ(quitPrompts, 0);
    EXPECT_FALSE(QFile::exists(defaultDatabasePath()));
    EXPECT_EQ(app.Timer1(), nullptr);
    EXPECT_EQ(MainWindow::existing(), nullptr);
}

TEST_F(StartupTest, LockedDatabaseAsksAgainAfterWrongPasswordThenOpens) {
    const QString password = QStringLiteral("it's \"sé'cret\"");
    makeDatabase(password);
    App app;
    QStringList prompts;
    QStringList answers = {QStringLiteral("wrong"), password};
    app.setPasswordPrompt([&](const QString& prompt) {
        prompts << prompt;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    app.Event_Open();
    EXPECT_FALSE(app.quitRequested());
    EXPECT_EQ(prompts, QStringList(2, "Enter master password to unlock the database:"));
    EXPECT_EQ(env.messages.texts(), QStringList{"You entered an incorrect password."});
    EXPECT_TRUE(app.DB().isConnected());
    EXPECT_EQ(app.MasterPassword, password);
}

// The tray item is up during the log-in, but a click on it waits for the database: the main
// window's first refresh must not run against a database that is not open yet.
TEST_F(StartupTest, TrayClickDuringTheLogInIsIgnored) {
    makeDatabase(QStringLiteral("pw"));
    {
        platform::Database db(defaultDatabasePath());
        db.setEncryptionKey(QStringLiteral("pw"));
        ASSERT_TRUE(db.connect());
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Oi (What, Remind) VALUES ('Water the plants', 0)")));
    }
    App app;
    bool windowDuringLogIn = true;
    app.setPasswordPrompt([&](const QString&) {
        emit app.statusitem()->Event_Action();
        windowDuringLogIn = MainWindow::existing() != nullptr;
        return QStringLiteral("pw");
    });
    app.Event_Open();
    ASSERT_FALSE(app.quitRequested());
    EXPECT_FALSE(windowDuringLogIn);
    ASSERT_NE(MainWindow::existing(), nullptr);
    EXPECT_EQ(MainWindow::existing()->ListCount(), 1);

    MainWindow::existing()->hide();
    emit app.statusitem()->Event_Action();
    EXPECT_TRUE(MainWindow::existing()->isVisible()) << "after the log-in a click shows the window";
}

// A click on the tray item, and a second start handing over, bring forward the window the user has to answer: the
// topmost modal window, shown, unminimised and active, also when the window manager minimised it alone; with none,
// the list window.
TEST_F(StartupTest, TrayClickAndSecondStartBringForwardTheWindowThatWaitsForAnAnswer) {
    App app;
    app.Event_Open();
    ASSERT_FALSE(app.quitRequested());
    MainWindow* list = MainWindow::existing();
    ASSERT_NE(list, nullptr);

    const std::pair<const char*, std::function<void()>> triggers[] = {
        {"tray click", [&app] { emit app.statusitem()->Event_Action(); }},
        {"second start", [&app] { app.OtherCopyStarted(); }},
    };
    // The master-password dialog over the preferences window over the list window, each modal to the one below;
    // the dialog keeps its minimise button.
    auto sheetOver = [](QWidget* parent, Qt::WindowFlags flags) {
        auto* sheet = new QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | flags);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->setWindowModality(Qt::WindowModal);
        sheet->show();
        return sheet;
    };
    for (const auto& [name, trigger] : triggers) {
        SCOPED_TRACE(name);
        QPointer<QDialog> prefs = sheetOver(list, Qt::WindowCloseButtonHint);
        QPointer<QDialog> password = sheetOver(prefs, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
        ASSERT_TRUE(QTest::qWaitForWindowActive(password));
        password->setWindowState(password->windowState() | Qt::WindowMinimized);
        list->activateWindow(); // where the window manager's focus went
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));

        trigger();
        EXPECT_TRUE(password->isVisible());
        EXPECT_FALSE(password->isMinimized());
        EXPECT_TRUE(QTest::qWaitForWindowActive(password)) << "the dialog gets the keys";
        EXPECT_TRUE(list->isVisible());
        delete password;
        delete prefs;

        // A message over everything while the list window is hidden in the tray.
        list->hide();
        QPointer<QDialog> message = new QDialog(nullptr, Qt::Dialog);
        message->setWindowModality(Qt::ApplicationModal);
        message->show();
        trigger();
        EXPECT_TRUE(QTest::qWaitForWindowActive(message)) << "the message gets the keys";
        delete message;

        // Nothing waits: the list window comes forward.
        list->hide();
        trigger();
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
    }
}

// The file missing when an attempt begins (removed while the wrong-password message was up):
// the prompt asks for the password of a new database, which is then made locked with it.
TEST_F(StartupTest, FileGoneAfterAWrongPasswordAsksForANewPassword) {
    makeDatabase(QStringLiteral("old"));
    env.messages.onShow = [this](const QString&) { QFile::remove(defaultDatabasePath()); };
    App app;
    QStringList prompts;
    app.setPasswordPrompt([&](const QString& prompt) {
        prompts << prompt;
        return prompts.size() == 1 ? QStringLiteral("wrong") : QStringLiteral("fresh");
    });
    app.Event_Open();
    ASSERT_FALSE(app.quitRequested());
    EXPECT_EQ(prompts, QStringList({"Enter master password to unlock the database:",
                                    "Enter a master password for the new database, do not forget it!"}));
    EXPECT_EQ(env.messages.texts(), QStringList{"You entered an incorrect password."});
    app.DB().close();
    platform::Database reopened(defaultDatabasePath());
    reopened.setEncryptionKey(QStringLiteral("fresh"));
    ASSERT_TRUE(reopened.connect());
    EXPECT_TRUE(reopened.prepare(QStringLiteral("SELECT count(*) FROM Oi")).next());
}

// A database file that cannot be made (here a folder stands where the file should be): the
// creation message, then quit, with no timer and no main window.
TEST_F(StartupTest, DatabaseThatCannotBeCreatedQuitsWithMessage) {
    ASSERT_TRUE(QDir().mkpath(defaultDatabasePath()));
    App app;
    app.Event_Open();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(env.messages.texts(), QStringList{"There was an error when creating the database."});
    EXPECT_FALSE(app.DB().isConnected());
    EXPECT_EQ(app.Timer1(), nullptr);
    EXPECT_EQ(MainWindow::existing(), nullptr);
    EXPECT_TRUE(QFileInfo(defaultDatabasePath()).isDir());
}

// The database error report: its two texts, and with the roll-back flag no transaction stays open
// while the message waits for the user.
TEST_F(StartupTest, DisplayDatabaseErrorTextsAndRollBackBeforeTheMessage) {
    EXPECT_EQ(DatabaseErrors::text(26, QStringLiteral("file is not a database")),
              QStringLiteral("You entered an incorrect password."));
    EXPECT_EQ(DatabaseErrors::text(1, QStringLiteral("no such table: Nowhere")),
              QStringLiteral("Database error: 1\nno such table: Nowhere"));

    makeDatabase(QString());
    platform::Database db(defaultDatabasePath());
    ASSERT_TRUE(db.connect());
    struct Case {
        const char* name;
        bool rollback;
        bool openWhileShown;
        qint64 rowsAfter;
    };
    const Case cases[] = {
        {"with roll-back", true, false, 0},
        {"without roll-back", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.messages.shown.clear();
        ASSERT_TRUE(db.begin());
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Oi (What) VALUES ('half done')")));
        EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO Nowhere VALUES (1)")));
        bool openWhileShown = !c.openWhileShown;
        env.messages.onShow = [&](const QString&) { openWhileShown = db.inTransaction(); };
        DatabaseErrors::display(db, c.rollback);
        EXPECT_EQ(openWhileShown, c.openWhileShown);
        ASSERT_EQ(env.messages.shown.size(), 1u);
        EXPECT_TRUE(env.messages.shown[0].text.startsWith(QStringLiteral("Database error: 1\n")));
        EXPECT_EQ(env.messages.shown[0].frame, platform::MessagePresenter::Frame::MovableModal);
        EXPECT_TRUE(env.messages.shown[0].alert);
        if (db.inTransaction()) {
            ASSERT_TRUE(db.commit());
        }
        auto count = db.prepare(QStringLiteral("SELECT count(*) FROM Oi"));
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.integer(0), c.rowsAfter);
    }
}

TEST_F(StartupTest, QuitOnThePromptQuitsWithoutMessage) {
    makeDatabase(QStringLiteral("pw"));
    App app;
    quitAtPrompt(app);
    app.Event_Open();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_TRUE(env.messages.shown.empty());
    EXPECT_EQ(app.Timer1(), nullptr);
}

// Closing the real prompt from the window manager quits, as its Quit button does.
TEST_F(StartupTest, WindowManagerCloseOfThePromptQuits) {
    makeDatabase(QStringLiteral("pw"));
    App app;
    QTimer::singleShot(0, [] {
        auto* prompt = qobject_cast<LogInWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        prompt->edPassword()->setText(QStringLiteral("pw"));
        EXPECT_TRUE(testing_support::windowManagerClose(prompt));
    });
    // Should the close be lost, the prompt would wait for ever: a watchdog presses Quit instead.
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (auto* prompt = qobject_cast<LogInWindow*>(QApplication::activeModalWidget())) {
            watchdogFired = true;
            prompt->btnCancel()->click();
        }
    });
    watchdog.start(5000);
    app.Event_Open();
    EXPECT_FALSE(watchdogFired) << "the close did not end the prompt";
    EXPECT_TRUE(app.quitRequested());
    EXPECT_TRUE(env.messages.shown.empty());
    EXPECT_FALSE(app.DB().isConnected());
    EXPECT_EQ(app.Timer1(), nullptr);
}

TEST_F(StartupTest, FileRemovedWhileLockedCreatesNewLockedDatabase) {
    makeDatabase(QStringLiteral("old"));
    App app;
    QStringList prompts;
    app.setPasswordPrompt([&](const QString& prompt) {
        prompts << prompt;
        if (prompts.size() == 1) {
            QFile::remove(defaultDatabasePath());
            return QStringLiteral("wrong");
        }
        return QStringLiteral("fresh");
    });
    app.Event_Open();
    ASSERT_FALSE(app.quitRequested());
    ASSERT_EQ(prompts.size(), 1); // the file was gone at OK: created with that password at once
    app.DB().close();
    platform::Database reopened(defaultDatabasePath());
    EXPECT_FALSE(reopened.connect());
    EXPECT_EQ(reopened.errorCode(), 26);
    reopened.setEncryptionKey(QStringLiteral("wrong"));
    EXPECT_TRUE(reopened.connect());
}

// Files that no password can open get a clear message, the application quits, and the file
// stays exactly as it was.
TEST_F(StartupTest, UnreadableFilesQuitWithMessageAndStayUntouched) {
    struct Case {
        const char* name;
        std::function<QByteArray()> make;
        const char* messageStart;
    };
    const std::vector<Case> cases = {
        {"text file", [] { return QByteArray("These are not the reminders you are looking for.\n"); },
         "Database error: 26"},
        {"damaged plain database",
         [this] {
             makeDatabase(QString());
             QByteArray bytes = readFile(defaultDatabasePath());
             for (int i = 100; i < bytes.size(); ++i)
                 bytes[i] = char(0xA5);
             return bytes;
         },
         "Database error: "},
        {"table lacking columns",
         [this] {
             QDir().mkpath(env.quillbrookeFolder());
             {
                 platform::Database db(defaultDatabasePath());
                 EXPECT_TRUE(db.createFile());
                 EXPECT_TRUE(db.execute(QStringLiteral("create table Oi (What varchar, Notes varchar, "
                                                       "Remind integer, ID integer NOT NULL PRIMARY KEY)")));
                 EXPECT_TRUE(db.execute(QStringLiteral("insert into Oi (What, Remind) values ('Dentist', 1)")));
             }
             return readFile(defaultDatabasePath());
         },
         "Database error: 1\nno such column: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(defaultDatabasePath());
        const QByteArray bytes = c.make();
        ASSERT_TRUE(writeFile(defaultDatabasePath(), bytes));
        env.messages.shown.clear();
        quitPrompts = 0;
        App app;
        quitAtPrompt(app);
        app.Event_Open();
        EXPECT_TRUE(app.quitRequested());
        EXPECT_EQ(quitPrompts, 0);
        ASSERT_EQ(env.messages.shown.size(), 1u);
        EXPECT_TRUE(env.messages.shown[0].text.startsWith(QString::fromLatin1(c.messageStart)))
            << env.messages.shown[0].text.toStdString();
        EXPECT_EQ(readFile(defaultDatabasePath()), bytes);
        MainWindow::destroyInstance();
    }
}

// The application links the alert side to the main window: the alert on start disables the main window's
// commands, and OK writes through the application's connection and gives the commands back.
TEST_F(StartupTest, AlertOnStartReachesTheMainWindowThroughTheApplication) {
    writePrefs("ShowOnStart=False\nAlertOnStart=True\n");
    TestDatabase tdb(env.quillbrookeFolder());
    const qint64 missed = tdb.insert(makeRow(KindOnce, QStringLiteral("04-03-2011"), QStringLiteral("09:30AM")));
    App app;
    app.Event_Open();
    ASSERT_FALSE(app.quitRequested());

    ReminderWindow* alert = ReminderWindow::existing();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->listedIds(), QList<qint64>{missed});
    MainWindow* main = MainWindow::existing();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->Toolbar11()->btnNew->isEnabled());

    alert->btnOK()->click();
    flushDeletes();
    EXPECT_EQ(ReminderWindow::existing(), nullptr);
    EXPECT_TRUE(tdb.row(missed).acknowledged);
    EXPECT_TRUE(main->Toolbar11()->btnNew->isEnabled());
    EXPECT_TRUE(env.messages.shown.empty());
}

// Sitting in the tray, the hidden window holds no rows until it is first opened: the alert on
// start still comes, an alert's OK refreshes nothing into it, and opening it lists everything.
TEST_F(StartupTest, HiddenStartKeepsNoRowsUntilTheWindowIsOpened) {
    writePrefs("ShowOnStart=False\nAlertOnStart=True\nSound=False\n");
    TestDatabase tdb(env.quillbrookeFolder());
    const qint64 missed = tdb.insert(makeRow(KindOnce, QStringLiteral("04-03-2011"), QStringLiteral("09:30AM")));
    tdb.insert(makeRow(KindDaily, QStringLiteral("04-03-2011"), QStringLiteral("07:30AM")));
    App app;
    app.Event_Open();
    MainWindow* main = MainWindow::existing();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(ReminderWindow::existing(), nullptr);
    EXPECT_EQ(ReminderWindow::existing()->listedIds(), QList<qint64>{missed});
    EXPECT_EQ(main->ListCount(), 0);

    ReminderWindow::existing()->btnOK()->click();
    flushDeletes();
    EXPECT_EQ(main->ListCount(), 0);

    main->LoadEverything(); // the first click on the tray item
    EXPECT_EQ(main->ListCount(), 2);
    main->UpdateList(0);
    EXPECT_EQ(main->ListCount(), 2);
}

TEST_F(StartupTest, FileWithoutTableGetsIt) {
    QDir().mkpath(env.quillbrookeFolder());
    {
        platform::Database db(defaultDatabasePath());
        ASSERT_TRUE(db.createFile());
    }
    App app;
    app.Event_Open();
    ASSERT_FALSE(app.quitRequested());
    auto st = app.DB().prepare(QStringLiteral("SELECT count(*) FROM Oi"));
    EXPECT_TRUE(st.next());
    EXPECT_TRUE(env.messages.shown.empty());
}

// The default folder cannot be made (a file stands in its place): the database goes to Documents
// and start-up goes on, rather than quitting because no database file could be created.
TEST_F(StartupTest, DefaultFolderThatCannotBeMadeFallsBackToDocuments) {
    ASSERT_TRUE(writeFile(env.quillbrookeFolder(), "not a folder"));
    const QString documents = QDir(platform::documentsFolder()).absolutePath() + QLatin1Char('/');
    EXPECT_EQ(DatabaseLocation::LocationFolder(), documents);
    App app;
    app.Event_Open();
    ASSERT_FALSE(app.quitRequested());
    EXPECT_TRUE(QFile::exists(documents + QStringLiteral("Quillbrooke Omvira.db")));
    EXPECT_TRUE(app.DB().isConnected());
}

// Two copies started together on a first run: the other one makes the table while this one is
// about to. The table is there, so this one goes on instead of reporting a failure.
TEST_F(StartupTest, TableMadeMeanwhileByAnotherCopyCounts) {
    QDir().mkpath(env.quillbrookeFolder());
    platform::Database db(defaultDatabasePath());
    ASSERT_TRUE(db.createFile());
    std::promise<void> holding;
    std::thread other([&] {
        platform::Database second(defaultDatabasePath());
        ASSERT_TRUE(second.connect());
        // It holds the write lock with the table made but not committed: this copy sees no
        // table, waits for the lock, and then finds the table made.
        ASSERT_TRUE(second.execute(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(second.execute(QString::fromLatin1(OiSchema::kCreateTable)));
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(second.execute(QStringLiteral("COMMIT")));
    });
    holding.get_future().wait();
    EXPECT_TRUE(DatabaseLogin::ensureTable(db));
    other.join();
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM Oi"));
    EXPECT_TRUE(st.next());
}

TEST_F(StartupTest, LocationFolderRule) {
    const QString fallback = QDir(env.quillbrookeFolder()).absolutePath() + QLatin1Char('/');
    const QString existing = QDir(env.home()).filePath(QStringLiteral("Reminders"));
    QDir().mkpath(existing);
    const QString aFile = QDir(env.home()).filePath(QStringLiteral("a-file"));
    ASSERT_TRUE(writeFile(aFile, "x"));
    struct Case {
        const char* name;
        QString location;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"missing key", QString(), fallback},
        {"empty", QStringLiteral(""), fallback},
        {"missing folder", QDir(env.home()).filePath(QStringLiteral("gone")), fallback},
        {"a file", aFile, fallback},
        {"existing folder without separator", existing, existing + QLatin1Char('/')},
        {"existing folder with separator", existing + QLatin1Char('/'), existing + QLatin1Char('/')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(SupPrefs::PrefFileName());
        if (!c.location.isNull())
            SupPrefs::PutPref(QStringLiteral("Location"), c.location);
        EXPECT_EQ(DatabaseLocation::LocationFolder(), c.expected);
    }
}

// The log-in window itself: blank OK does nothing, Return is OK, Quit gives the empty text.
TEST_F(StartupTest, LogInWindowButtons) {
    {
        LogInWindow window;
        window.show();
        window.edPassword()->setText(QStringLiteral("   "));
        window.btnOk()->click();
        EXPECT_TRUE(window.isVisible());
        window.edPassword()->setText(QStringLiteral("  pass word  "));
        // Only the main Return key is OK; the keypad's Enter is a key of its own.
        testing_support::sendKey(window.edPassword(), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(window.isVisible());
        testing_support::sendKey(window.edPassword(), Qt::Key_Return);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.password(), QStringLiteral("pass word"));
    }
    {
        LogInWindow window;
        window.show();
        window.edPassword()->setText(QStringLiteral("typed"));
        window.btnCancel()->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.password().isEmpty());
    }
    {
        // A close from the window manager is the window's own way out, Quit, whatever was typed;
        // a minimise from it is undone, so the prompt never waits unseen.
        LogInWindow window;
        window.show();
        window.edPassword()->setText(QStringLiteral("typed"));
        EXPECT_TRUE(testing_support::windowManagerMinimiseUndone(&window));
        EXPECT_TRUE(testing_support::windowManagerClose(&window));
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), QDialog::Rejected);
        EXPECT_TRUE(window.password().isEmpty());
    }
    {
        LogInWindow window;
        EXPECT_EQ(window.edPassword()->echoMode(), QLineEdit::Password);
        window.cbReveal()->setChecked(true);
        EXPECT_EQ(window.edPassword()->echoMode(), QLineEdit::Normal);
        window.cbReveal()->setChecked(false);
        EXPECT_EQ(window.edPassword()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillbrooke Omvira"));
    }
}

} // namespace
