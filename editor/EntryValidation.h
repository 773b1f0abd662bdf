// Save's checks of the editor's fields, and the row values a valid entry stores.
#pragma once

#include "common/ReminderRow.h"

#include <QString>
#include <optional>

struct EditorFields;

namespace platform {
class Date;
}

namespace EntryValidation {

inline constexpr const char* kNoDescription = "You must enter a description for the item.";
inline constexpr const char* kNoWeekday = "You need to select one or more days for the reminder to occur.";
inline constexpr const char* kInvalidTime = "An invalid time was supplied, try again.";
inline constexpr const char* kInvalidDate = "An invalid date was supplied, try again.";
inline constexpr const char* kNoSuchDate = "An invalid date was specified, try again.";

// The field that takes the keyboard focus after a failed check.
enum class Focus { Unchanged, What, Hour, Day };

struct Failure {
    QString message;
    Focus focus = Focus::Unchanged;
};

// The first check that fails, in the fixed order description, weekdays, time, date, existing date; none when the
// entry may be saved. Kind "No" checks neither time nor date: it stores the moment of saving. A kind outside 0 to 6
// counts as "No" here and in settle.
std::optional<Failure> firstFailure(const EditorFields& fields);

// What a valid entry stores: the row values (ID 0, neither snoozed nor acknowledged, empty snooze time) and the
// AM/PM index the stored time has, which kind "No" also shows in the editor. Kind "No" takes date and time from
// now; the other kinds take the fields as they stand, disabled ones included. The row's kind is always 0 to 6.
struct Settled {
    ReminderRow row;
    int ampmIndex = 0;
};
Settled settle(const EditorFields& fields, const platform::Date& now);

} // namespace EntryValidation
