// PNG and JPEG headers that declare huge pictures are refused before the decoder allocates
// for them: a few hundred damaged bytes once claimed 62761 x 8452 pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"

namespace {

void putBe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Signature, an IHDR of the given size and IEND (no pixel data: only the header is judged).
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putBe32(out, 13);
    out.insert(out.end(), {'I', 'H', 'D', 'R'});
    putBe32(out, width);
    putBe32(out, height);
    out.insert(out.end(), {8, 6, 0, 0, 0});
    putBe32(out, 0);
    putBe32(out, 0);
    out.insert(out.end(), {'I', 'E', 'N', 'D'});
    putBe32(out, 0);
    return out;
}

// SOI, optionally an APP0 segment and bytes the JPEG library skips (stray bytes, a stuffed
// zero, fill bytes), then a frame header of the given kind and size.
std::vector<uint8_t> jpegHeader(uint8_t frameMarker, uint16_t width, uint16_t height, bool withApp0, bool withSkipped = false)
{
    std::vector<uint8_t> out = {0xFF, 0xD8};
    if (withApp0) out.insert(out.end(), {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    if (withSkipped) out.insert(out.end(), {0x12, 0x34, 0xFF, 0x00, 0x56, 0xFF, 0xFF});
    out.insert(out.end(), {0xFF, frameMarker, 0x00, 0x0B, 8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                           static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 1, 1, 0x11, 0});
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

struct SizeCase {
    const char* what;
    std::vector<uint8_t> bytes;
    bool refusedAsTooLarge;
};

} // namespace

TEST(PictureSizeLimit, HugeDeclaredSizesAreRefusedAndOthersGoToTheDecoder)
{
    const SizeCase cases[] = {
        {"png wider than a texture side", pngHeader(16385, 1), true},
        {"png over the pixel count", pngHeader(4097, 4096), true},
        {"png of the largest size", pngHeader(0xFFFFFFFFu, 0xFFFFFFFFu), true},
        {"png at the pixel limit", pngHeader(4096, 4096), false},
        {"png tall strip", pngHeader(1, 16384), false},
        {"jpeg baseline huge", jpegHeader(0xC0, 62761, 8452, false), true},
        {"jpeg progressive after an app segment", jpegHeader(0xC2, 5000, 5000, true), true},
        {"jpeg huge behind skipped bytes", jpegHeader(0xC0, 62761, 8452, true, true), true},
        {"jpeg small", jpegHeader(0xC0, 64, 64, true), false},
    };
    for (const SizeCase& c : cases) {
        engine::LogCapture log;
        engine::Image image;
        // None of these has real pixel data, so every one fails; the question is where.
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size(), "huge.pic")) << c.what;
        EXPECT_EQ(log.contains("too large"), c.refusedAsTooLarge) << c.what;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
}
