// SoundLibraryMessages: keeps the ALSA library's own complaints (a machine without a sound
// card prints a dozen "ALSA lib ..." lines while SDL looks for a device) off the console;
// the engine's one "no sound device" warning says the same. --verbose lets them through.
#pragma once

namespace launcher {

// Before the audio starts. Quiet: ALSA's messages are dropped; otherwise ALSA prints them.
// Does nothing where the ALSA library is not installed.
void setSoundLibraryMessagesQuiet(bool quiet);

} // namespace launcher
