// Reading the schedule fields of every reminder, and telling when they must be read again.
#include "alerts/DueCache.h"

#include <algorithm>

namespace {

const QString kVersionSql = QStringLiteral("PRAGMA data_version");
const QString kRowsSql =
    QStringLiteral("SELECT ID, Remind, RemindDate, RemindTime, Snoozing, SnoozeTime, Acknowledged, "
                   "Sun, Mon, Tue, Wed, Thu, Fri, Sat FROM Oi");
const QString kDetailsSql = QStringLiteral("SELECT What, URLFile FROM Oi WHERE ID = ?");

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
    m_detailsQuery = m_db.prepare(kDetailsSql);
    if (!m_versionQuery.isValid() || !m_rowsQuery.isValid() || !m_detailsQuery.isValid()) {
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
    if (m_current && version == m_dataVersion && changes == m_totalChanges)
        return true;
    m_current = false;
    if (!read())
        return false;
    m_dataVersion = version;
    m_totalChanges = changes;
    m_current = true;
    return true;
}

bool DueCache::read() {
    std::vector<DueFields> rows;
    rows.reserve(m_rows.size());
    ColumnText date, time, snooze;
    std::array<bool, 7> days{};
    m_rowsQuery.reset();
    while (m_rowsQuery.next()) {
        const int kind = int(m_rowsQuery.integer(ColRemind));
        if (!isScheduledKind(kind))
            continue; // never due, never reset: nothing to keep
        const bool snoozing = m_rowsQuery.boolean(ColSnoozing);
        for (int i = 0; i < 7; ++i)
            days[i] = kind == KindDaily && m_rowsQuery.boolean(ColSun + i);
        DueFields f =
            DueFields::fromTexts(kind, date.read(m_rowsQuery, ColRemindDate), time.read(m_rowsQuery, ColRemindTime),
                                 snoozing, snoozing ? snooze.read(m_rowsQuery, ColSnoozeTime) : QStringView(),
                                 m_rowsQuery.boolean(ColAcknowledged), days);
        f.id = m_rowsQuery.integer(ColId);
        rows.push_back(f);
    }
    const bool ok = !m_db.hasError();
    m_rowsQuery.reset(); // releases the read lock whether the loop ended at the last row or on an error
    if (!ok)
        return false;
    ++m_reads;

    // Grouped by tested minute, each group in the order read (by ID, the table's own order).
    std::array<qint32, 61> start{};
    for (const DueFields& f : rows)
        ++start[f.minute + 1];
    for (int m = 0; m < 60; ++m)
        start[m + 1] += start[m];
    m_minuteStart = start;
    std::vector<DueFields> grouped(rows.size());
    for (const DueFields& f : rows)
        grouped[std::size_t(start[f.minute]++)] = f;
    m_rows.swap(grouped);

    m_acknowledged.clear();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].acknowledged && m_rows[i].kind != KindOnce)
            m_acknowledged.push_back(qint32(i));
    }
    std::sort(m_acknowledged.begin(), m_acknowledged.end(),
              [this](qint32 a, qint32 b) { return m_rows[std::size_t(a)].id < m_rows[std::size_t(b)].id; });
    return true;
}

DueCache::Lookup DueCache::details(qint64 id, QString& what, QString& urlFile) {
    if (!m_detailsQuery.isValid())
        return Lookup::Failed;
    m_detailsQuery.reset();
    m_detailsQuery.clearBindings();
    m_detailsQuery.bind(1, id);
    Lookup result = Lookup::Missing;
    if (m_detailsQuery.next()) {
        what = m_detailsQuery.text(0);
        urlFile = m_detailsQuery.text(1);
        result = Lookup::Found;
    } else if (m_db.hasError()) {
        result = Lookup::Failed;
    }
    m_detailsQuery.reset();
    return result;
}

void DueCache::acknowledgementCleared(std::size_t position, qint64 changesBefore) {
    if (!m_current || position >= m_rows.size() || changesBefore != m_totalChanges ||
        m_db.totalChanges() != changesBefore + 1)
        return; // something else changed too (or the write failed): the next refresh decides
    m_rows[position].acknowledged = false;
    m_acknowledged.erase(std::remove(m_acknowledged.begin(), m_acknowledged.end(), qint32(position)),
                         m_acknowledged.end());
    m_totalChanges = changesBefore + 1;
}
