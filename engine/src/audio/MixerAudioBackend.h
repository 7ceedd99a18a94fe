// MixerAudioBackend: sound through SDL_mixer (MP3, WAV, OGG), music streamed, effects decoded.
#pragma once

#include "AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

// Opens the sound device. With `acceptDummyDriver` false, SDL's dummy driver counts as no
// device. On failure returns null and puts the reason into `error`.
std::unique_ptr<AudioBackend> makeMixerAudioBackend(int channels, bool acceptDummyDriver, std::string& error);

} // namespace engine
