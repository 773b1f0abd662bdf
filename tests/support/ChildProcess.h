// Starts the key-change helper process (tests/helpers/keychange_child.cpp) and collects what it did.
#pragma once

#include <QString>
#include <QStringList>

namespace testing_support {

struct ChildResult {
    bool killed = false; // ended by a signal, not by returning
    int exitCode = -1;
    QString output;
};

// Runs the helper with args, writing each of stdinLines followed by a line break to its input.
ChildResult runKeyChangeChild(const QStringList& args, const QStringList& stdinLines);

// Opens file with key in a separate process and counts its reminders; -1 when it does not open.
qint64 rowsSeenByAnotherProcess(const QString& file, const QString& key);

} // namespace testing_support
