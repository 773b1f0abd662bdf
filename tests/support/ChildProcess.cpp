// Running the key-change helper process.
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace testing_support {

// Runs keychange_child from the test binary's own folder. If it has not started within 10 s, the
// default result is returned: not killed, exit code -1, no output. Closing the write channel after
// the lines gives the helper the end of its input. It then waits up to 30 s and trims the output.
ChildResult runKeyChangeChild(const QStringList& args, const QStringList& stdinLines) {
    QProcess child;
    child.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("keychange_child")), args);
    ChildResult result;
    if (!child.waitForStarted(10000))
        return result;
    for (const QString& line : stdinLines)
        child.write(line.toUtf8() + '\n');
    child.closeWriteChannel();
    child.waitForFinished(30000);
    // A crash exit covers the helper killing itself with SIGKILL at a chosen step.
    result.killed = child.exitStatus() == QProcess::CrashExit;
    result.exitCode = child.exitCode();
    result.output = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    return result;
}

// Returns -1 when the helper is killed, exits nonzero (2 when the file does not open, 3 when the
// check fails) or prints anything else. For example, "rows 42" gives 42 through mid(5).
qint64 rowsSeenByAnotherProcess(const QString& file, const QString& key) {
    const ChildResult result = runKeyChangeChild({QStringLiteral("open"), file}, {key});
    if (result.killed || result.exitCode != 0 || !result.output.startsWith(QLatin1String("rows ")))
        return -1;
    return result.output.mid(5).toLongLong();
}

} // namespace testing_support
