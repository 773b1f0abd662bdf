// The lock and the hand-over between a running copy and a later start.
#include "platform/SingleInstance.h"

#include "platform/Folders.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace platform {

namespace {
const QLatin1StringView kBaseName("quillbrooke-omvira");
const QByteArray kShow("show\n");
const QByteArray kShown("shown\n");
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
        if (lock->tryLock(0)) {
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
