// PVR texture reader: level 0 of uncompressed PVR files, header v3 or legacy v2.
#include "engine/Image.h"
#include "engine/Log.h"

#include <cstring>

namespace engine {

namespace {

constexpr uint32_t kPvr3Magic = 0x03525650;  // "PVR\3" read little-endian
// This tag sits at byte 44 of the legacy header, whereas the v3 magic is at byte 0, so decodePvr
// tests a different place for each version.
constexpr uint32_t kPvr2Tag = 0x21525650;    // "PVR!"
constexpr std::size_t kPvr3HeaderSize = 52;
constexpr std::size_t kPvr2HeaderSize = 52;
constexpr uint32_t kPvr3Premultiplied = 0x02;

// Builds the value byte by byte, so it works for an unaligned p and on a host of either byte
// order. The caller must make sure four bytes are there; decodePvr first checks for 52 bytes, and
// its last header read covers bytes 48 to 51.
uint32_t readLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Channel layout of one pixel: up to four channels named 'r','g','b','a','l' (luminance)
// or 'i' (intensity), each with its bit count, first channel first.
struct Layout {
    char names[4] = {0, 0, 0, 0};
    int bits[4] = {0, 0, 0, 0};
    int channels = 0;
    int bitsPerPixel = 0;
};

// Reading stops at the first zero name, so {'r','g','b',0} with bits {5,6,5,0} gives three
// channels and 16 bits per pixel. Channels wider than 8 bits are refused because expandTo8 returns
// one byte, and the total must be a whole number of bytes because convert steps through the source
// by bytes. On false the layout may be half filled and must not be used.
bool makeLayout(const char* names, const int* bits, Layout& layout)
{
    layout = Layout();
    for (int i = 0; i < 4 && names[i]; ++i) {
        if (bits[i] <= 0 || bits[i] > 8) return false;
        if (!std::strchr("rgbali", names[i])) return false;
        layout.names[i] = names[i];
        layout.bits[i] = bits[i];
        layout.bitsPerPixel += bits[i];
        layout.channels = i + 1;
    }
    return layout.channels > 0 && (layout.bitsPerPixel == 8 || layout.bitsPerPixel == 16 ||
                                   layout.bitsPerPixel == 24 || layout.bitsPerPixel == 32);
}

// Scales to the full 0..255 range with rounding; a plain shift would leave the brightest 5-bit
// value at 248. For 5 bits max is 31, so 31 becomes 255 and 16 becomes (4080 + 15) / 31 = 132. A
// single alpha bit becomes 0 or 255.
uint8_t expandTo8(uint32_t value, int bits)
{
    if (bits == 8) return static_cast<uint8_t>(value);
    const uint32_t max = (1u << bits) - 1;
    return static_cast<uint8_t>((value * 255 + max / 2) / max);
}

// Luminance leaves alpha alone, so it keeps the 255 that convert set beforehand, while intensity
// writes the same value to alpha too.
void store(char name, uint8_t v, uint8_t* rgba)
{
    switch (name) {
    case 'r': rgba[0] = v; break;
    case 'g': rgba[1] = v; break;
    case 'b': rgba[2] = v; break;
    case 'a': rgba[3] = v; break;
    case 'l': rgba[0] = rgba[1] = rgba[2] = v; break;
    case 'i': rgba[0] = rgba[1] = rgba[2] = rgba[3] = v; break;
    default: break;
    }
}

// Byte formats (every channel 8 bits) store channels in memory order; packed 16-bit
// formats are little-endian words with the first channel in the highest bits.
void convert(const uint8_t* src, const Layout& layout, int width, int height, Image& out)
{
    // No channel is wider than 8 bits, so the total can equal channels * 8 only when each one has
    // exactly 8.
    const bool byteChannels = layout.bitsPerPixel == layout.channels * 8;
    const int bytesPerPixel = layout.bitsPerPixel / 8;
    const std::size_t count = std::size_t(width) * height;
    out.pixels.assign(count * 4, 0);
    for (std::size_t i = 0; i < count; ++i) {
        uint8_t* rgba = &out.pixels[i * 4];
        // Opaque by default, for layouts without an alpha channel; store overwrites it when there
        // is one.
        rgba[3] = 255;
        const uint8_t* p = src + i * bytesPerPixel;
        if (byteChannels) {
            for (int c = 0; c < layout.channels; ++c) store(layout.names[c], p[c], rgba);
        } else {
            uint32_t word = 0;
            // Going from the last byte down makes the first byte the lowest. With 5-6-5, bytes 00
            // F8 give the word 0xF800; the first shift is 16 - 5 = 11, so red is 31 and expands to
            // 255, and green and blue are 0.
            for (int b = bytesPerPixel - 1; b >= 0; --b) word = word << 8 | p[b];
            int shift = layout.bitsPerPixel;
            for (int c = 0; c < layout.channels; ++c) {
                shift -= layout.bits[c];
                const uint32_t v = (word >> shift) & ((1u << layout.bits[c]) - 1);
                store(layout.names[c], expandTo8(v, layout.bits[c]), rgba);
            }
        }
        // An alpha-only texture is white with that alpha.
        if (layout.channels == 1 && layout.names[0] == 'a') rgba[0] = rgba[1] = rgba[2] = 255;
    }
}

// Translates a legacy type number into the same Layout that v3 files spell out, so both versions
// share convert. A type that is not in the table returns false.
bool legacyLayout(uint32_t type, Layout& layout)
{
    struct Entry { uint32_t type; const char* names; int bits[4]; };
    static const Entry table[] = {
        {0x10, "rgba", {4, 4, 4, 4}}, {0x11, "rgba", {5, 5, 5, 1}}, {0x12, "rgba", {8, 8, 8, 8}},
        {0x13, "rgb", {5, 6, 5, 0}},  {0x15, "rgb", {8, 8, 8, 0}},  {0x16, "i", {8, 0, 0, 0}},
        {0x17, "la", {8, 8, 0, 0}},   {0x1A, "bgra", {8, 8, 8, 8}}, {0x1B, "a", {8, 0, 0, 0}},
    };
    for (const Entry& e : table)
        if (e.type == type) return makeLayout(e.names, e.bits, layout);
    return false;
}

// Common last step for both header versions. Width and height are limited before the size is
// computed: at 16384 x 16384 and 4 bytes per pixel the need is 2^30 bytes, which still fits a
// 32-bit size_t.
bool finish(const uint8_t* data, std::size_t size, std::size_t offset, const Layout& layout,
            uint32_t width, uint32_t height, Image& out, const std::string& name)
{
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        logAt(LogLevel::Error, "PVR file %s: bad size %ux%u", name.c_str(), width, height);
        return false;
    }
    const std::size_t need = std::size_t(width) * height * (layout.bitsPerPixel / 8);
    // The offset is compared first so that size - offset cannot wrap below zero. Data beyond the
    // needed bytes, such as smaller mip levels, is ignored.
    if (offset > size || size - offset < need) {
        logAt(LogLevel::Error, "PVR file %s: pixel data is cut short", name.c_str());
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    convert(data + offset, layout, out.width, out.height, out);
    return true;
}

} // namespace

// Clears out, picks the header version by its magic and passes the layout, the size and the pixel
// offset to finish. Each failure logs one line with the name and returns false.
bool decodePvr(const uint8_t* data, std::size_t size, Image& out, const std::string& name)
{
    out = Image();
    if (size >= kPvr3HeaderSize && readLe32(data) == kPvr3Magic) {
        const uint32_t flags = readLe32(data + 4);
        const uint32_t formatLow = readLe32(data + 8);
        const uint32_t formatHigh = readLe32(data + 12);
        const uint32_t height = readLe32(data + 24);
        const uint32_t width = readLe32(data + 28);
        const uint32_t metaSize = readLe32(data + 48);
        Layout layout;
        char names[4];
        int bits[4];
        // The low word holds channel names and the high word their bit counts, lowest byte first:
        // a high word of 0x00050605 reads as 5, 6, 5, 0.
        for (int i = 0; i < 4; ++i) {
            names[i] = static_cast<char>((formatLow >> (8 * i)) & 0xFF);
            bits[i] = static_cast<int>((formatHigh >> (8 * i)) & 0xFF);
        }
        // With a zero high word the low word is a format number, as compressed formats use, and
        // not a set of channel names.
        if (formatHigh == 0 || !makeLayout(names, bits, layout)) {
            logAt(LogLevel::Error, "PVR file %s: unsupported pixel format", name.c_str());
            return false;
        }
        out.premultipliedAlpha = (flags & kPvr3Premultiplied) != 0;
        if (metaSize > size) {
            logAt(LogLevel::Error, "PVR file %s: damaged header", name.c_str());
            return false;
        }
        // Metadata lies between the fixed header and the pixels, so its size is added to the
        // offset.
        return finish(data, size, kPvr3HeaderSize + metaSize, layout, width, height, out, name);
    }
    if (size >= kPvr2HeaderSize && readLe32(data + 44) == kPvr2Tag) {
        const uint32_t headerLength = readLe32(data);
        const uint32_t height = readLe32(data + 4);
        const uint32_t width = readLe32(data + 8);
        const uint32_t flags = readLe32(data + 16);
        Layout layout;
        if (!legacyLayout(flags & 0xFF, layout)) {
            logAt(LogLevel::Error, "PVR file %s: unsupported pixel format", name.c_str());
            return false;
        }
        return finish(data, size, headerLength, layout, width, height, out, name);
    }
    logAt(LogLevel::Error, "PVR file %s: not a PVR texture", name.c_str());
    return false;
}

} // namespace engine
