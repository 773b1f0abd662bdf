// The master-password checks. Every comparison is exact: the key opens the file only as typed, so
// a check that ignored letter case would accept a password that then locks the user out.
#include "prefs/MasterPasswordChecks.h"

namespace MasterPasswordChecks {

namespace {
Verdict fails(const char* message, Field focus) {
    return {false, QString::fromLatin1(message), focus};
}
} // namespace

Verdict checkChange(const QString& current, const QString& newPassword, const QString& repeat, const QString& key) {
    if (current != key)
        return fails(kWrongCurrent, Field::Current);
    const QString typedNew = newPassword.trimmed();
    const QString typedRepeat = repeat.trimmed();
    if (typedNew.isEmpty())
        return fails(kNoNew, Field::New);
    if (typedRepeat.isEmpty())
        return fails(kNoRepeat, Field::Repeat);
    if (typedRepeat != typedNew)
        return fails(kNoMatch, Field::New);
    if (current.trimmed() == typedNew)
        return {};
    return {true, {}, Field::None};
}

Verdict checkRemove(const QString& current, const QString& key) {
    if (current != key)
        return fails(kWrongCurrent, Field::None);
    if (current.trimmed().isEmpty())
        return fails(kNoCurrent, Field::None);
    return {true, {}, Field::None};
}

} // namespace MasterPasswordChecks
