// Reading the schedule fields of every reminder, and telling when they, or some of them, must be read again.
#include "alerts/DueCache.h"

#include <algorithm>
#include <utility>

namespace {

const QString kRowsSql =
    QStringLiteral("SELECT ID, Remind, RemindDate, RemindTime, Snoozing, SnoozeTime, Acknowledged, "
                   "Sun, Mon, Tue, Wed, Thu, Fri, Sat FROM Oi");
const QString kRowSql = kRowsSql + QStringLiteral(" WHERE ID = ?");
const QString kVersionSql = QStringLiteral("PRAGMA data_version");

// IDs looked up by one run of the details statement: well below the fewest bound values any SQLite
// allows (999).
constexpr std::size_t kDetailsPerRun = 500;

// SELECT ID, What, URLFile FROM Oi WHERE ID IN (?, ?, ..., ?), with kDetailsPerRun places.
QString detailsSql() {
    QString places = QStringLiteral("?");
    for (std::size_t i = 1; i < kDetailsPerRun; ++i)
        places += QStringLiteral(", ?");
    return QStringLiteral("SELECT ID, What, URLFile FROM Oi WHERE ID IN (%1)").arg(places);
}

// More changed rows than this are read faster all together.
constexpr std::size_t kMostRowsReread = 32;

enum Column { ColId = 0, ColRemind, ColRemindDate, ColRemindTime, ColSnoozing, ColSnoozeTime, ColAcknowledged, ColSun };

// A column's text as the rules read it (UTF-16), without allocating for the short ASCII texts that
// the editor writes; anything else goes through QString, so lengths count exactly as there.
class ColumnText {
public:
    QStringView read(const platform::Statement& st, int column) {
        const QByteArrayView bytes = st.utf8(column);
        if (bytes.size() <= qsizetype(std::size(m_buffer))) {
            bool ascii = true;
            for (qsizetype i = 0; i < bytes.size(); ++i) {
                const auto c = static_cast<unsigned char>(bytes[i]);
                ascii = ascii && c < 0x80;
                m_buffer[i] = char16_t(c);
            }
            if (ascii)
                return QStringView(m_buffer, bytes.size());
        }
        m_heap = QString::fromUtf8(bytes);
        return m_heap;
    }

private:
    char16_t m_buffer[16];
    QString m_heap;
};

// The texts of one row, read without allocating where they allow it.
struct RowTexts {
    ColumnText date;
    ColumnText time;
    ColumnText snooze;
};

// The fields of the statement's current row; false for a row that no rule acts on.
bool readFields(const platform::Statement& st, RowTexts& texts, DueFields& f) {
    const int kind = kindFromStored(st.integer(ColRemind));
    if (!isScheduledKind(kind))
        return false; // never due, never reset: nothing to keep
    const bool snoozing = st.boolean(ColSnoozing);
    std::array<bool, 7> days{};
    for (int i = 0; i < 7; ++i)
        days[i] = kind == KindDaily && st.boolean(ColSun + i);
    f = DueFields::fromTexts(kind, texts.date.read(st, ColRemindDate), texts.time.read(st, ColRemindTime), snoozing,
                             snoozing ? texts.snooze.read(st, ColSnoozeTime) : QStringView(),
                             st.boolean(ColAcknowledged), days);
    f.id = st.integer(ColId);
    return true;
}

} // namespace

DueCache::DueCache(platform::Database& db) : m_db(db) {}

std::span<const DueFields> DueCache::atMinute(int minuteOfHour) const {
    if (minuteOfHour < 0 || minuteOfHour > 59 || m_rows.empty())
        return {};
    return std::span<const DueFields>(m_rows.data() + m_minuteStart[minuteOfHour],
                                      std::size_t(m_minuteStart[minuteOfHour + 1] - m_minuteStart[minuteOfHour]));
}

void DueCache::invalidate() {
    m_versionQuery = platform::Statement();
    m_rowsQuery = platform::Statement();
    m_rowQuery = platform::Statement();
    m_detailsQuery = platform::Statement();
    m_serial = 0;
    m_current = false;
}

bool DueCache::prepare() {
    const quint64 serial = m_db.connectionSerial();
    if (serial != 0 && serial == m_serial)
        return true;
    // A closed or a new connection: whatever was read belongs to the old one.
    invalidate();
    if (serial == 0)
        return false;
    m_versionQuery = m_db.prepare(kVersionSql);
    m_rowsQuery = m_db.prepare(kRowsSql);
    m_rowQuery = m_db.prepare(kRowSql);
    m_detailsQuery = m_db.prepare(detailsSql());
    if (!m_versionQuery.isValid() || !m_rowsQuery.isValid() || !m_rowQuery.isValid() || !m_detailsQuery.isValid()) {
        invalidate();
        return false;
    }
    m_serial = serial;
    return true;
}

bool DueCache::dataVersion(qint64& version) {
    // Reading it takes the shared lock for a moment: a busy database fails here.
    const bool ok = m_versionQuery.next();
    if (ok)
        version = m_versionQuery.integer(0);
    m_versionQuery.reset(); // lets the lock go at once
    return ok;
}

