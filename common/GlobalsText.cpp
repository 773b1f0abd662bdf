// SQL literal quoting and the version text.
#include "common/GlobalsText.h"

namespace Globals {

QString EscapeSQLData(const QString& text) {
    QString escaped = text;
    // Example: O'Brien becomes O''Brien, and text without quotes comes back unchanged.
    return escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString GetVersionStr() {
    return GetVersionStr(OMVIRA_VERSION_MAJOR, OMVIRA_VERSION_MINOR);
}

QString GetVersionStr(int major, int minor) {
    // The minor number is padded, never cut: 1 and 5 give "1.05", and 2 and 123 give "2.123".
    return QString::number(major) + QLatin1Char('.') + QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0'));
}

} // namespace Globals
