// Picture decoding: PVR headers v3 and v2 in their pixel formats, the CCZ wrapper, PNG,
// and damaged data.
#include "RenderTestSupport.h"
#include "TempFolder.h"

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Texture2D.h"
#include "engine/ZipUtils.h"

#include <SDL_image.h>

#include <cstdio>

using namespace engine;

namespace {

// Builds small pictures byte by byte or reads them from the fixture folder, then checks what the
// engine makes of them: exact RGBA pixels, or a refusal that names the file in the log. Two
// builders write PVR files with the v3 and v2 headers, and their bytes go to Image as they are or
// wrapped as CCZ first. The TextureFiles tests go through the texture cache or the file search
// path, so they run on the RenderTest fixture, while the PvrDecoding tests need neither. Two tests
// damage bytes at random from a fixed seed and demand that whatever still decodes has a full pixel
// buffer.
void putLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A PVR v3 file of width x height with the given channel names, bit counts and pixel bytes.
std::vector<uint8_t> pvr3(const char* channels, const uint8_t bits[4], uint32_t width, uint32_t height,
                          const std::vector<uint8_t>& pixels, bool premultiplied)
{
    // The v3 header is 13 words, 52 bytes, with the meta data size in the last word at offset 48.
    // Four bytes of meta data follow, so the pixels start at byte 56; a reader that ignored the
    // size would take the meta data for the first pixel.
    std::vector<uint8_t> out;
    putLe32(out, 0x03525650);
    putLe32(out, premultiplied ? 2 : 0);
    // Four characters are read whatever the format, so a shorter name has to be padded by the
    // caller: "a\0\0\0" is needed because the literal "a" ends after two bytes.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(channels[i]));
    for (int i = 0; i < 4; ++i) out.push_back(bits[i]);
    putLe32(out, 0);  // colour space
    putLe32(out, 0);  // channel type
    // Height comes before width in both header versions. The test pictures of 2 x 1 and 3 x 2
    // would show a mix-up, a square one would not.
    putLe32(out, height);
    putLe32(out, width);
    // One depth slice, one surface, one face and one mip-map level, in the order of the v3 header.
    putLe32(out, 1);
    putLe32(out, 1);
    putLe32(out, 1);
    putLe32(out, 1);
    putLe32(out, 4);  // meta data that the reader must skip
    putLe32(out, 0xDEADBEEF);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::vector<uint8_t> pvr2(uint32_t type, uint32_t bpp, uint32_t width, uint32_t height,
                          const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t> out;
    // The v2 header opens with its own length: 13 words of 4 bytes are 52. The pixels follow at
    // once, as this version has no meta data block.
    putLe32(out, 52);
    putLe32(out, height);
    putLe32(out, width);
    putLe32(out, 0);     // mip-maps
    putLe32(out, type);  // flags: pixel type in the low byte
    putLe32(out, static_cast<uint32_t>(pixels.size()));
    putLe32(out, bpp);
    for (int i = 0; i < 4; ++i) putLe32(out, 0);  // bit masks
    putLe32(out, 0x21525650);                    // "PVR!"
    putLe32(out, 1);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::vector<uint8_t> rgba(const Image& image, int x, int y)
{
    // Rows are packed without padding, 4 bytes a pixel: pixel (2, 1) of a picture 3 wide starts at
    // (1 * 3 + 2) * 4 = 20. Nothing checks the range, so x and y must lie inside a decoded
    // picture.
    const uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(PvrDecoding, ReadsEveryPixelFormatOfBothHeaders)
{
    const uint8_t b8888[4] = {8, 8, 8, 8}, b4444[4] = {4, 4, 4, 4}, b565[4] = {5, 6, 5, 0};
    const uint8_t b888[4] = {8, 8, 8, 0}, b5551[4] = {5, 5, 5, 1}, b8[4] = {8, 0, 0, 0}, b88[4] = {8, 8, 0, 0};
    // The expected pixels are in RGBA order whatever order the file uses. Narrow channels are
    // stretched to the full range, so a 4-bit 8 becomes 8 * 17 = 136 and a 5-bit 31 becomes 255. A
    // format without alpha reads as opaque, a8 as white with the stored alpha, and la88 repeats
    // its first byte in red, green and blue.
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<uint8_t> firstPixel, secondPixel;
    };
    // Two pixels each: an orange-ish colour and a second one that tells channel order apart.
    const std::vector<Case> cases = {
        {"v3 rgba8888", pvr3("rgba", b8888, 2, 1, {10, 20, 30, 40, 50, 60, 70, 80}, false),
         {10, 20, 30, 40}, {50, 60, 70, 80}},
        {"v3 bgra8888", pvr3("bgra", b8888, 2, 1, {10, 20, 30, 40, 50, 60, 70, 80}, false),
         {30, 20, 10, 40}, {70, 60, 50, 80}},
        // 0xF00F: red 15, green 0, blue 0, alpha 15; 0x0F80: green 15, blue 8, alpha 0.
        {"v3 rgba4444", pvr3("rgba", b4444, 2, 1, {0x0F, 0xF0, 0x80, 0x0F}, false),
         {255, 0, 0, 255}, {0, 255, 136, 0}},
        // 0xF800 red, 0x07E0 green.
        {"v3 rgb565", pvr3("rgb\0", b565, 2, 1, {0x00, 0xF8, 0xE0, 0x07}, false),
         {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"v3 rgb888", pvr3("rgb\0", b888, 2, 1, {1, 2, 3, 4, 5, 6}, false), {1, 2, 3, 255}, {4, 5, 6, 255}},
        // 0x003F: blue 31, alpha 1; 0xF800 >> : red 31, alpha 0.
        {"v3 rgba5551", pvr3("rgba", b5551, 2, 1, {0x3F, 0x00, 0x00, 0xF8}, false),
         {0, 0, 255, 255}, {255, 0, 0, 0}},
        {"v3 a8", pvr3("a\0\0\0", b8, 2, 1, {0, 200}, false), {255, 255, 255, 0}, {255, 255, 255, 200}},
        {"v3 la88", pvr3("la\0\0", b88, 2, 1, {7, 9, 250, 1}, false), {7, 7, 7, 9}, {250, 250, 250, 1}},
        {"v2 i8", pvr2(0x16, 8, 2, 1, {3, 200}), {3, 3, 3, 3}, {200, 200, 200, 200}},
        {"v2 rgba8888", pvr2(0x12, 32, 2, 1, {10, 20, 30, 40, 50, 60, 70, 80}), {10, 20, 30, 40}, {50, 60, 70, 80}},
        {"v2 rgba4444", pvr2(0x10, 16, 2, 1, {0x0F, 0xF0, 0x80, 0x0F}), {255, 0, 0, 255}, {0, 255, 136, 0}},
        {"v2 rgb565", pvr2(0x13, 16, 2, 1, {0x00, 0xF8, 0xE0, 0x07}), {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"v2 bgra8888", pvr2(0x1A, 32, 2, 1, {10, 20, 30, 40, 50, 60, 70, 80}), {30, 20, 10, 40}, {70, 60, 50, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        // A failed decode has to end the test here, since the pixel checks below index the buffer
        // without looking at its size.
        ASSERT_TRUE(image.initWithImageData(c.file.data(), c.file.size(), c.name));
        EXPECT_EQ(2, image.width);
        EXPECT_EQ(1, image.height);
        EXPECT_EQ(c.firstPixel, rgba(image, 0, 0));
        EXPECT_EQ(c.secondPixel, rgba(image, 1, 0));
    }
}

TEST(PvrDecoding, PremultipliedFlagOfHeaderV3IsKept)
{
    const uint8_t bits[4] = {8, 8, 8, 8};
    // Both files hold the same pixel bytes and differ in the flags word alone, so a difference
    // between the two images can come from nothing else.
    const auto straight = pvr3("rgba", bits, 1, 1, {1, 2, 3, 4}, false);
    const auto premultiplied = pvr3("rgba", bits, 1, 1, {1, 2, 3, 4}, true);
    Image a, b;
    ASSERT_TRUE(a.initWithImageData(straight.data(), straight.size(), "straight"));
    ASSERT_TRUE(b.initWithImageData(premultiplied.data(), premultiplied.size(), "premultiplied"));
    EXPECT_FALSE(a.premultipliedAlpha);
    EXPECT_TRUE(b.premultipliedAlpha);
}

TEST(PvrDecoding, RowsStayTopToBottomInsideACczWrapper)
{
    const uint8_t bits[4] = {8, 8, 8, 8};
    std::vector<uint8_t> pixels;
    // Pixel i carries its own index, i * 10 in red and i in green, which makes its place readable.
    // Pixel (2, 1) is number 1 * 3 + 2 = 5 and reads 50, 5; with the rows flipped, number 2 would
    // stand there with 20, 2.
    for (int i = 0; i < 3 * 2; ++i) pixels.insert(pixels.end(), {uint8_t(i * 10), uint8_t(i), 0, 255});
    const auto file = pvr3("rgba", bits, 3, 2, pixels, false);
    const Data ccz = zip::deflateCCZ(file.data(), file.size());
    Image image;
    ASSERT_TRUE(image.initWithImageData(ccz.getBytes(), ccz.getSize(), "picture.pvr.ccz"));
    ASSERT_EQ(3, image.width);
    ASSERT_EQ(2, image.height);
    EXPECT_EQ((std::vector<uint8_t>{50, 5, 0, 255}), rgba(image, 2, 1));
    EXPECT_EQ((std::vector<uint8_t>{30, 3, 0, 255}), rgba(image, 0, 1));
}

TEST(PvrDecoding, DamagedFilesAreRefusedWithOneLogLineNamingThem)
{
    const uint8_t bits[4] = {8, 8, 8, 8};
    auto cut = pvr3("rgba", bits, 4, 4, std::vector<uint8_t>(4 * 4 * 4, 7), false);
    // The header still promises 4 x 4 pixels, 64 bytes, but 54 are left.
    cut.resize(cut.size() - 10);
    auto unknown = pvr2(0x40, 4, 4, 4, std::vector<uint8_t>(16, 0));  // a compressed type
    auto hugeMeta = pvr3("rgba", bits, 1, 1, {1, 2, 3, 4}, false);
    // Overwrites the meta data size at offset 48 with 0x7FFFFFFF, low byte first, in a file of 60
    // bytes. The reader has to compare it with what is left of the file before skipping that far.
    hugeMeta[48] = 0xFF, hugeMeta[49] = 0xFF, hugeMeta[50] = 0xFF, hugeMeta[51] = 0x7F;
    const Data ccz = zip::deflateCCZ(cut.data(), cut.size());
    std::vector<uint8_t> badCcz(ccz.getBytes(), ccz.getBytes() + ccz.getSize());
    // XOR with a value other than zero changes the byte whatever it held, so the damage does not
    // depend on how the data was compressed.
    badCcz[20] ^= 0x55;
    const std::vector<uint8_t> notAPicture = {'h', 'e', 'l', 'l', 'o'};
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"cut.pvr", cut}, {"unknown.pvr", unknown}, {"meta.pvr", hugeMeta},
        {"bad.pvr.ccz", badCcz}, {"text.png", notAPicture}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The capture is made anew for each file, so the message about one is not counted for the
        // next.
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.second.data(), c.second.size(), c.first));
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_EQ(1, log.count(c.first));
    }
}

class TextureFiles : public render_test::RenderTest {};

TEST(PvrDecoding, RandomlyDamagedFilesNeverCrashTheDecoder)
{
    const uint8_t bits[4] = {8, 8, 8, 8}, bits4444[4] = {4, 4, 4, 4};
    const std::vector<std::vector<uint8_t>> originals = {
        pvr3("rgba", bits, 4, 4, std::vector<uint8_t>(64, 90), false),
        pvr3("rgba", bits4444, 4, 4, std::vector<uint8_t>(32, 17), true),
        pvr2(0x12, 32, 4, 4, std::vector<uint8_t>(64, 33)),
    };
    // The checks before the log is switched back on are all EXPECT: a failing ASSERT would leave
    // the test early and keep the console log off for the tests after it.
    setLogToConsole(false);
    // The fixed seed repeats the same sequence of damage in each run, so a failure can be
    // reproduced.
    engine::srand48(20261223);
    int decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        // The original changes with round % 3 and the wrapping with round % 2, so six rounds in a
        // row cover each file both plain and as CCZ. Round 0 takes the first file plain, round 3
        // takes it wrapped.
        std::vector<uint8_t> bytes = originals[round % originals.size()];
        if (round % 2) {
            // Wrapping comes before the damage, so that in odd rounds the wrapper and its
            // compressed data are hit and not just the PVR inside.
            const Data ccz = zip::deflateCCZ(bytes.data(), bytes.size());
            bytes.assign(ccz.getBytes(), ccz.getBytes() + ccz.getSize());
        }
        const int flips = 1 + static_cast<int>(engine::lrand48() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[engine::lrand48() % bytes.size()] = static_cast<uint8_t>(engine::lrand48());
        // About a third of the files are cut as well, to a length from 0 to one less than before,
        // so empty input is tried too.
        if (engine::lrand48() % 3 == 0) bytes.resize(engine::lrand48() % bytes.size());
        Image image;
        if (image.initWithImageData(bytes.data(), bytes.size(), "fuzzed")) {
            ++decoded;
            // Damage may change the declared size, so the buffer is held against the size the
            // image reports and not against 4 x 4.
            EXPECT_EQ(std::size_t(image.width) * image.height * 4, image.pixels.size());
        }
    }
    setLogToConsole(true);
    EXPECT_GT(decoded, 0);  // flips inside the pixel data still decode
}

TEST_F(TextureFiles, PngAndPvrCczFilesLoadThroughTheTextureCache)
{
    // Write the same 2 x 2 picture as a .pvr.ccz next to the committed PNG.
    const uint8_t bits[4] = {8, 8, 8, 8};
    // The fourth pixel is the one with four equal bytes of 9. It is the bottom right one, so it
    // ends the pixel buffer, where the check on the loaded texture looks for it.
    const auto file = pvr3("rgba", bits, 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9}, false);
    const Data ccz = zip::deflateCCZ(file.data(), file.size());
    const testsupport::TempFolder folder("image-decode");
    const std::string dir = folder.path();
    const std::string path = dir + "/tiny.pvr.ccz";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    std::fwrite(ccz.getBytes(), 1, ccz.getSize(), out);
    // Closing flushes the buffered bytes, so it has to come before the cache reads the file.
    std::fclose(out);
    FileUtils::getInstance()->addSearchPath(dir);

    Texture2D* pvr = TextureCache::getInstance()->addImage("tiny.pvr.ccz");
    ASSERT_NE(nullptr, pvr);
    EXPECT_EQ(2, pvr->getPixelsWide());
    EXPECT_EQ((std::vector<uint8_t>{9, 9, 9, 9}), std::vector<uint8_t>(pvr->pixels().end() - 4, pvr->pixels().end()));

    Texture2D* png = TextureCache::getInstance()->addImage("atlas.png");
    ASSERT_NE(nullptr, png);
    EXPECT_EQ(64, png->getPixelsWide());
    EXPECT_EQ(32, png->getPixelsHigh());
    EXPECT_FALSE(png->hasPremultipliedAlpha());
    // plain.png's white marker at the top-left, its red body below.
    EXPECT_EQ(255, png->pixels()[1]);
    // Pixel (8, 8) of the 64 wide atlas starts at byte (8 * 64 + 8) * 4 = 2080. The check above
    // reads green, where white has 255 and the red body 30.
    const std::size_t red = (std::size_t(8) * 64 + 8) * 4;
    EXPECT_EQ((std::vector<uint8_t>{220, 30, 30, 255}),
              std::vector<uint8_t>(png->pixels().begin() + red, png->pixels().begin() + red + 4));
}

TEST_F(TextureFiles, JpegPicturesDecode)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(nullptr, surface);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 40, 255));
    const testsupport::TempFolder folder("image-decode");
    const std::string path = folder.path() + "loading.jpg";
    ASSERT_EQ(0, IMG_SaveJPG(surface, path.c_str(), 95));
    SDL_FreeSurface(surface);
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(16, texture->getPixelsWide());
    EXPECT_EQ(8, texture->getPixelsHigh());
    // Pixel (8, 4), in the middle of the 16 x 8 picture. JPEG is lossy, so the colours get a
    // tolerance of 6; it stores no alpha, which must therefore come out as exactly 255.
    const uint8_t* p = &texture->pixels()[(4 * 16 + 8) * 4];
    EXPECT_NEAR(200, p[0], 6);
    EXPECT_NEAR(120, p[1], 6);
    EXPECT_NEAR(40, p[2], 6);
    EXPECT_EQ(255, p[3]);
}

