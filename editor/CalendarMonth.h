// The date picker's month grid: which of its 37 day buttons show which day, and which one is today.
#pragma once

#include <array>

namespace platform {
class Date;
}

struct CalendarMonth {
    static constexpr int kButtons = 37; // 31 days from a Saturday reach button 36
    static constexpr int kColumns = 7;  // Sunday to Saturday

    // The day of the month on each button, 0 where the button is hidden.
    std::array<int, kButtons> days{};
    // The button of today's day, -1 when today lies in another month.
    int todayButton = -1;

    // The month of shown (any day of it), with today marked when it falls in that month and year. The day of shown
    // itself is not marked.
    static CalendarMonth of(const platform::Date& shown, const platform::Date& today);
};
