// Inserting or updating the reminder the editor holds.
#include "editor/ReminderSave.h"

#include "platform/Database.h"

#include <QVariant>

namespace ReminderSave {

// The column order here is the order bindValues binds in, so the sixteen placeholders line up with
// it.
QString insertSql() {
    return QStringLiteral("INSERT INTO Oi (What, Notes, URLFile, Remind, RemindDate, RemindTime, Sun, Mon, Tue, Wed, "
                          "Thu, Fri, Sat, Snoozing, SnoozeTime, Acknowledged) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

// The sixteen columns every save writes, in order.
void bindValues(platform::Statement& st, const ReminderRow& v) {
    // Placeholders count from 1; after these sixteen the UPDATE's ID takes placeholder 17.
    int p = 1;
    st.bind(p++, v.what);
    st.bind(p++, v.notes);
    st.bind(p++, v.urlFile);
    st.bind(p++, v.remind);
    st.bind(p++, v.remindDate);
    st.bind(p++, v.remindTime);
    // The day flags fill the Sun through Sat placeholders in the order v.days holds them.
    for (bool day : v.days)
        st.bind(p++, day);
    st.bind(p++, v.snoozing);
    st.bind(p++, v.snoozeTime);
    st.bind(p++, v.acknowledged);
}

Result write(platform::Database& db, qint64 recordId, const ReminderRow& values) {
    Result result;
    platform::Transaction tx(db);
    // Each early return leaves the Result's default outcome, Failed, with id 0.
    if (!tx.isActive())
        return result;
    // -1 is the only recordId that inserts; any other value updates the row with that ID.
    const bool insert = recordId == -1;
    {
        platform::Statement st = db.prepare(
            insert ? insertSql()
                   : QStringLiteral("UPDATE Oi SET What = ?, Notes = ?, URLFile = ?, Remind = ?, RemindDate = ?, "
                                    "RemindTime = ?, Sun = ?, Mon = ?, Tue = ?, Wed = ?, Thu = ?, Fri = ?, Sat = ?, "
                                    "Snoozing = ?, SnoozeTime = ?, Acknowledged = ? WHERE ID = ?"));
        if (!st.isValid())
            return result;
        bindValues(st, values);
        if (!insert)
            st.bind(17, recordId);
        if (!st.exec())
            return result;
        // An UPDATE whose WHERE matched no row runs without error but changes nothing, so a count
        // of 0 is how a deleted reminder shows.
        if (!insert && db.changes() == 0) {
            result.outcome = Outcome::Missing; // deleted while the editor was open: nothing to update
            return result;
        }
        // A new row's ID comes from the database after the insert.
        result.id = insert ? db.lastInsertId() : recordId;
    } // the statement is finished before the commit
    if (!tx.commit())
        return result;
    result.outcome = Outcome::Done;
    return result;
}

} // namespace ReminderSave
