#include "SoundFormat.h"

#include <cstring>

namespace engine {
namespace {

bool startsWith(const std::string& bytes, size_t offset, const char* magic)
{
    const size_t length = std::strlen(magic);
    return bytes.size() >= offset + length && bytes.compare(offset, length, magic) == 0;
}

// An MPEG audio frame header: 11 sync bits, a valid version and layer, a usable bit rate.
bool isMpegFrameHeader(const std::string& bytes, size_t offset)
{
    if (bytes.size() < offset + 4) return false;
    const auto b1 = static_cast<unsigned char>(bytes[offset]);
    const auto b2 = static_cast<unsigned char>(bytes[offset + 1]);
    const auto b3 = static_cast<unsigned char>(bytes[offset + 2]);
    if (b1 != 0xFF || (b2 & 0xE0) != 0xE0) return false;
    const int version = (b2 >> 3) & 0x3;  // 1 is reserved
    const int layer = (b2 >> 1) & 0x3;    // 0 is reserved
    const int bitRate = (b3 >> 4) & 0xF;  // 15 is invalid
    const int sampleRate = (b3 >> 2) & 0x3;  // 3 is reserved
    return version != 1 && layer != 0 && bitRate != 15 && sampleRate != 3;
}

bool isMp3(const std::string& bytes)
{
    if (startsWith(bytes, 0, "ID3") && bytes.size() >= 10) {
        // Tag size: four 7-bit bytes, then the first frame follows (footer flag adds 10).
        size_t size = 0;
        for (int i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(bytes[i]) & 0x7F);
        size_t first = 10 + size + ((static_cast<unsigned char>(bytes[5]) & 0x10) ? 10 : 0);
        // Some writers pad the tag; look a little further for the first frame.
        for (size_t offset = first; offset < first + 4096 && offset + 4 <= bytes.size(); ++offset) {
            if (isMpegFrameHeader(bytes, offset)) return true;
        }
        return false;
    }
    return isMpegFrameHeader(bytes, 0);
}

} // namespace

const char* soundFormatProblem(const std::string& bytes)
{
    if (bytes.empty()) return "empty file";
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return nullptr;
    if (startsWith(bytes, 0, "OggS") || startsWith(bytes, 0, "fLaC")) return nullptr;
    if (isMp3(bytes)) return nullptr;
    return "not a sound file";
}

} // namespace engine
