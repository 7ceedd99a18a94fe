// Base64: the standard alphabet (A-Z a-z 0-9 + /) with '=' padding, as used by TMX tile
// data, embedded images and the game's money strings.
#pragma once

#include "engine/Data.h"

#include <cstddef>
#include <string>

namespace engine {
namespace base64 {

std::string encode(const unsigned char* bytes, std::size_t size);
std::string encode(const std::string& bytes);

// Decodes text; whitespace (spaces, tabs, line breaks) is skipped and missing final
// padding is accepted. Any other character outside the alphabet, data after padding or a
// dangling single character makes it fail: returns false and leaves out empty.
bool decode(const char* text, std::size_t length, Data& out);
bool decode(const std::string& text, Data& out);

} // namespace base64
} // namespace engine
