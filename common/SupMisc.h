// Two small text helpers used in questions and lists.
#pragma once

#include <QString>

namespace SupMisc {

// The text between double quotes.
QString QStr(const QString& text);
// "Yes" for true, "No" for false.
QString YesOrNo(bool value);

} // namespace SupMisc
