// Installs the desktop's sound player, speaker and launcher into the service registry.
#pragma once

namespace platform {

// Puts the real sound player, speaker and launcher into services() (the message presenter is
// left as it is). They live for the whole run; their audio objects are released as the
// application object goes away. Nothing touches the audio system until the first sound or
// text, so this is safe without any audio device. Calling it again changes nothing.
void installDesktopServices();

} // namespace platform
