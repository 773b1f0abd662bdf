// Reading and stepping the editor's number fields.
#include "editor/EntryAids.h"

#include "common/GlobalsDates.h"

#include <algorithm>
#include <limits>

namespace EntryAids {

int readNumber(const QString& text) {
    // Digits only, so a sign typed or pasted somewhere never turns into a negative number; saturates, never wraps.
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), std::numeric_limits<int>::max());
    }
    return int(value);
}

QString step(const QString& text, int low, int high, bool up) {
    const int v = readNumber(text);
    int next;
    if (up)
        next = v >= high ? low : v + 1;
    else
        next = v <= low ? high : v - 1;
    return QString::number(next);
}

QString stepHour(const QString& text, bool up) {
    return step(text, 1, 12, up);
}

QString stepMinute(const QString& text, bool up) {
    return step(text, 0, 59, up);
}

QString stepDay(const QString& text, bool up) {
    return step(text, 1, 31, up);
}

QString stepYear(const QString& text, bool up) {
    return step(text, 1904, Globals::MaxYear(), up);
}

} // namespace EntryAids
