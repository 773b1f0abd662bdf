// A whole copy of the database on its way into another folder, under a temporary name there until it
// is checked and renamed into place. Nothing that looks beside the database finds it in that folder, so
// its path goes into a record file, flushed to the disk, before the copy is made: when the process
// dies in between, the next start removes what the record names (Database::removeCopyLeftovers).
#pragma once

#include <QString>

namespace platform {

class TemporaryCopy {
public:
    enum class Purpose { Backup, Move };

    // Names a new copy of the database file databaseFileName in folder, ".<name>.<32 hex digits>.backup"
    // or ".move", and adds its path to the record file at record.
    TemporaryCopy(QString record, const QString& folder, const QString& databaseFileName, Purpose purpose);
    // Removes the copy and its journal when they are still at the temporary name (after the rename into
    // place nothing is), then takes the copy off the record.
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    // False when the record could not be written: then the copy must not be made.
    bool isRecorded() const { return m_recorded; }
    const QString& path() const { return m_path; }

    // Removes the copies that the record names, with their journals, then the record. Only a regular
    // file named as a backup's or a move's copy of the database at databasePath is removed, never the
    // database itself nor anything else the record may name, whatever it holds. A copy whose folder is
    // not there now (a drive not mounted) stays on the record. Returns how many files went.
    static int removeRecorded(const QString& record, const QString& databasePath);

private:
    QString m_record;
    QString m_path;
    bool m_recorded = false;
};

} // namespace platform