// Only PNG, JPEG, PVR and CCZ are pictures, told by their signatures: anything else (an SVG,
// random bytes under a picture name) and a PNG whose chunks run past its end are refused
// before any decoder reads them.
TEST_F(TextureFiles, ForeignAndDamagedFilesAreRefusedWithOneLineNamingThem)
{
    for (const char* name : {"refused/bad_chunk_length.png", "refused/fake.svg", "refused/random_bytes.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(nullptr, TextureCache::getInstance()->addImage(name));
        EXPECT_EQ(1, log.count(name));
    }
}

TEST_F(TextureFiles, PngChunksAreWalkedBeforeDecoding)
{
    // The offsets 8, 33 and 575 and the width 160 used below belong to this very file. PictureTest
    // can store a new one in its place, and they have to be measured again if its chunks move.
    const Data file = FileUtils::getInstance()->getFileData(FileUtils::getInstance()->fullPathForFilename("scene_reference.png"));
    ASSERT_FALSE(file.isNull());
    const std::vector<uint8_t> good(file.getBytes(), file.getBytes() + file.getSize());
    // Its chunks: IHDR at byte 8 (13 bytes of data), IDAT at 33, IEND at the end.
    auto withLength = [&](std::size_t at, uint32_t length) {
        // Works on a copy, so the cases do not affect one another. PNG lengths are big-endian,
        // hence the shifts from 24 down to 0.
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
        return bytes;
    };
    std::vector<uint8_t> trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3, 4, 5});
    // The cut at 37 leaves the length of the IDAT chunk but not its type; the cut at 575 falls
    // inside its data. A length of 14 for IHDR moves the next header from 33 to 34, where the
    // bytes read as a far too large length. 0xFFFFFFFF would wrap a 32-bit sum of offset and
    // length, so it tests how the end is computed.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* refusal;  // null: decodes
    } cases[] = {
        {"whole.png", good, nullptr},
        {"bytes_after_iend.png", trailing, nullptr},
        {"cut_in_idat.png", std::vector<uint8_t>(good.begin(), good.begin() + 575), "runs past the end"},
        {"cut_in_header.png", std::vector<uint8_t>(good.begin(), good.begin() + 37), "cut off"},
        {"long_ihdr.png", withLength(8, 14), "runs past the end"},
        {"huge_idat.png", withLength(33, 0xFFFFFFFFu), "runs past the end"},
        {"signature_only.png", std::vector<uint8_t>(good.begin(), good.begin() + 8), "cannot decode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Image image;
        const bool decoded = image.initWithImageData(c.bytes.data(), c.bytes.size(), c.name);
        EXPECT_EQ(c.refusal == nullptr, decoded);
        if (c.refusal) {
            EXPECT_EQ(1, log.count(c.name));
            // The text tells which check refused the file, so a case that fails for another reason
            // than the intended one is noticed.
            EXPECT_TRUE(log.contains(c.refusal));
            EXPECT_TRUE(image.pixels.empty());
        } else {
            EXPECT_EQ(160, image.width);
        }
    }
}

