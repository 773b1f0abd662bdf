// File identity and durable file steps for the database's moves and backups.
#pragma once

#include <QString>

namespace platform {

// True when both paths name one existing file or folder (same device and inode), however they are
// spelt: another case on a case-insensitive volume, a trailing separator, a link, a bind mount.
bool sameFile(const QString& a, const QString& b);
// True when both existing paths lie on one file system, so a rename between them cannot cross devices.
bool sameFileSystem(const QString& a, const QString& b);

// Gives the file a second name (a hard link, no data copied). Fails when target exists, the two lie on
// different file systems, or the file system has no hard links. error gets errno.
bool linkFile(const QString& source, const QString& target, int* error = nullptr);
// Copies the bytes of source into the new file target (which must not exist), flushed to the disk
// before it returns, with source's permissions. A failed copy leaves no target behind.
bool copyFileDurably(const QString& source, const QString& target, int* error = nullptr);
// Renames source over target in one step (replacing target) and flushes the folder, so the new name
// survives a power cut. Both must lie in one file system.
bool renameDurably(const QString& source, const QString& target, int* error = nullptr);
// Flushes a folder's entries (new names, removed names) to the disk.
bool syncFolder(const QString& folder);

// A name for a temporary file in folder, beside name, that no other file has: ".name.<random>.suffix".
QString temporaryNameBeside(const QString& folder, const QString& name, const QString& suffix);
// Whether fileName is a name that temporaryNameBeside() gives for name and suffix, in any folder.
bool isTemporaryNameOf(const QString& name, const QString& suffix, const QString& fileName);

// Removes a file that SQLite writes and the rollback journal ("<file>-journal") that SQLite leaves beside it when
// a write fails or the process dies in the middle.
void removeWithJournal(const QString& path);

} // namespace platform
