// A fresh reminders database in a temporary folder, and a quick way to put rows into it.
#pragma once

#include "common/ReminderRow.h"
#include "platform/Database.h"

#include <QTemporaryDir>
#include <memory>

namespace testing_support {

class TestDatabase {
public:
    // Creates "Quillbrooke Omvira.db" with table Oi in a new temporary folder (or in folder).
    explicit TestDatabase(const QString& folder = {});
    platform::Database& db() { return *m_db; }
    QString path() const { return m_db->filePath(); }

    // Inserts the row (its id is ignored) and returns the new ID.
    qint64 insert(const ReminderRow& row);
    // Reads a row back; an id of 0 in the result means it is not there.
    ReminderRow row(qint64 id);
    int count();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<platform::Database> m_db;
};

// Inserts the row (its id is ignored) through any connection to a reminders database; false when that fails.
bool insertRow(platform::Database& db, const ReminderRow& row);

// A row of the given kind with date and time texts, everything else empty or false.
ReminderRow makeRow(int kind, const QString& date, const QString& time, const QString& what = QStringLiteral("Test"));

} // namespace testing_support
