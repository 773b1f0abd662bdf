// The stored date and time texts of the database, and the small calendar helpers.
#pragma once

#include "platform/Date.h"

#include <QString>

namespace Globals {

// "DD-MM-YYYY", zero-padded; arguments are written as given.
QString DateToDBDateStr(int day, int month, int year);
// "HH:MMAM" / "HH:MMPM"; the hour is written as given (callers pass 1-12).
QString TimeToDBTimeStr(int hour, int minute, bool beforeNoon);
// The date of a stored date text and time text, with the current second; the zero date
// when either text has the wrong length.
platform::Date DBDateTimeStrToDate(const QString& dateText, const QString& timeText);
// The same moment with its second 0, without asking the clock: what the list and the due
// check compare, once per row.
platform::Date DBDateTimeStrToMinute(const QString& dateText, const QString& timeText);
// Today at the time of a stored time text, with the current second; the zero date when
// the text has the wrong length.
platform::Date DBTimeStrToTime(const QString& timeText);

bool ValidDate(int day, int month, int year);
int MaxDaysInMonth(int month, int year);
int MaxYear();
// True when first's calendar day lies after second's.
bool DateAhead(const platform::Date& first, const platform::Date& second);
QString DOW(int weekday, bool shortName);
QString MonthName(int month, bool shortName);
QString OrdinalNumber(int n);

// The framework's text-to-number conversion: the number at the start of the text, 0 when
// the text does not begin with one.
int textToInt(const QString& text);

} // namespace Globals
