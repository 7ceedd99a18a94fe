// SoundFormat: recognises the sound files the engine plays (MP3, WAV, OGG, FLAC) by their
// first bytes, so a damaged file is reported even when no decoder runs (silent backend).
#pragma once

#include <string>

namespace engine {

// Null when the bytes start like a playable sound file, else a short reason.
const char* soundFormatProblem(const std::string& bytes);

} // namespace engine
