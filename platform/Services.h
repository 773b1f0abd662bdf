// The collaborators that reach outside the program: clock, sound, speech, launcher, messages.
// App installs the real ones at start; tests install fakes. Owned elsewhere, never deleted here.
#pragma once

namespace platform {

class Clock;
class SoundPlayer;
class Speaker;
class Launcher;
class MessagePresenter;

struct Services {
    Clock* clock;
    SoundPlayer* sound;
    Speaker* speaker;
    Launcher* launcher;
    MessagePresenter* messages;
};

// Starts with the system clock and silent stand-ins.
Services& services();
// Puts back the system clock and the silent stand-ins.
void resetServices();

} // namespace platform
