// The count label's text.
#include "listwindow/CountText.h"

namespace CountText {

QString text(qint64 rows, const QLocale& locale) {
    // The count is always grouped, also in locales (such as C) that leave grouping off.
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(rows) + QLatin1String(" reminders");
}

} // namespace CountText
