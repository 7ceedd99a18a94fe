// SdlImageDecoder: PNG and JPEG decoding through SDL_image's format-specific loaders (never
// its format guessing). The one file of the render module that uses SDL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct Image;

enum class SdlImageKind { Png, Jpeg };

// Decodes into straight-alpha RGBA8888; false and one log line naming `name` on failure.
bool decodeWithSdlImage(SdlImageKind kind, const uint8_t* data, std::size_t size, Image& out,
                        const std::string& name);

} // namespace engine
