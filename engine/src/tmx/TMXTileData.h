// Decoding of a tile layer's <data> text into gids: CSV, base64 with no, zlib or gzip
// compression. The expected tile count bounds every step; any mismatch is an error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace tmx {

// Fills tiles with exactly `count` gids or returns false with `error` set.
bool decodeTileData(const std::string& text, const std::string& encoding, const std::string& compression,
                    std::size_t count, std::vector<uint32_t>& tiles, std::string& error);

} // namespace tmx
} // namespace engine
