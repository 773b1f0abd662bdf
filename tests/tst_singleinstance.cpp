// One running copy per user: a later start hands over to the running copy, and a killed copy's
// lock does not stand in the way. Started as real processes of the application.
#include "app/App.h"
#include "common/PrefKeys.h"
#include "common/SBarIcon.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "platform/SingleInstance.h"
#include "support/Fakes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/file.h>

using platform::SingleInstance;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString lockFile() const { return QDir(runtime.path()).filePath(QStringLiteral("quillbrooke-omvira.lock")); }

    // A regular file in the runtime folder: neither it nor anything under it can hold a file, for
    // root too (who ignores a folder's permissions), so it stands in for a read-only folder.
    QString regularFile() const {
        const QString path = QDir(runtime.path()).filePath(QStringLiteral("not-a-folder"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // Starts the application as its own process, in this test's home and runtime folders; changes
    // override its environment.
    void start(QProcess& process, const QProcessEnvironment& changes = {}) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), env.home());
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(env.home()).filePath(QStringLiteral(".config")));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(changes);
        process.setProcessEnvironment(e);
        process.start(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/quillbrooke-omvira")));
        ASSERT_TRUE(process.waitForStarted());
    }

    // Serves this process's events (the running copy's side) until the process ends or time is up.
    static bool serveUntilFinished(QProcess& process, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (process.state() != QProcess::NotRunning && timer.elapsed() < timeoutMs) {
            QCoreApplication::processEvents();
            process.waitForFinished(10);
        }
        return process.state() == QProcess::NotRunning;
    }

    testing_support::FakeEnvironment env;
    QTemporaryDir runtime;
};

