// The shown time text of an hour and a minute.
#include "common/ShownTime.h"

namespace Globals {

QString ShownTimeText(int hour24, int minute) {
    int shownHour = hour24;
    if (hour24 == 0)
        shownHour = 12;
    else if (hour24 > 12)
        shownHour = hour24 - 12;
    QString text = QString::number(shownHour);
    if (minute != 0)
        text += QLatin1Char(':') + QString::number(minute);
    text += hour24 < 12 ? QLatin1String("am") : QLatin1String("pm");
    return text;
}

} // namespace Globals
