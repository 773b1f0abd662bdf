// The schedule fields of every reminder, kept between due passes and read again only when the database may have
// changed.
#pragma once

#include "alerts/DueRule.h"
#include "platform/Database.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <array>
#include <span>
#include <vector>

// Twelve passes a minute would otherwise read and parse every row each time, although almost never
// has anything changed. The rows are read again when
// - the connection is a new one (log-in, key change, database moved),
// - another connection or program committed (PRAGMA data_version),
// - our own connection changed rows (sqlite3_total_changes), whoever on it did so: when SQLite
//   named each of those rows (at most a few), only they are read again, else all rows,
// so no code that writes has to remember to tell the due check.
class DueCache {
public:
    // The database must outlive the cache.
    explicit DueCache(platform::Database& db);

    // Makes the rows match the database, reading them only when something may have changed. False
    // when the database is closed, busy or failing: then there is nothing to evaluate.
    bool refresh();

    // Every reminder of a scheduled kind, ordered by the minute its rules test, then by ID.
    const std::vector<DueFields>& rows() const { return m_rows; }
    // The rows whose tested minute is minuteOfHour (0 to 59), by ID.
    std::span<const DueFields> atMinute(int minuteOfHour) const;
    // Positions in rows() of the acknowledged repeating reminders, by ID: the only rows whose
    // acknowledgement a pass may clear.
    const std::vector<qint32>& acknowledgedRepeating() const { return m_acknowledged; }

    // The description and the URL or file of a reminder that rings (they are read then, not kept).
    struct Details {
        QString what;
        QString urlFile;
    };
    // Those of every reminder of ids that names one, read together in ascending ID order: thousands
    // ring after a long sleep, and a lookup each, in the order they ring, costs as much again as
    // the pass. An ID that names no reminder is left out. False when the read fails.
    bool details(std::vector<qint64> ids, QHash<qint64, Details>& found);

    // Drops the statements, so the connection can close at once; the next refresh reads afresh.
    void invalidate();

    // How many times all rows were read, how many single rows were read again, and how many times
    // the details statement ran (for tests and benchmarks).
    int reads() const { return m_reads; }
    int rowsReread() const { return m_rowsReread; }
    int detailReads() const { return m_detailReads; }

private:
    bool prepare();
    bool dataVersion(qint64& version);
    bool read();
    // Reads again only the rows our connection changed since the last look, when SQLite named all
    // of them; false when that cannot be done (the caller reads everything).
    bool readChangedRows();
    bool readRow(qint64 id, bool& found, DueFields& fields);
    void remove(qint64 id);
    void insert(const DueFields& fields);
    void collectAcknowledged();

    platform::Database& m_db;
    platform::Statement m_versionQuery;
    platform::Statement m_rowsQuery;
    platform::Statement m_rowQuery;
    platform::Statement m_detailsQuery;
    quint64 m_serial = 0; // the connection the statements and rows belong to; 0: none
    bool m_current = false;
    qint64 m_totalChanges = 0;
    qint64 m_reportedChanges = 0;
    qint64 m_dataVersion = 0;
    std::vector<DueFields> m_rows;
    std::array<qint32, 61> m_minuteStart{}; // rows of minute m: [m_minuteStart[m], m_minuteStart[m + 1])
    std::vector<qint32> m_acknowledged;
    int m_reads = 0;
    int m_rowsReread = 0;
    int m_detailReads = 0;
};
