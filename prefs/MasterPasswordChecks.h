// The checks the master-password dialogs make before the key changes, apart from the windows.
#pragma once

#include <QString>

namespace MasterPasswordChecks {

inline constexpr const char* kWrongCurrent = "You did not provide the correct current master password.";
inline constexpr const char* kNoNew = "Please supply a new master password.";
inline constexpr const char* kNoRepeat = "Please repeat the new master password.";
inline constexpr const char* kNoMatch = "The new/repeat passwords do not match.";
inline constexpr const char* kNoCurrent = "Please supply the current master password.";

// The field a failed check points at.
enum class Field { None, Current, New, Repeat };

struct Verdict {
    bool proceed = false; // all checks passed: the key changes
    QString message;      // the check's message; empty when it passed, or failed without one
    Field focus = Field::None;
};

// Setting or changing: the typed current password against the key (as typed: a key differs by
// blanks and by letter case), then the new password and its repetition (trimmed, compared exactly).
// A new password equal to the current one changes nothing and says nothing.
Verdict checkChange(const QString& current, const QString& newPassword, const QString& repeat, const QString& key);

// Removing: the typed current password against the key, then that something was typed. The
// focus stays where it is.
Verdict checkRemove(const QString& current, const QString& key);

} // namespace MasterPasswordChecks
