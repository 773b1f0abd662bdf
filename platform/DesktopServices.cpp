// The application's real outside collaborators for sound, speech and opening things.
#include "platform/DesktopServices.h"

#include "platform/DesktopLauncher.h"
#include "platform/QtSoundPlayer.h"
#include "platform/QtSpeaker.h"
#include "platform/Services.h"

#include <QCoreApplication>

namespace platform {

namespace {
QtSoundPlayer& soundPlayer() {
    static QtSoundPlayer player;
    return player;
}

QtSpeaker& speaker() {
    static QtSpeaker speaker;
    return speaker;
}

DesktopLauncher& launcher() {
    static DesktopLauncher launcher;
    return launcher;
}

// The players outlive the application object; their Qt Multimedia and speech objects must not.
void releaseAudio() {
    soundPlayer().shutdown();
    speaker().shutdown();
}
} // namespace

void installDesktopServices() {
    static const bool releaseRegistered = [] {
        qAddPostRoutine(releaseAudio);
        return true;
    }();
    Q_UNUSED(releaseRegistered);
    Services& s = services();
    s.sound = &soundPlayer();
    s.speaker = &speaker();
    s.launcher = &launcher();
}

} // namespace platform
