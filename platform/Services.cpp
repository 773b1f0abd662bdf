// The registry of outside collaborators and its silent defaults.
#include "platform/Services.h"

#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/MessagePresenter.h"
#include "platform/SoundPlayer.h"
#include "platform/Speaker.h"

namespace platform {

namespace {
Services defaults() {
    static SystemClock clock;
    static SilentSoundPlayer sound;
    static SilentSpeaker speaker;
    static NullLauncher launcher;
    static SilentMessagePresenter messages;
    return Services{&clock, &sound, &speaker, &launcher, &messages};
}
} // namespace

Services& services() {
    // Built from defaults() on the first call only; assigning through the returned reference swaps
    // collaborators for every later caller.
    static Services current = defaults();
    return current;
}

void resetServices() {
    services() = defaults();
}

} // namespace platform
