// The preferences file: one "key=value" line per key in the folder "Quillbrooke" of the
// user's Preferences folder. Every call reads the file afresh, except inside a ReadOnce.
#pragma once

#include <QList>
#include <QString>
#include <utility>

// A support module (Sup…) of the original design: the preferences store.
namespace SupPrefs {

// Keys compare without regard to case: "a" reads and writes the line of "A".
// The value stored under key; the empty text when the file or the key is missing or
// anything fails on the way. Something at the file's path that is no regular file (a FIFO, a
// folder) reads as a missing key, and reading it never waits.
QString GetPref(const QString& key);
// Stores value under key: replaces the first line of the key in place, or appends a line;
// every other line stays byte for byte (its encoding and line end included). The file is
// replaced atomically, so a failed write leaves the old file as it was; something at the
// path that is no regular file is never overwritten.
// Failures are swallowed. A key that is empty or holds "=" or a line break, and a value
// with a line break, cannot be represented in the file and are not stored.
void PutPref(const QString& key, const QString& value);
// The absolute path of the preferences file when it exists, else the empty text.
QString PrefFileName();
// Removes the temporary files that a write killed in the middle left beside the file.
void removeLeftovers();
// The record of the database's copies that a backup or a move is writing in another folder (see
// platform::TemporaryCopy), beside the preferences file: "<name>.copies" for "<name>.prefs". Empty when no
// folder can be named.
QString copyRecordPath();

// Makes the reads of one run that belong together (a due pass handing thousands of reminders to
// the alert window) read the file once: while one exists, the first read reads the file and the
// later reads take that reading. A PutPref in the meantime makes the next read read the file
// again. Nothing is kept past the outermost one, so a change made between two runs counts in the
// next. Nested ones share the outer one's reading.
class ReadOnce {
public:
    ReadOnce();
    ~ReadOnce();
    ReadOnce(const ReadOnce&) = delete;
    ReadOnce& operator=(const ReadOnce&) = delete;
};

// How many times a read has looked for the file and read it since the program started (tests and
// benchmarks count them).
int fileReads();

// The folder "Quillbrooke" of the Preferences folder, created when missing (on every call).
QString folder();
// The preferences file name for an executable name: every ".EXE", then ".exe", then
// ".Debug" removed, then ".prefs" appended.
QString fileNameFor(const QString& executableName);

// The sixteen first-run preferences of PrefKeys::kFirstRun in the order start-up stores them, with the database
// folder as the value of "Location".
QList<std::pair<QString, QString>> firstRunDefaults(const QString& location);

// Typed readers, applying the readers' rules to a stored value.
// A Boolean preference: on only when the value is "True" in any letter case (a missing key is off).
bool isTrue(const QString& key);
// An integer preference: the number the value starts with, 0 when none (a missing key is 0).
int intPref(const QString& key);
// "SnoozeMins": 1 to 59, anything else gives 5.
int snoozeMins();
// "Volume": 0 to 100, anything else gives 50.
int volume();

} // namespace SupPrefs
