#include "PictureFormat.h"

#include "engine/ZipUtils.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[3] = {0xFF, 0xD8, 0xFF};

bool startsWith(const uint8_t* data, std::size_t size, const void* magic, std::size_t length,
                std::size_t offset = 0)
{
    return size >= offset + length && std::memcmp(data + offset, magic, length) == 0;
}

uint32_t bigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace

PictureFormat pictureFormatOf(const uint8_t* data, std::size_t size)
{
    if (!data) return PictureFormat::Unknown;
    if (zip::isCCZ(data, size)) return PictureFormat::Ccz;
    if (startsWith(data, size, "PVR\3", 4) || startsWith(data, size, "PVR!", 4, 44)) return PictureFormat::Pvr;
    if (startsWith(data, size, kPngSignature, sizeof kPngSignature)) return PictureFormat::Png;
    if (startsWith(data, size, kJpegSignature, sizeof kJpegSignature)) return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

bool pngChunksFit(const uint8_t* data, std::size_t size, std::string& problem)
{
    // Each chunk: 4-byte length, 4-byte type, the data, 4-byte CRC.
    std::size_t at = sizeof kPngSignature;
    while (at < size) {
        char where[96];
        if (size - at < 8) {
            std::snprintf(where, sizeof where, "chunk header at byte %zu cut off", at);
            problem = where;
            return false;
        }
        const uint32_t length = bigEndian32(data + at);
        const std::size_t needed = 12 + std::size_t(length);
        if (length > 0x7FFFFFFFu || needed > size - at) {
            std::snprintf(where, sizeof where, "chunk at byte %zu of length %u runs past the end", at,
                          static_cast<unsigned>(length));
            problem = where;
            return false;
        }
        const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        at += needed;
        if (end) return true;
    }
    return true;
}

} // namespace engine
