// The audible side of an alert: the alert sounds, speech, and stopping both.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class SoundPlayer;
}

namespace Globals {

// The fourteen alert sound names the preferences window offers, in its order. Each is a file
// of the Resources folder named the sound name + ".aiff".
const QStringList& alertSoundNames();

// Speaks the text when speak is true or the text is empty (no file, no beep). Otherwise plays
// the alert sound of that name once at volume 0 to 100 (-1: the sound's own volume), replacing
// and stopping the sound played before. The name matches an alert sound without regard to case;
// a name that is not an alert sound, or whose file is missing or unreadable, gives the system
// beep instead.
void PlayReminderSound(bool speak, const QString& text, int volume);

// Plays the alert sound of that name once through player at volume 0 to 100 (-1: the sound's own
// volume). The name matches an alert sound without regard to case; a name that is not an alert sound,
// or whose file is missing or unreadable, gives the system beep instead.
void PlayAlertSound(platform::SoundPlayer& player, const QString& name, int volume);

// Stops the alert sound that PlayReminderSound played last.
void StopAlarmSound();

// Stops everything an alert sounds: the speech under way and queued, and the alert sound.
void StopAllAlertSound();

} // namespace Globals
