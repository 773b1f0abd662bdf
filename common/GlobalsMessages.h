// The message and question calls every window uses; the presenter shows them.
#pragma once

#include <QString>

namespace Globals {

// A message in a sheet; returns when the user has pressed OK. alert picks the alert picture.
void NotifyUser(const QString& message, bool alert);
// The same in a movable modal window.
void NotifyBox(const QString& message, bool alert);
// A Yes/No question; the answer is returned and kept in Globals::Yes.
bool AskUser(const QString& question);

} // namespace Globals
