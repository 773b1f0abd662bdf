// The shared guard of Edit, Delete and Duplicate.
#include "listwindow/SelectionGuard.h"

namespace SelectionGuard {

QString refusal(int rowCount, int listIndex, const QString& verb) {
    if (rowCount <= 0)
        return QStringLiteral("There are no reminders to %1.").arg(verb);
    if (listIndex < 0)
        return QStringLiteral("You need to select a reminder to %1.").arg(verb);
    return {};
}

} // namespace SelectionGuard
