// Image: decodes picture files into RGBA8888 pixels: PNG and JPEG (told by their signatures) and
// PVR textures (header v3 and the legacy v2 header), plain or inside a zlib "CCZ!" wrapper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    bool premultipliedAlpha = false;
    std::vector<uint8_t> pixels;  // RGBA, rows top to bottom

    // Decodes `data`; the format is told by its first bytes. False (and one log line that
    // names `nameForLog`) on data it cannot read.
    bool initWithImageData(const uint8_t* data, std::size_t size, const std::string& nameForLog);
    // Reads and decodes a file (a full path).
    bool initWithImageFile(const std::string& fullPath);
};

// PVR pixel formats this reader understands (what the atlas writer may produce).
// Header v3: RGBA8888, BGRA8888, RGBA4444, RGBA5551, RGB565, RGB888, A8, LA88.
// Header v2: the same set under its legacy type numbers.
bool decodePvr(const uint8_t* data, std::size_t size, Image& out, const std::string& nameForLog);

} // namespace engine