TEST_F(SingleInstanceTest, ASecondStartHandsOverAndTouchesNothing) {
    SingleInstance running({runtime.path()});
    ASSERT_TRUE(running.claim());
    int requests = 0;
    QObject::connect(&running, &SingleInstance::showRequested, [&requests] { ++requests; });

    QProcess second;
    start(second);
    ASSERT_TRUE(serveUntilFinished(second, 10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(requests, 1);
    // Neither the preferences nor the database were made, nor their folder.
    EXPECT_FALSE(QFileInfo::exists(env.quillbrookeFolder()));

    // Another claim in the same folder finds the lock taken too.
    SingleInstance third({runtime.path()});
    EXPECT_FALSE(third.claim());
}

// The lock of a running copy never goes stale with age; once that copy is killed, its lock is
// taken over at the next start.
TEST_F(SingleInstanceTest, AKilledCopysLockIsTakenOver) {
    QProcess first;
    start(first);
    QElapsedTimer timer;
    timer.start();
    // The lock is whole once it names its holder; the file alone may be a moment ahead of that.
    const auto holder = [this] {
        qint64 pid = 0;
        QString host;
        QString app;
        return QLockFile(lockFile()).getLockInfo(&pid, &host, &app) ? pid : 0;
    };
    while (holder() != first.processId() && timer.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_EQ(holder(), first.processId());

    QFile lock(lockFile());
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    lock.close();
    {
        SingleInstance later({runtime.path()});
        EXPECT_FALSE(later.claim());
    }

    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(5000));
    ASSERT_TRUE(QFileInfo::exists(lockFile())); // what a killed copy leaves
    SingleInstance next({runtime.path()});
    EXPECT_TRUE(next.claim());
}

// A lock the killed copy had made but not yet written (or only half) names no holder. Once it is
// old and nobody holds it, it is taken over; while a holder keeps it, or in the instant between a
// copy making the file and locking it, it still stands.
TEST_F(SingleInstanceTest, AnUnfinishedLockIsTakenOverOnlyWhenNobodyHoldsIt) {
    struct Case {
        const char* name;
        QByteArray content;
        bool old;
        bool held;
        bool taken;
    };
    const Case cases[] = {
        {"empty, left by a copy killed as it made it", {}, true, false, true},
        {"the first line only", "2147483000\n", true, false, true},
        {"not a lock at all", QByteArray("\0\xff garbage", 10), true, false, true},
        {"empty, made a moment ago by a copy about to lock it", {}, false, false, false},
        {"empty, held by a live copy", {}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(lockFile());
        QFile file(lockFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.flush();
        if (c.old) {
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        if (c.held) {
            ASSERT_EQ(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
        }
        {
            SingleInstance next({runtime.path()});
            EXPECT_EQ(next.claim(), c.taken);
        }
        file.close();
    }
}

// A runtime folder that can hold no lock sends the lock and the socket to our own folder beside
// the preferences; a later start, looking in the same folders, finds the lock there and hands over
// through the socket beside it.
TEST_F(SingleInstanceTest, WhenTheRuntimeFolderHoldsNoLockOurOwnFolderDoes) {
    const QString file = regularFile();
    const QString own = env.quillbrookeFolder();
    for (const QString& unusable : {QString(), file, QDir(file).filePath(QStringLiteral("runtime"))}) {
        SCOPED_TRACE(unusable.toStdString());
        SingleInstance running({unusable, own});
        ASSERT_TRUE(running.claim());
        EXPECT_TRUE(QFileInfo::exists(QDir(own).filePath(QStringLiteral("quillbrooke-omvira.lock"))));
        int requests = 0;
        QObject::connect(&running, &SingleInstance::showRequested, [&requests] { ++requests; });
        SingleInstance later({unusable, own});
        EXPECT_FALSE(later.claim());

        // The application itself, given that runtime folder. Qt replaces an unsuitable one by a
        // folder in the temporary folder, which is made unusable too.
        QProcessEnvironment changes;
        changes.insert(QStringLiteral("XDG_RUNTIME_DIR"), unusable);
        changes.insert(QStringLiteral("TMPDIR"), file);
        QProcess second;
        start(second, changes);
        ASSERT_TRUE(serveUntilFinished(second, 10000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(requests, 1);
    }
}

// When no folder can hold the lock, each copy runs without the guard rather than not at all, and
// says so in one line on standard error.
TEST_F(SingleInstanceTest, WhenNoFolderHoldsTheLockTheCopyRunsUnguardedAndSaysSo) {
    const QString file = regularFile();
    const QStringList nowhere{QString(), QDir(file).filePath(QStringLiteral("Quillbrooke"))};
    SingleInstance first(nowhere);
    SingleInstance second(nowhere);
    for (SingleInstance* copy : {&first, &second}) {
        testing::internal::CaptureStderr();
        const bool claimed = copy->claim();
        const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_TRUE(claimed);
        EXPECT_EQ(said.count(QLatin1Char('\n')), 1);
        EXPECT_TRUE(said.endsWith(QLatin1Char('\n')));
        EXPECT_TRUE(said.contains(nowhere.last())) << said.toStdString();
    }
}

// A client may take its time over a line up to the bound, but one that goes on past it without a
// line end is dropped there: the running copy never holds more of it than the bound. A later
// start still hands over.
TEST_F(SingleInstanceTest, AMessageWithoutEndIsCutOffAtTheBound) {
    SingleInstance running({runtime.path()});
    ASSERT_TRUE(running.claim());
    int requests = 0;
    QObject::connect(&running, &SingleInstance::showRequested, [&requests] { ++requests; });

    QLocalSocket client;
    client.connectToServer(QDir(runtime.path()).filePath(QStringLiteral("quillbrooke-omvira.socket")));
    ASSERT_TRUE(client.waitForConnected(5000));
    // What the running copy holds unread, the most seen between events.
    qint64 held = 0;
    qint64 mostHeld = 0;
    const auto serveUntil = [&](const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000) {
            client.waitForBytesWritten(5);
            QCoreApplication::processEvents();
            held = 0;
            for (const QLocalSocket* socket : running.findChildren<QLocalSocket*>())
                held += socket->bytesAvailable();
            mostHeld = qMax(mostHeld, held);
        }
    };

    client.write(QByteArray(SingleInstance::kMaxMessage - 1, 'x'));
    serveUntil([&] { return held == SingleInstance::kMaxMessage - 1; });
    EXPECT_EQ(held, SingleInstance::kMaxMessage - 1);
    EXPECT_EQ(client.state(), QLocalSocket::ConnectedState);

    client.write(QByteArray(1000 * SingleInstance::kMaxMessage, 'x'));
    serveUntil([&] { return client.state() == QLocalSocket::UnconnectedState; });
    EXPECT_EQ(client.state(), QLocalSocket::UnconnectedState);
    EXPECT_LE(mostHeld, SingleInstance::kMaxMessage);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(running.findChildren<QLocalSocket*>().isEmpty()); // the dropped connection is let go

    QProcess second;
    start(second);
    ASSERT_TRUE(serveUntilFinished(second, 10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(requests, 1);
}

// Two copies started together on a first run: one runs and writes the first-run preferences
// once, the other hands over to it and ends.
TEST_F(SingleInstanceTest, TwoCopiesStartedTogetherLeaveOneRunning) {
    QProcess a;
    QProcess b;
    start(a);
    start(b);
    QElapsedTimer timer;
    timer.start();
    // waitForFinished() also brings the process's state up to date.
    while (!a.waitForFinished(5) && !b.waitForFinished(5) && timer.elapsed() < 10000) {
    }
    QProcess& ended = a.state() == QProcess::NotRunning ? a : b;
    QProcess& running = &ended == &a ? b : a;
    ASSERT_EQ(ended.state(), QProcess::NotRunning);
    EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended.exitCode(), 0);
    EXPECT_EQ(running.state(), QProcess::Running);

    const QString prefs = QDir(env.quillbrookeFolder()).filePath(QStringLiteral("quillbrooke-omvira.prefs"));
    QStringList lines;
    while (lines.size() < 16 && timer.elapsed() < 10000) {
        QThread::msleep(10);
        QFile file(prefs);
        if (file.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    ::kill(pid_t(running.processId()), SIGKILL);
    running.waitForFinished(5000);
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines.first(), QStringLiteral("X=-1"));
    EXPECT_EQ(lines.last(), QStringLiteral("Launch=True"));
}

// The running copy shows its list window when asked, as a click on its tray item does; during
// the log-in, as for a click, nothing happens.
TEST_F(SingleInstanceTest, TheRunningCopyShowsItsListWindowOnRequest) {
    SBarIcon::setTrayProbe([] { return true; }, 0);
    SupPrefs::PutPref(PrefKeys::ShowOnStart, QStringLiteral("False"));
    {
        App app;
        app.OtherCopyStarted();
        EXPECT_EQ(MainWindow::existing(), nullptr);
        app.Event_Open();
        ASSERT_FALSE(app.quitRequested());
        ASSERT_NE(MainWindow::existing(), nullptr);
        EXPECT_FALSE(MainWindow::existing()->isVisible());
        app.OtherCopyStarted();
        EXPECT_TRUE(MainWindow::existing()->isVisible());
        MainWindow::destroyInstance();
    }
    SBarIcon::resetTrayProbe();
}

} // namespace