bool DueCache::refresh() {
    if (!prepare())
        return false;
    // The version is read before the rows: a commit by another program between the two makes the
    // next pass read again, never miss it.
    qint64 version = 0;
    if (!dataVersion(version))
        return false;
    const qint64 changes = m_db.totalChanges();
    const qint64 reported = m_db.reportedChanges();
    if (m_current && version == m_dataVersion) {
        if (changes == m_totalChanges)
            return true;
        if (readChangedRows()) {
            m_totalChanges = changes;
            m_reportedChanges = reported;
            return true;
        }
    }
    m_current = false;
    if (!read())
        return false;
    m_dataVersion = version;
    m_totalChanges = changes;
    m_reportedChanges = reported;
    m_current = true;
    return true;
}

bool DueCache::read() {
    std::vector<DueFields> rows;
    rows.reserve(m_rows.size());
    RowTexts texts;
    DueFields f;
    m_rowsQuery.reset();
    while (m_rowsQuery.next()) {
        if (readFields(m_rowsQuery, texts, f))
            rows.push_back(f);
    }
    const bool ok = !m_db.hasError();
    m_rowsQuery.reset(); // releases the read lock whether the loop ended at the last row or on an error
    if (!ok)
        return false;
    ++m_reads;

    // Grouped by tested minute, each group in the order read (by ID, the table's own order).
    std::array<qint32, 61> start{};
    for (const DueFields& row : rows)
        ++start[row.minute + 1];
    for (int m = 0; m < 60; ++m)
        start[m + 1] += start[m];
    m_minuteStart = start;
    std::vector<DueFields> grouped(rows.size());
    for (const DueFields& row : rows)
        grouped[std::size_t(start[row.minute]++)] = row;
    m_rows.swap(grouped);
    collectAcknowledged();
    return true;
}

bool DueCache::readChangedRows() {
    // Every change counted must be one that SQLite named, or some row changed that no report names.
    std::vector<platform::Database::RowChange> changes;
    if (m_db.totalChanges() - m_totalChanges != m_db.reportedChanges() - m_reportedChanges ||
        !m_db.changesSince(m_reportedChanges, changes))
        return false;
    std::vector<qint64> ids;
    for (const platform::Database::RowChange& change : changes) {
        if (change.table.isEmpty())
            return false; // a change outside the main database: nothing to go by
        if (change.table.compare("Oi", Qt::CaseInsensitive) == 0 &&
            std::find(ids.begin(), ids.end(), change.rowid) == ids.end())
            ids.push_back(change.rowid);
    }
    if (ids.size() > kMostRowsReread)
        return false;
    // All are read before any is applied, so a failed read leaves the rows as they were.
    std::vector<std::pair<bool, DueFields>> rows(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!readRow(ids[i], rows[i].first, rows[i].second))
            return false;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        remove(ids[i]);
        if (rows[i].first)
            insert(rows[i].second);
    }
    collectAcknowledged();
    m_rowsReread += int(ids.size());
    return true;
}

bool DueCache::readRow(qint64 id, bool& found, DueFields& fields) {
    RowTexts texts;
    m_rowQuery.reset();
    m_rowQuery.clearBindings();
    m_rowQuery.bind(1, id);
    found = m_rowQuery.next() && readFields(m_rowQuery, texts, fields);
    const bool ok = !m_db.hasError();
    m_rowQuery.reset();
    return ok;
}

void DueCache::remove(qint64 id) {
    const auto at = std::find_if(m_rows.begin(), m_rows.end(), [id](const DueFields& f) { return f.id == id; });
    if (at == m_rows.end())
        return;
    for (int m = at->minute + 1; m <= 60; ++m)
        --m_minuteStart[m];
    m_rows.erase(at);
}

void DueCache::insert(const DueFields& fields) {
    // Into the group of its minute, in ID order.
    const auto begin = m_rows.begin() + m_minuteStart[fields.minute];
    const auto end = m_rows.begin() + m_minuteStart[fields.minute + 1];
    const auto at = std::lower_bound(begin, end, fields.id, [](const DueFields& f, qint64 id) { return f.id < id; });
    m_rows.insert(at, fields);
    for (int m = fields.minute + 1; m <= 60; ++m)
        ++m_minuteStart[m];
}

void DueCache::collectAcknowledged() {
    m_acknowledged.clear();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].acknowledged && m_rows[i].kind != KindOnce)
            m_acknowledged.push_back(qint32(i));
    }
    std::sort(m_acknowledged.begin(), m_acknowledged.end(),
              [this](qint32 a, qint32 b) { return m_rows[std::size_t(a)].id < m_rows[std::size_t(b)].id; });
}

bool DueCache::details(std::vector<qint64> ids, QHash<qint64, Details>& found) {
    if (ids.empty())
        return true;
    if (!m_detailsQuery.isValid())
        return false;
    // In ID order the rows come from the table's pages one after another, each page read once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    found.reserve(found.size() + qsizetype(ids.size()));
    for (std::size_t start = 0; start < ids.size(); start += kDetailsPerRun) {
        m_detailsQuery.reset();
        m_detailsQuery.clearBindings(); // the places left over stay NULL, which names no reminder
        const std::size_t end = std::min(ids.size(), start + kDetailsPerRun);
        for (std::size_t i = start; i < end; ++i)
            m_detailsQuery.bind(int(i - start) + 1, ids[i]);
        ++m_detailReads;
        while (m_detailsQuery.next())
            found.insert(m_detailsQuery.integer(0), {m_detailsQuery.text(1), m_detailsQuery.text(2)});
        const bool ok = !m_db.hasError();
        m_detailsQuery.reset();
        if (!ok)
            return false;
    }
    return true;
}
