// SilentAudioBackend: an output that makes no sound, for headless runs, --mute and machines
// without a sound device. Tracks run until stopped; one-shot effects end at once, looping
// ones sound until stopped, so state stays deterministic.
#pragma once

#include "AudioBackend.h"

#include <memory>

namespace engine {

std::unique_ptr<AudioBackend> makeSilentAudioBackend();

} // namespace engine
