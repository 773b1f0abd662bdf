// Reading the stored date and time texts of table Oi by character position, without allocating.
#pragma once

#include <QStringView>
#include <limits>

// The one reader of the texts in RemindDate ("DD-MM-YYYY") and RemindTime / SnoozeTime ("HH:MMAM").
// Only the lengths are checked, never the separators. Each field reads as the number at its start
// (an optional sign, then digits; 0 when it starts with neither). The fields come back as read,
// not normalised: the caller applies them together to a date, so 31-02 moves into March.
namespace StoredTexts {

inline constexpr qsizetype kDateLength = 10;
inline constexpr qsizetype kTimeLength = 7;

// The number at the start of a text: optional "+" or "-", then decimal digits; 0 when none.
// Very long digit runs saturate instead of wrapping.
inline int leadingInt(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        return int(-value);
    return int(value < limit ? value : limit - 1);
}

// Day, month and year of a date text; false (fields untouched) when it is not 10 characters long.
inline bool parseStoredDate(QStringView text, int& day, int& month, int& year) {
    if (text.size() != kDateLength)
        return false;
    day = leadingInt(text.sliced(0, 2));
    month = leadingInt(text.sliced(3, 2));
    year = leadingInt(text.sliced(6, 4));
    return true;
}

// Hour in 24-hour reckoning and minute of a time text; false (fields untouched) when it is not
// 7 characters long. "P" or "p" at the sixth character means afternoon, anything else morning:
// 12 in the morning is hour 0, 12 in the afternoon stays 12, other afternoon hours gain 12.
inline bool parseStoredTime(QStringView text, int& hour24, int& minute) {
    if (text.size() != kTimeLength)
        return false;
    int hour = leadingInt(text.sliced(0, 2));
    const bool afternoon = text[5] == u'P' || text[5] == u'p';
    if (!afternoon && hour == 12)
        hour = 0;
    else if (afternoon && hour != 12)
        hour += 12;
    hour24 = hour;
    minute = leadingInt(text.sliced(3, 2));
    return true;
}

} // namespace StoredTexts
