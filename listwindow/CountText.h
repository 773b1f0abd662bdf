// The text of the main window's count label: the number of listed reminders.
#pragma once

#include <QLocale>
#include <QString>

namespace CountText {

// The row count with the locale's thousands separator between groups of three digits,
// then " reminders" (also for one row: "1 reminders"). 1234 gives "1,234 reminders"
// where the separator is a comma.
QString text(qint64 rows, const QLocale& locale = QLocale());

} // namespace CountText
