// Small text helpers: SQL literal quoting and the version text.
#pragma once

#include <QString>

namespace Globals {

// The text with every single quote doubled, for use between single quotes in SQL text.
QString EscapeSQLData(const QString& text);
// The application's version: major, ".", minor zero-padded to at least two digits.
QString GetVersionStr();
QString GetVersionStr(int major, int minor);

} // namespace Globals
