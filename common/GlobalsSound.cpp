// Alert sounds and speech through the installed sound player and speaker.
#include "common/GlobalsSound.h"

#include "platform/Folders.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/Speaker.h"

#include <QDir>
#include <QFileInfo>

namespace Globals {

const QStringList& alertSoundNames() {
    static const QStringList names{
        QStringLiteral("Basso"),     QStringLiteral("Blow"),  QStringLiteral("Bottle"), QStringLiteral("Frog"),
        QStringLiteral("Funk"),      QStringLiteral("Glass"), QStringLiteral("Hero"),   QStringLiteral("Morse"),
        QStringLiteral("Ping"),      QStringLiteral("Pop"),   QStringLiteral("Purr"),   QStringLiteral("Sosumi"),
        QStringLiteral("Submarine"), QStringLiteral("Tink"),
    };
    return names;
}

void PlayReminderSound(bool speak, const QString& text, int volume) {
    platform::Services& s = platform::services();
    if (speak || text.isEmpty()) {
        s.speaker->say(text);
        return;
    }
    PlayAlertSound(*s.sound, text, volume);
}

void PlayAlertSound(platform::SoundPlayer& player, const QString& text, int volume) {
    // The name comes from the preferences file, which anyone can edit. It matches an alert sound
    // without regard to case, but only that sound's own spelling becomes a file name, so no text
    // can reach a file outside the Resources folder.
    QString name;
    for (const QString& candidate : alertSoundNames())
        if (candidate.compare(text, Qt::CaseInsensitive) == 0)
            name = candidate;
    if (name.isEmpty()) {
        player.beep();
        return;
    }
    const QString path = QDir(platform::resourcesFolder()).filePath(name + QStringLiteral(".aiff"));
    if (!QFileInfo(path).isFile() || !player.play(path, volume))
        player.beep();
}

void StopAlarmSound() {
    platform::SoundPlayer* sound = platform::services().sound;
    sound->stop();
    if (sound->isPlaying())
        sound->stop();
}

void StopAllAlertSound() {
    platform::services().speaker->stop();
    StopAlarmSound();
}

} // namespace Globals
