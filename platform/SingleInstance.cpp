// The lock and the hand-over between a running copy and a later start.
#include "platform/SingleInstance.h"

#include "platform/Folders.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
const QLatin1StringView kBaseName("quillbrooke-omvira");
const QByteArray kShow("show\n");
const QByteArray kShown("shown\n");

// A copy makes its lock file and locks it in the same instant, so a lock file this old that
// nobody holds is not being made right now.
constexpr std::time_t kUnfinishedLockAge = 2;

// Removes a lock file that names no holder (a copy was killed between making it and writing it)
// when no process holds it. True when it was removed.
bool removeUnfinishedLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat opened {};
    struct stat named {};
    const std::time_t now = std::time(nullptr);
    bool removed = false;
    // Holding the file's lock keeps a copy that is taking it from taking it meanwhile; the name
    // must still lead to the file locked.
    if (::fstat(fd, &opened) == 0 && std::abs(now - opened.st_mtime) >= kUnfinishedLockAge &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::stat(name.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}
} // namespace

SingleInstance::SingleInstance(const QStringList& folders, QObject* parent) : QObject(parent), m_folders(folders) {}

SingleInstance::~SingleInstance() = default;

QStringList SingleInstance::defaultFolders() {
    return {QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), quillbrookeFolder()};
}

QString SingleInstance::lockPath(const QString& folder) const {
    return QDir(folder).filePath(kBaseName + QLatin1StringView(".lock"));
}

QString SingleInstance::socketPath() const {
    return QDir(m_folder).filePath(kBaseName + QLatin1StringView(".socket"));
}

bool SingleInstance::claim() {
    for (const QString& folder : std::as_const(m_folders)) {
        // A folder that cannot be made or holds no file (read-only, full, under a file) gives way
        // to the next; every copy walks the same folders, so all stop at the same one.
        if (folder.isEmpty() || !QDir().mkpath(folder))
            continue;
        auto lock = std::make_unique<QLockFile>(lockPath(folder));
        // A running copy holds the lock for as long as it runs, so age never makes it stale; only
        // a holder that is gone (killed, crashed) does, and its lock is then taken over.
        lock->setStaleLockTime(0);
        bool taken = lock->tryLock(0);
        if (!taken && lock->error() == QLockFile::LockFailedError) {
            // Qt takes over the lock of a holder that is gone only when the file names it.
            qint64 pid = 0;
            QString host;
            QString app;
            if (!lock->getLockInfo(&pid, &host, &app) && removeUnfinishedLock(lockPath(folder)))
                taken = lock->tryLock(0);
        }
        if (taken) {
            m_folder = folder;
            m_lock = std::move(lock);
            listen();
            return true;
        }
        if (lock->error() == QLockFile::LockFailedError) {
            m_folder = folder;
            return false;
        }
    }
    QStringList tried = m_folders;
    tried.removeAll(QString());
    std::fprintf(stderr,
                 "quillbrooke-omvira: no folder can hold the one-copy lock (tried: %s); running without it, so "
                 "a second copy may start\n",
                 tried.isEmpty() ? "none" : qPrintable(tried.join(QLatin1StringView(", "))));
    return true;
}

void SingleInstance::listen() {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a killed copy would make listen() fail; holding the lock, nobody
    // else can be listening on it.
    QLocalServer::removeServer(socketPath());
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    m_server->listen(socketPath()); // without the socket, later starts still find the lock and stop
}

void SingleInstance::answer() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Reading stops once this much waits unread, so a client that never ends its line
        // cannot make this copy hold more than that.
        socket->setReadBufferSize(kMaxMessage);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() >= kMaxMessage) {
                    socket->abort();
                    socket->deleteLater();
                }
                return;
            }
            if (socket->readLine(kMaxMessage) == kShow) {
                socket->write(kShown);
                socket->flush();
                emit showRequested();
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::askRunningCopyToShow(int timeoutMs) {
    if (m_folder.isEmpty())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running copy may have taken the lock a moment ago and not be listening yet.
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(kShow);
    if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return socket.readLine() == kShown;
}

} // namespace platform
