// The database error report.
#include "common/DatabaseErrors.h"

#include "common/GlobalsMessages.h"
#include "platform/Database.h"

namespace DatabaseErrors {

namespace {
constexpr int kNotADatabase = 26;
} // namespace

QString text(int code, const QString& message) {
    if (code == kNotADatabase)
        return QString::fromLatin1(kWrongPassword);
    return QStringLiteral("Database error: %1\n%2").arg(code).arg(message);
}

void display(platform::Database& db, bool rollback) {
    const QString report = text(db.errorCode(), db.errorMessage());
    if (rollback)
        db.rollback();
    Globals::NotifyBox(report, true);
}

void displayNotConnected() {
    // The connection layer owns the wording: ask a closed connection what it fails with.
    platform::Database closed;
    closed.prepare(QString());
    display(closed, false);
}

} // namespace DatabaseErrors
