// Whole-file reads and crash-safe replacements on POSIX file descriptors.
#include "platform/RegularFile.h"

#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::RegularFile {

namespace {

// The temporary files of replace() are named "<file name>.saving-" and six letters, a pattern
// distinctive enough that removeLeftovers() never takes a file of the user's for one of ours.
const QLatin1StringView kSavingMark(".saving-");
constexpr int kRandomLetters = 6;

// The file that a write of path replaces: the linked file when path is a link.
QString writeTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

bool readFd(int fd, QByteArray& bytes) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(buffer, n);
    }
}

bool isLeftoverName(const QString& name, const QString& prefix) {
    if (name.size() != prefix.size() + kRandomLetters || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    }
    return true;
}

} // namespace

ReadResult readAll(const QString& path, QByteArray& bytes) {
    bytes.clear();
    // O_NONBLOCK lets open() return at once on a FIFO; the type is then checked on what was
    // opened, so nothing swapped in between the check and the open can slip through.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        // A regular file never blocks; blocking reads keep the loop simple.
        const int flags = ::fcntl(fd, F_GETFL);
        ok = flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && readFd(fd, bytes);
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok ? ReadResult::Read : ReadResult::Unreadable;
}

bool replace(const QString& path, const QByteArray& bytes) {
    const QString target = writeTarget(path);
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        return false;
    QTemporaryFile temp(info.absoluteDir().filePath(info.fileName() + kSavingMark + QString(kRandomLetters, 'X')));
    temp.setAutoRemove(false);
    if (!temp.open())
        return false;
    bool ok = temp.write(bytes) == bytes.size() && temp.flush() && ::fsync(temp.handle()) == 0;
    if (ok && info.exists())
        ok = temp.setPermissions(info.permissions());
    const QString tempPath = temp.fileName();
    temp.close();
    // The rename replaces the old file in one step: there is no moment without a whole file.
    if (ok)
        ok = renameDurably(tempPath, target);
    if (!ok)
        QFile::remove(tempPath);
    return ok;
}

void removeLeftovers(const QString& path) {
    const QFileInfo info(writeTarget(path));
    const QString prefix = info.fileName() + kSavingMark;
    QDir folder = info.absoluteDir();
    const QStringList names =
        folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names)
        if (isLeftoverName(name, prefix))
            folder.remove(name);
}

} // namespace platform::RegularFile
