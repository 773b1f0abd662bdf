// Whole-file reads and writes for tests that prepare or compare files on disk.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace testing_support {

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Makes the file's folder, then writes bytes as the whole file (an empty file by default); true when all are written.
bool writeFile(const QString& path, const QByteArray& bytes = {});

// Makes a FIFO (a named pipe) at path, making its folder first; true on success.
bool makeFifo(const QString& path);
// Runs call and tells whether it finished without waiting on the FIFO at fifoPath. Code that
// opens a FIFO for reading waits until a writer comes; after a short while this opens the FIFO
// for writing to release it, so a faulty call ends with false instead of hanging the test.
bool finishesWithoutWaitingOn(const QString& fifoPath, const std::function<void()>& call);

} // namespace testing_support
