// Whole-file reads and writes for tests that prepare or compare files on disk.
#pragma once

#include <QByteArray>
#include <QString>

namespace testing_support {

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Makes the file's folder, then writes bytes as the whole file (an empty file by default); true when all are written.
bool writeFile(const QString& path, const QByteArray& bytes = {});

} // namespace testing_support
