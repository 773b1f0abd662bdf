// File identity and durable file steps on POSIX.
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray native(const QString& path) {
    // Converts to the local 8-bit file name encoding that the POSIX calls below expect.
    return QFile::encodeName(path);
}

bool statOf(const QString& path, struct stat& st) {
    // An empty path fails without a system call.
    return !path.isEmpty() && ::stat(native(path).constData(), &st) == 0;
}

// Keeps errno of the failure for the caller's message.
void setError(int* error, int code) {
    // A null error pointer means the caller does not want the code.
    if (error)
        *error = code;
}

// Writes the whole buffer, retrying short writes and interruptions.
bool writeAll(int fd, const char* data, ssize_t size) {
    // A write may accept fewer bytes than asked; the loop advances past what was written and
    // retries the rest.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

bool sameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    // Equal device and inode mean both paths name one file, as with hard links. The result is
    // false when either path cannot be stat'ed.
    return statOf(a, sa) && statOf(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool sameFileSystem(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    // Only files on one device can be hard-linked or renamed into each other.
    return statOf(a, sa) && statOf(b, sb) && sa.st_dev == sb.st_dev;
}

bool linkFile(const QString& source, const QString& target, int* error) {
    // Fails, among other cases, when target exists or lies on another file system (EXDEV).
    if (::link(native(source).constData(), native(target).constData()) != 0) {
        setError(error, errno);
        return false;
    }
    return true;
}

bool copyFileDurably(const QString& source, const QString& target, int* error) {
    const int in = ::open(native(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        setError(error, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        setError(error, errno);
        ::close(in);
        return false;
    }
    // O_EXCL makes the copy fail rather than overwrite an existing target. Only the permission
    // bits of the source are carried over, and they are further reduced by the umask.
    const int out = ::open(native(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           st.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
    if (out < 0) {
        setError(error, errno);
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        // A read interrupted by a signal is retried without counting as a failure.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || (got > 0 && !writeAll(out, buffer, got))) {
            ok = false;
            break;
        }
        // A read of zero bytes is end of file, after every earlier chunk has been written.
        if (got == 0)
            break;
    }
    // The copy counts only once its bytes are on the disk: the original is removed after it.
    if (ok && ::fsync(out) != 0)
        ok = false;
    if (!ok)
        setError(error, errno);
    // A close error is recorded only when nothing failed earlier, so the first errno is the one
    // kept.
    if (::close(out) != 0 && ok) {
        setError(error, errno);
        ok = false;
    }
    ::close(in);
    if (!ok)
        ::unlink(native(target).constData());
    return ok;
}

bool renameDurably(const QString& source, const QString& target, int* error) {
    // On POSIX the rename replaces an existing target in one step.
    if (std::rename(native(source).constData(), native(target).constData()) != 0) {
        setError(error, errno);
        return false;
    }
    // Syncing the folder makes the new directory entry durable. Its result is ignored, so the
    // rename still reports success if the sync fails.
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

bool syncFolder(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QString temporaryNameBeside(const QString& folder, const QString& name, const QString& suffix) {
    // Gives, for name "data.db" and suffix "tmp", ".data.db.<32 hex digits>.tmp". The leading dot
    // hides it from ordinary listings, and isTemporaryNameOf recognises it.
    return QDir(folder).filePath(
        QStringLiteral(".%1.%2.%3").arg(name, QUuid::createUuid().toString(QUuid::Id128), suffix));
}

bool isTemporaryNameOf(const QString& name, const QString& suffix, const QString& fileName) {
    if (name.isEmpty() || suffix.isEmpty())
        return false;
    // The random part is a UUID's 32 lowercase hex digits: nothing a person names a file.
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.[0-9a-f]{32}\\.%2$")
                                         .arg(QRegularExpression::escape(name), QRegularExpression::escape(suffix)));
    return pattern.match(fileName).hasMatch();
}

void removeWithJournal(const QString& path) {
    // Removes the file and its "-journal" companion. Either may be missing, and failures are not
    // reported.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace platform
