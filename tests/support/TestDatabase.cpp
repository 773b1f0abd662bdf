// Test database helpers.
#include "support/TestDatabase.h"

#include "common/OiSchema.h"

#include <QDir>
#include <stdexcept>

namespace testing_support {

TestDatabase::TestDatabase(const QString& folder) {
    // An empty folder selects the temporary folder this object owns; a given folder is used as it
    // is.
    const QString dir = folder.isEmpty() ? m_dir.path() : folder;
    // m_db is declared after m_dir, so it is destroyed first and the connection closes before the
    // temporary folder is removed.
    m_db = std::make_unique<platform::Database>(QDir(dir).filePath(QStringLiteral("Quillbrooke Omvira.db")));
    // A constructor has no result to report failure with, so failing to create the file or the
    // table throws.
    if (!m_db->createFile() || !m_db->execute(QString::fromLatin1(OiSchema::kCreateTable)))
        throw std::runtime_error("cannot create the test database");
}

qint64 TestDatabase::insert(const ReminderRow& r) {
    if (!insertRow(*m_db, r))
        throw std::runtime_error("insert failed");
    return m_db->lastInsertId();
}

ReminderRow TestDatabase::row(qint64 id) {
    auto st = m_db->prepare(QStringLiteral("SELECT * FROM Oi WHERE ID = ?"));
    st.bind(1, id);
    // No match gives a default row, whose id of 0 marks it as absent.
    if (!st.next())
        return ReminderRow{};
    return ReminderRow::fromStatement(st);
}

int TestDatabase::count() {
    auto st = m_db->prepare(QStringLiteral("SELECT count(*) FROM Oi"));
    // -1 on a failed query keeps that case apart from an empty table's 0.
    return st.next() ? int(st.integer(0)) : -1;
}

bool insertRow(platform::Database& db, const ReminderRow& r) {
    auto st = db.prepare(QStringLiteral(
        "INSERT INTO Oi (What, Notes, URLFile, Remind, RemindDate, RemindTime, Sun, Mon, Tue, Wed, Thu, Fri, Sat, "
        "Snoozing, SnoozeTime, Acknowledged) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // The order must match the column list: days[0] is Sun through days[6] Sat. r.id is left out,
    // so the database assigns the ID.
    const QVariantList values = {r.what,    r.notes,    r.urlFile,    r.remind,      r.remindDate, r.remindTime,
                                 r.days[0], r.days[1],  r.days[2],    r.days[3],     r.days[4],    r.days[5],
                                 r.days[6], r.snoozing, r.snoozeTime, r.acknowledged};
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    return st.exec();
}

ReminderRow makeRow(int kind, const QString& date, const QString& time, const QString& what) {
    // Every field not set below keeps its default.
    ReminderRow r;
    r.what = what;
    r.remind = kind;
    r.remindDate = date;
    r.remindTime = time;
    return r;
}

} // namespace testing_support
