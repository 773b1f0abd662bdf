// Whole-file reads and writes for tests.
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

// Any failure to open, such as a missing file or no permission, yields an empty array, so an empty
// file and an unreadable one look the same.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    // Making the parent folder first lets tests write to nested paths that do not exist yet;
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    // Opening WriteOnly truncates an existing file, and a short write counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool makeFifo(const QString& path) {
    // Mode 0600 gives only the owner read and write; mkfifo fails when anything already exists at
    // the path, so this returns false then.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool finishesWithoutWaitingOn(const QString& fifoPath, const std::function<void()>& call) {
    using namespace std::chrono_literals;
    std::atomic<bool> done{false};
    std::atomic<bool> released{false};
    // The watchdog gives call two seconds, then keeps trying to release a reader until call
    // returns.
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        // Opening for writing succeeds only while a reader waits, and releases that reader.
        while (!done) {
            // With O_NONBLOCK a write-only open fails at once when no reader has the FIFO open, so
            // the watchdog never blocks itself.
            const int fd = ::open(QFile::encodeName(fifoPath).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                released = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(10ms);
        }
    });
    call();
    done = true;
    watchdog.join();
    // released is set only when a reader was found waiting, which means call blocked on the FIFO.
    return !released;
}

} // namespace testing_support
