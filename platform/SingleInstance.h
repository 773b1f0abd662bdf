// One running copy per user: a lock file and a local socket in the user's runtime folder.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder holds the lock and the socket; the user's runtime folder unless a test names another.
    explicit SingleInstance(const QString& folder = runtimeFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and listens for later starts. False when another copy holds the lock; the
    // lock of a copy that was killed is taken over. When the folder can hold no lock at all, the
    // copy runs unguarded rather than not at all (true).
    bool claim();
    // For a copy that found the lock taken: asks the running copy to show its list window and
    // waits at most timeoutMs for its answer. True when it answered.
    bool askRunningCopyToShow(int timeoutMs = 3000);

    // The user's runtime folder (XDG_RUNTIME_DIR), private to the user.
    static QString runtimeFolder();

signals:
    // A later start asked this copy to show its list window.
    void showRequested();

private:
    void answer();
    QString lockPath() const;
    QString socketPath() const;

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace platform
