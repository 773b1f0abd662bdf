// Reading a reminder row from a statement.
#include "common/ReminderRow.h"

#include "platform/Database.h"

ReminderRow ReminderRow::fromStatement(const platform::Statement& st) {
    ReminderRow r;
    // Columns are read by name, so the order in which the statement selected them does not matter.
    r.id = st.integer(QStringLiteral("ID"));
    r.what = st.text(QStringLiteral("What"));
    r.notes = st.text(QStringLiteral("Notes"));
    r.urlFile = st.text(QStringLiteral("URLFile"));
    // Goes through kindFromStored, so an out-of-range stored value becomes -1 instead of a
    // truncated int.
    r.remind = kindFromStored(st.integer(QStringLiteral("Remind")));
    r.remindDate = st.text(QStringLiteral("RemindDate"));
    r.remindTime = st.text(QStringLiteral("RemindTime"));
    // days[i] reads column kWeekdays[i], so days[0] is Sun, as the weekday - 1 index of onWeekday
    // expects.
    for (int i = 0; i < 7; ++i)
        r.days[i] = st.boolean(QString::fromLatin1(OiColumns::kWeekdays[i]));
    r.snoozing = st.boolean(QStringLiteral("Snoozing"));
    r.snoozeTime = st.text(QStringLiteral("SnoozeTime"));
    r.acknowledged = st.boolean(QStringLiteral("Acknowledged"));
    return r;
}
