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

namespace {

// The frame header (SOF0-SOF15, not DHT/JPG/DAC) gives height then width; false if none
// comes before the scan data. Walks the markers as leniently as the JPEG library does.
bool jpegFrameSize(const uint8_t* data, std::size_t size, uint32_t& width, uint32_t& height)
{
    std::size_t at = 2;  // after SOI
    while (at + 4 <= size) {
        if (data[at] != 0xFF) {  // stray bytes: the JPEG library skips to the next marker too
            ++at;
            continue;
        }
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x00) {  // a stuffed zero is no marker: skipped like stray bytes
            at += 2;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length field
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // scan or end: no frame header
        const std::size_t length = (std::size_t(data[at + 2]) << 8) | data[at + 3];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > size) return false;
            height = (uint32_t(data[at + 5]) << 8) | data[at + 6];
            width = (uint32_t(data[at + 7]) << 8) | data[at + 8];
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

} // namespace

bool declaredSizeFits(PictureFormat format, const uint8_t* data, std::size_t size, std::string& problem)
{
    uint32_t width = 0, height = 0;
    if (format == PictureFormat::Png) {
        // IHDR is the first chunk: length, "IHDR", width, height.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return true;
        width = bigEndian32(data + 16);
        height = bigEndian32(data + 20);
    } else if (format == PictureFormat::Jpeg) {
        if (!jpegFrameSize(data, size, width, height)) return true;
    } else {
        return true;
    }
    if (width <= kMaxPictureSide && height <= kMaxPictureSide && uint64_t(width) * height <= kMaxPicturePixels) return true;
    char what[96];
    std::snprintf(what, sizeof what, "declares %ux%u pixels, too large", static_cast<unsigned>(width), static_cast<unsigned>(height));
    problem = what;
    return false;
}

} // namespace engine