TEST_F(TextureFiles, RandomlyDamagedPngsAreRefusedOrDecodedWhole)
{
    const Data file = FileUtils::getInstance()->getFileData(FileUtils::getInstance()->fullPathForFilename("scene_reference.png"));
    ASSERT_FALSE(file.isNull());
    setLogToConsole(false);
    engine::srand48(20261225);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes(file.getBytes(), file.getBytes() + file.getSize());
        const int flips = 1 + static_cast<int>(engine::lrand48() % 3);
        for (int f = 0; f < flips; ++f) {
            // Mostly the chunk headers of IHDR, IDAT and IEND, where lengths live.
            const std::size_t headers[] = {8, 33, 1296};
            // Half of the hits land in one of the three chunk headers, 4 bytes of length and 4 of
            // type, hence the % 8. The highest such index is 1296 + 7 = 1303 and is not checked
            // against the size.
            const std::size_t at = engine::lrand48() % 2 ? headers[engine::lrand48() % 3] + engine::lrand48() % 8
                                                           : engine::lrand48() % bytes.size();
            bytes[at] = static_cast<uint8_t>(engine::lrand48());
        }
        // Cutting comes after the overwriting, because the fixed header offsets above need the
        // file at its full length.
        if (engine::lrand48() % 3 == 0) bytes.resize(engine::lrand48() % bytes.size());
        Image image;
        if (image.initWithImageData(bytes.data(), bytes.size(), "fuzzed.png"))
            EXPECT_EQ(std::size_t(image.width) * image.height * 4, image.pixels.size());
        else
            EXPECT_TRUE(image.pixels.empty());
    }
    setLogToConsole(true);
}
