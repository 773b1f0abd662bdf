// Laying a month out on the date picker's grid of day buttons.
#include "editor/CalendarMonth.h"

#include "common/GlobalsDates.h"
#include "platform/Date.h"

CalendarMonth CalendarMonth::of(const platform::Date& shown, const platform::Date& today) {
    CalendarMonth m;
    const platform::Date first = platform::Date::fromFields(shown.year(), shown.month(), 1);
    const int length = Globals::MaxDaysInMonth(first.month(), first.year());
    const int offset = first.dayOfWeek() - 1; // the first lies under its weekday in the top row
    for (int day = 1; day <= length && offset + day - 1 < kButtons; ++day)
        m.days[offset + day - 1] = day;
    if (today.year() == first.year() && today.month() == first.month())
        m.todayButton = offset + today.day() - 1;
    return m;
}
