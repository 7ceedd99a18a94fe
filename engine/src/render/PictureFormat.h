// PictureFormat: which decoder a picture's bytes go to, told by their signature only, and
// the PNG chunk walk that refuses a file whose chunks run past its end before any decoder
// sees it (a damaged chunk length must never reach the PNG library).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

enum class PictureFormat { Png, Jpeg, Pvr, Ccz, Unknown };

PictureFormat pictureFormatOf(const uint8_t* data, std::size_t size);

// True when every chunk after the signature fits inside `size` up to IEND (or the end of
// the data); otherwise false with the reason in `problem`.
bool pngChunksFit(const uint8_t* data, std::size_t size, std::string& problem);

// Largest picture a PNG or JPEG may declare: a few hundred bytes can claim gigapixels, which
// the decoder would allocate before finding the data missing. Four times the largest atlas.
constexpr uint32_t kMaxPictureSide = 16384;
constexpr uint64_t kMaxPicturePixels = 4096ull * 4096ull;

// False (with the reason in `problem`) when the size a PNG's IHDR or a JPEG's frame header
// declares is over the limits above; true when it fits or is not found (the decoder then
// judges the file).
bool declaredSizeFits(PictureFormat format, const uint8_t* data, std::size_t size, std::string& problem);

} // namespace engine
