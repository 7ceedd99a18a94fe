// The shared .dat field order and its defensive reading, on hand-made bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AnimationFileReader.h"
#include "extension/animation/MigAnimationFormat.h"

namespace {

// The stream position after writing is the byte count, so it must be taken before rewind.
// Rewinding is also what allows the same FILE to go from writing to reading. The size check
// catches a short read, which would leave zeros at the end of the vector.
std::vector<unsigned char> datBytes(migformat::AnimationRecord record)
{
    FILE* f = std::tmpfile();
    migformat::DatWriter writer(f);
    migformat::transferAnimation(writer, record);
    std::vector<unsigned char> bytes(static_cast<size_t>(std::ftell(f)));
    std::rewind(f);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    return bytes;
}

// Returns the path of a new file under /tmp that the caller must remove. The name has to be a
// writable array because mkstemp overwrites the six X characters in place.
std::string writeTemp(const std::vector<unsigned char>& bytes)
{
    char name[] = "/tmp/anim_format_XXXXXX";
    int fd = mkstemp(name);
    FILE* f = fdopen(fd, "wb");
    // An empty vector's data() may be null, which fwrite must not get even for no bytes.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return name;
}

// Appends four bytes, lowest first, so -6 becomes FA FF FF FF. Going through uint32_t keeps the
// shifts well defined for negative values.
void putInt(std::vector<unsigned char>& out, int32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
}
// A text is its byte length as an int followed by the bytes, with no terminator: "h" gives 01 00
// 00 00 68.
void putText(std::vector<unsigned char>& out, const std::string& s)
{
    putInt(out, static_cast<int32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

TEST(MigAnimationFormat, DatFrameWritesDurationBeforeFlagAndRectanglesLast)
{
    migformat::AnimationRecord a;
    a.header = "h";
    a.name = "n";
    migformat::FrameRecord f;
    f.duration = 3;
    f.flag = 0x1234;
    f.modules.push_back({"m.png", 5, -6, migformat::kFlipHorizontal, migformat::kRotate90});
    f.red = {10, 20, 30, 40};
    f.green = {-1, -2, 3, 4};
    a.clips.push_back({"walk_up", {f}});

    // The expected bytes are spelled out by hand instead of taken from the writer, so a field
    // order changed in the shared transfer code fails here even if writer and reader still agree
    // with each other.
    std::vector<unsigned char> expected;
    putText(expected, "h");
    putText(expected, "n");
    putInt(expected, 1);
    putText(expected, "walk_up");
    putInt(expected, 1);
    putInt(expected, 3);
    putInt(expected, 0x1234);
    putInt(expected, 1);
    putText(expected, "m.png");
    // After the module's picture name come its x and y, then the flip and rotation as the raw
    // numbers 1 and 90, then red and green with four ints each. Renumbering the constants would
    // break this line.
    for (int32_t v : {5, -6, 1, 90, 10, 20, 30, 40, -1, -2, 3, 4}) putInt(expected, v);
    EXPECT_EQ(datBytes(a), expected);

    // Reading starts from the hand-made bytes, not from the writer's output, so the reader is
    // pinned to the layout independently.
    migformat::AnimationRecord back;
    std::string path = writeTemp(expected);
    EXPECT_TRUE(animtest::readDat(path, back));
    std::remove(path.c_str());
    EXPECT_TRUE(back.sameContent(a));
}

// Each file holds one clip name and one frame count and then ends, whatever the counts claim. A
// huge clip count must still yield just the one clip present, and a negative count none.
TEST(MigAnimationFormat, DamagedCountsStopAtTheEndOfTheFile)
{
    struct Case {
        const char* what;
        int32_t clipCount;
        int32_t frameCount;
        size_t clipsRead;
    };
    const Case cases[] = {
        {"clip count far beyond the file", 0x7FFFFFFF, 0, 1},
        {"frame count far beyond the file", 1, 0x7FFFFFFF, 1},
        {"negative clip count", -5, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes;
        putText(bytes, "h");
        putText(bytes, "n");
        putInt(bytes, c.clipCount);
        putText(bytes, "stand_up");
        putInt(bytes, c.frameCount);
        std::string path = writeTemp(bytes);
        migformat::AnimationRecord back;
        animtest::readDat(path, back);
        std::remove(path.c_str());
        EXPECT_EQ(back.clips.size(), c.clipsRead) << c.what;
        if (!back.clips.empty()) {
            // One frame is tolerated because the reader may have begun a frame before it met the
            // end of the file.
            EXPECT_LE(back.clips[0].frames.size(), 1u) << c.what;
        }
    }
}

// The flag packs three 4-bit fields from the low end, and the rest of the int is the fourth:
// 0x1234 splits into 4, 3, 2 and 1. The top field keeps its sign, so -0x2000 gives -2 there.
TEST(MigAnimationFormat, FlagFieldsDecodeAsTheKeyFrameParameter)
{
    migformat::KeyFrameFields f = migformat::decodeFlag(0x1234);
    EXPECT_EQ(f.bits0to3, 4);
    EXPECT_EQ(f.bits4to7, 3);
    EXPECT_EQ(f.bits8to11, 2);
    EXPECT_EQ(f.bitsFrom12, 1);
    EXPECT_EQ(migformat::decodeFlag(-0x2000).bitsFrom12, -2);
    EXPECT_EQ(migformat::encodeFlag(4, 3, 2, 1), 0x1234);
}

TEST(MigAnimationFormat, TruncatedOrScrambledFilesReadOnlyWhatIsThere)
{
    std::string whole = animtest::readBytes(std::string(BUILD_RESOURCES_DIR) + "/anim/hero0.dat");
    // The file must be long enough for the cuts below to fall at clearly different places, up to
    // one byte before the end.
    ASSERT_GT(whole.size(), 1000u);
    migformat::AnimationRecord full;
    std::string fullPath = writeTemp(std::vector<unsigned char>(whole.begin(), whole.end()));
    ASSERT_TRUE(animtest::readDat(fullPath, full));
    std::remove(fullPath.c_str());

    // Cut anywhere: the reader stops at the end with a prefix of the clips.
    for (size_t cut : {size_t(0), size_t(3), size_t(17), whole.size() / 3, whole.size() - 1}) {
        migformat::AnimationRecord part;
        std::string path = writeTemp(std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
        animtest::readDat(path, part);
        std::remove(path.c_str());
        EXPECT_LE(part.clips.size(), full.clips.size()) << cut;
        // The last clip read may itself be cut short, so it is left out of the comparison. Writing
        // i + 1 on the left avoids the wraparound that size() - 1 would give when no clip was
        // read.
        for (size_t i = 0; i + 1 < part.clips.size(); ++i) EXPECT_TRUE(part.clips[i] == full.clips[i]) << cut;
    }

    // Scramble bytes (fixed positions, so the run is repeatable): lengths and counts turn
    // into nonsense, and reading still ends within the file.
    std::vector<unsigned char> damaged(whole.begin(), whole.end());
    // XOR with a nonzero value changes every byte it touches, so no chosen position is left
    // intact.
    for (size_t i = 7; i < damaged.size(); i += 97) damaged[i] = static_cast<unsigned char>(damaged[i] ^ 0xA5);
    std::string path = writeTemp(damaged);
    migformat::AnimationRecord scrambled;
    animtest::readDat(path, scrambled);
    std::remove(path.c_str());
    size_t frames = 0;
    for (const auto& c : scrambled.clips) frames += c.frames.size();
    // The bound allows one frame per four bytes, the size of a single int field. A reader that
    // kept adding frames after the end of the data would exceed it.
    EXPECT_LE(frames, damaged.size() / 4) << "every frame costs bytes of the file";
}
