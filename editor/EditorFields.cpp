// Filling the editor's field values from the current moment or a stored reminder.
#include "editor/EditorFields.h"

#include "common/GlobalsDates.h"
#include "platform/Date.h"

EditorFields EditorFields::forNew(const platform::Date& now) {
    EditorFields fields;
    fields.setMoment(now);
    return fields;
}

EditorFields EditorFields::fromRow(const ReminderRow& row) {
    EditorFields fields;
    fields.what = row.what;
    fields.notes = row.notes;
    fields.urlFile = row.urlFile;
    fields.remindIndex = shownKind(row.remind);
    fields.setMoment(Globals::DBDateTimeStrToMinute(row.remindDate, row.remindTime));
    fields.days = row.days;
    return fields;
}

// Each half writes only its own fields, so calling the date part before the time part changes
// nothing.
void EditorFields::setMoment(const platform::Date& moment) {
    setDate(moment);
    setTime(moment);
}

void EditorFields::setTime(const platform::Date& moment) {
    // A moment of 13:05 gives ampmIndex 1, hour "1" and minute "5"; QString::number writes no
    // leading zero, so 9 minutes shows as "9".
    ampmIndex = ampmIndexOf(moment.hour());
    hour = QString::number(twelveHour(moment.hour()));
    minute = QString::number(moment.minute());
}

void EditorFields::setDate(const platform::Date& moment) {
    day = QString::number(moment.day());
    // The month 1 to 12 becomes the popup index 0 to 11.
    monthIndex = moment.month() - 1;
    year = QString::number(moment.year());
}
