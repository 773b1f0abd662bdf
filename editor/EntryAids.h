// The editor's number fields as numbers, and the wrap-around steps of their up/down arrows.
#pragma once

#include <QString>

namespace EntryAids {

// The number at the start of a field's text: its leading digits, 0 when there are none ("", "HH", "YEAR").
int readNumber(const QString& text);

// One step of an arrow within low..high: Down from low or anything below gives high, Up from high or anything
// above gives low, any other value moves by one. The result is decimal text without leading zeros.
QString step(const QString& text, int low, int high, bool up);

QString stepHour(const QString& text, bool up);   // 1 to 12
QString stepMinute(const QString& text, bool up); // 0 to 59
QString stepDay(const QString& text, bool up);    // 1 to 31 in every month
QString stepYear(const QString& text, bool up);   // 1904 to the last year the editor accepts

} // namespace EntryAids
