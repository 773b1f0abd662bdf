// Small files read whole and replaced whole: never blocked by what stands at the path, never left half-written.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform::RegularFile {

enum class ReadResult { Read, Missing, Unreadable };

// Reads the file whole. Anything at the path that is no regular file (a FIFO, a device, a
// folder) is Unreadable and is opened in a way that never waits: a FIFO without a writer
// would otherwise block open() for ever.
ReadResult readAll(const QString& path, QByteArray& bytes);

// Replaces the file with bytes: written to a temporary file beside it, flushed to the disk and
// renamed over it, so a crash at any moment leaves either the old or the new file. Through a
// link the linked file is replaced and the link stays. An existing file keeps its permissions.
// Refuses (false) when the path holds something other than a regular file.
bool replace(const QString& path, const QByteArray& bytes);

// Removes the temporary files that replace() of this path left behind when the process was
// killed in the middle; nothing else is touched.
void removeLeftovers(const QString& path);

} // namespace platform::RegularFile
