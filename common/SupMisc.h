// Two small text helpers used in questions and lists.
#pragma once

#include <QString>

// A support module (Sup…) of the original design: small text helpers.
namespace SupMisc {

// The text between double quotes.
QString QStr(const QString& text);
// "Yes" for true, "No" for false.
QString YesOrNo(bool value);

} // namespace SupMisc
