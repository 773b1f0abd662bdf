// The checks of Save and the values it writes.
#include "editor/EntryValidation.h"

#include "common/GlobalsDates.h"
#include "editor/EditorFields.h"
#include "editor/EntryAids.h"
#include "editor/FieldEnabling.h"
#include "platform/Date.h"

#include <algorithm>

namespace EntryValidation {

namespace {

Failure fail(const char* message, Focus focus) {
    return {QString::fromUtf8(message), focus};
}

} // namespace

std::optional<Failure> firstFailure(const EditorFields& f) {
    // Checks run on the shown kind, so an index outside the popup's kinds is checked as "No", as
    // settle stores it.
    const int kind = EditorFields::shownKind(f.remindIndex);
    if (f.what.isEmpty())
        return fail(kNoDescription, Focus::What);
    // A daily kind needs at least one ticked weekday; this fails before any time or date check,
    // and the focus is left where it is.
    if (kind == KindDaily && std::none_of(f.days.begin(), f.days.end(), [](bool d) { return d; }))
        return fail(kNoWeekday, Focus::Unchanged);
    // Kind "No" passes without reading time or date, since settle takes both from the moment of
    // saving.
    if (kind == KindNone)
        return std::nullopt;

    const int day = EntryAids::readNumber(f.day);
    const int month = f.monthIndex + 1;
    const int year = EntryAids::readNumber(f.year);
    const int hour = EntryAids::readNumber(f.hour);
    const int minute = EntryAids::readNumber(f.minute);
    // An hourly reminder keeps its disabled hour field, which must still hold an hour.
    if (hour < 1 || hour > 12 || minute < 0 || minute > 59)
        return fail(kInvalidTime, Focus::Hour);
    // The day limit depends on month and year; for example, day 31 with monthIndex 3 (April) fails
    // here, with the focus on the day.
    if (month < 1 || month > 12 || year < 1904 || year > Globals::MaxYear() || day < 1 ||
        day > Globals::MaxDaysInMonth(month, year))
        return fail(kInvalidDate, Focus::Day);
    // The extra ValidDate test applies only when forKind reports the date row for this kind and
    // URL or file text.
    if (FieldEnabling::forKind(kind, f.urlFile).date && !Globals::ValidDate(day, month, year))
        return fail(kNoSuchDate, Focus::Day);
    return std::nullopt;
}

Settled settle(const EditorFields& f, const platform::Date& now) {
    Settled s;
    // A popup showing no item saves as "No", like any kind the popup does not have: no other is ever written.
    const int kind = EditorFields::shownKind(f.remindIndex);
    int day, month, year, hour, minute;
    // For "No", the clock hour is split into 12-hour parts; 00:30 gives hour 12, minute 30 and
    // ampmIndex 0.
    if (kind == KindNone) {
        day = now.day();
        month = now.month();
        year = now.year();
        hour = EditorFields::twelveHour(now.hour());
        minute = now.minute();
        s.ampmIndex = EditorFields::ampmIndexOf(now.hour());
    } else {
        day = EntryAids::readNumber(f.day);
        month = f.monthIndex + 1;
        year = EntryAids::readNumber(f.year);
        hour = EntryAids::readNumber(f.hour);
        minute = EntryAids::readNumber(f.minute);
        s.ampmIndex = f.ampmIndex;
    }
    ReminderRow& r = s.row;
    r.what = f.what;
    r.notes = f.notes;
    r.urlFile = f.urlFile;
    r.remind = kind;
    r.remindDate = Globals::DateToDBDateStr(day, month, year);
    // The last argument is true for AM, meaning index 0.
    r.remindTime = Globals::TimeToDBTimeStr(hour, minute, s.ampmIndex == 0);
    r.days = f.days;
    // Each saved reminder starts neither snoozed nor acknowledged, whatever the row held before.
    r.snoozing = false;
    r.snoozeTime = QStringLiteral("");
    r.acknowledged = false;
    return s;
}

} // namespace EntryValidation
