// What the due check's test tables share: the minute a row names, and a reminder's snooze, acknowledgement and
// weekdays written as short texts.
#pragma once

#include "platform/Date.h"

#include <QString>

namespace testing_support {

// A minute of the calendar, as a table writes it.
struct At {
    int year, month, day, hour, minute;
    platform::Date date() const { return platform::Date::fromFields(year, month, day, hour, minute); }
};

inline constexpr bool kAck = true;
inline constexpr const char* kNoDays = "-------";
inline constexpr const char* kEveryDay = "SMTWTFS";

// Puts a table row's texts on a due input or a reminder row: snoozeTime (nullptr: not snoozing), the
// acknowledgement, and the weekdays Sun..Sat ("-" unticked, any other letter ticked).
template <class Reminder>
void setSnoozeAckDays(Reminder& reminder, const char* snoozeTime, bool acknowledged, const char* days) {
    reminder.snoozing = snoozeTime != nullptr;
    reminder.snoozeTime = reminder.snoozing ? QString::fromLatin1(snoozeTime) : QString();
    reminder.acknowledged = acknowledged;
    for (int i = 0; i < 7; ++i)
        reminder.days[i] = days[i] != '-';
}

} // namespace testing_support
