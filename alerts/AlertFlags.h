// The alert flags of the reminders table: acknowledging, snoozing and the reset when the main window goes.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace platform {
class Database;
class Date;
} // namespace platform

namespace AlertFlags {

// Write the Acknowledged (setAck) or Snoozing (setSnooze) flag of one reminder in a transaction of
// its own. Silent: false on any failure, the transaction rolled back. An ID that names no row
// writes nothing and counts as success.
bool setAck(platform::Database& db, qint64 id, bool value);
bool setSnooze(platform::Database& db, qint64 id, bool value);

// OK of the alert window: every listed reminder stops snoozing and is acknowledged; then, when
// deleteOnceOnly, the listed once-only reminders (Remind 1) are deleted. All in one transaction:
// on failure nothing is written, the database keeps the error, and the result is false.
bool acknowledgeAll(platform::Database& db, const QList<qint64>& ids, bool deleteOnceOnly);

// Snooze of the alert window: every listed reminder is snoozing with the given stored time text,
// in one transaction; false (nothing written) on failure.
bool snoozeAll(platform::Database& db, const QList<qint64>& ids, const QString& snoozeText);

// Closing or hiding the main window: the repeating reminders (Remind neither 0 nor 1) lose their
// acknowledgement; pending snoozes are kept. One transaction; false on failure.
bool resetAllAlertFlags(platform::Database& db);

// The stored time text ("HH:MMAM") of now plus minutes, the overflow carried into the hour and
// past midnight; seconds play no part.
QString snoozeText(const platform::Date& now, int minutes);

} // namespace AlertFlags
