// SoundFileReader: reads a sound file named the way the game names it, through FileUtils.
#pragma once

#include <string>

namespace engine {

// The whole file in `bytes`; false when no search path holds it or it cannot be read.
bool readSoundFile(const char* file, std::string& bytes);

} // namespace engine
