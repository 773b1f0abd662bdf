// The alert flags of the reminders table: bound single statements inside transaction guards.
#include "alerts/AlertFlags.h"

#include "common/GlobalsDates.h"
#include "platform/Database.h"
#include "platform/Date.h"

namespace AlertFlags {

namespace {

// Runs one prepared statement for each ID inside the caller's transaction.
bool execForEach(platform::Database& db, const QString& sql, const QList<qint64>& ids,
                 const QList<QVariant>& leadingValues = {}) {
    platform::Statement st = db.prepare(sql);
    if (!st.isValid())
        return false;
    for (qint64 id : ids) {
        st.reset();
        st.clearBindings();
        int position = 1;
        for (const QVariant& value : leadingValues)
            st.bind(position++, value);
        st.bind(position, id);
        if (!st.exec())
            return false;
    }
    return true;
}

bool setFlag(platform::Database& db, const QString& sql, qint64 id, bool value) {
    platform::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    if (!execForEach(db, sql, {id}, {value}))
        return false;
    return transaction.commit();
}

// True where the program reads the column as a Boolean True: a non-zero number, or the text
// "1" or "true" in any case, blanks around it ignored.
constexpr const char* kIsTrue = "(CASE typeof(%1) WHEN 'integer' THEN %1 <> 0 WHEN 'real' THEN %1 <> 0.0 "
                                "WHEN 'text' THEN lower(trim(%1, ' ' || char(9, 10, 11, 12, 13))) IN ('1', 'true') "
                                "ELSE 0 END)";

} // namespace

bool setAck(platform::Database& db, qint64 id, bool value) {
    return setFlag(db, QStringLiteral("UPDATE Oi SET Acknowledged = ? WHERE ID = ?"), id, value);
}

bool setSnooze(platform::Database& db, qint64 id, bool value) {
    return setFlag(db, QStringLiteral("UPDATE Oi SET Snoozing = ? WHERE ID = ?"), id, value);
}

bool acknowledgeAll(platform::Database& db, const QList<qint64>& ids, bool deleteOnceOnly) {
    platform::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    if (!execForEach(db, QStringLiteral("UPDATE Oi SET Snoozing = 0, Acknowledged = 1 WHERE ID = ?"), ids))
        return false;
    // Remind is compared as the number it reads as, the way the list and the due check read it.
    if (deleteOnceOnly &&
        !execForEach(db, QStringLiteral("DELETE FROM Oi WHERE ID = ? AND CAST(Remind AS INTEGER) = 1"), ids))
        return false;
    return transaction.commit();
}

bool snoozeAll(platform::Database& db, const QList<qint64>& ids, const QString& snoozeText) {
    platform::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    if (!execForEach(db, QStringLiteral("UPDATE Oi SET Snoozing = 1, SnoozeTime = ? WHERE ID = ?"), ids, {snoozeText}))
        return false;
    return transaction.commit();
}

bool resetAllAlertFlags(platform::Database& db) {
    platform::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    // A snooze is a promise to ring again, so Snoozing and SnoozeTime stay as they are: hiding the
    // list must not silently cancel it. The acknowledgement is written only where it reads True,
    // so other rows keep their stored value exactly.
    const QString clearAck = QStringLiteral("UPDATE Oi SET Acknowledged = 0 WHERE "
                                            "COALESCE(CAST(Remind AS INTEGER), 0) NOT IN (0, 1) AND ") +
                             QString::fromLatin1(kIsTrue).arg(QStringLiteral("Acknowledged"));
    if (!db.execute(clearAck))
        return false;
    return transaction.commit();
}

QString snoozeText(const platform::Date& now, int minutes) {
    platform::Date at = now;
    at.setSecond(0);
    at.setMinute(now.minute() + minutes);
    const int h = at.hour();
    const int hour12 = h == 0 ? 12 : (h > 12 ? h - 12 : h);
    return Globals::TimeToDBTimeStr(hour12, at.minute(), h < 12);
}

} // namespace AlertFlags
