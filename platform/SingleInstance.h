// One running copy per user: a lock file and a local socket in the user's runtime folder, or,
// when that folder can hold no lock, in the application's own folder beside the preferences.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folders may hold the lock and the socket, in this order: the first that can hold the lock
    // does. Every copy must be given the same folders, so that a later start finds the lock and
    // the socket of the running copy. Tests name their own.
    explicit SingleInstance(const QStringList& folders = defaultFolders(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and listens for later starts. False when another copy holds the lock; the
    // lock of a copy that was killed is taken over. When no folder can hold a lock at all, the
    // copy runs unguarded rather than not at all (true) and says so on standard error.
    bool claim();
    // For a copy that found the lock taken: asks the running copy to show its list window and
    // waits at most timeoutMs for its answer. True when it answered.
    bool askRunningCopyToShow(int timeoutMs = 3000);

    // The user's runtime folder (XDG_RUNTIME_DIR), private to the user, then the application's
    // own folder beside the preferences.
    static QStringList defaultFolders();
    // The most a later start's message may take; a connection that sends more without a line
    // end is dropped, so no client of the socket can make this copy buffer without bound.
    static constexpr qint64 kMaxMessage = 4096;

signals:
    // A later start asked this copy to show its list window.
    void showRequested();

private:
    void listen();
    void answer();
    QString lockPath(const QString& folder) const;
    QString socketPath() const;

    QStringList m_folders;
    QString m_folder; // of the lock found or taken by claim()
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace platform
