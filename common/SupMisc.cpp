// Two small text helpers used in questions and lists.
#include "common/SupMisc.h"

namespace SupMisc {

QString QStr(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString YesOrNo(bool value) {
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace SupMisc
