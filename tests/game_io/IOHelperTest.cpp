/*
 * Pins down the byte layout that IOHelper reads and writes, and what it does when a stream is
 * empty, short, damaged, null or refuses output. The tests write or plant bytes in a temporary
 * file, rewind it and read them back in the order they were written, since nothing in the bytes
 * marks where one value ends and the next begins. Bad input has to come back as zero, false or an
 * empty string. Where a failure must also be reported, a log capture counts the messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "extension/io/IOHelper.h"

namespace {

// A temporary regular file that is removed when the test ends.
class TempFile {
public:
    TempFile() : stream_(std::tmpfile()) {}
    ~TempFile() { if (stream_) std::fclose(stream_); }
    FILE* get() const { return stream_; }
    void rewind() const { std::rewind(stream_); }
    // Sizes the file by seeking to its end, reads it whole, then returns to the earlier position,
    // so a test can inspect the contents midway. The seek is also what lets the stream change from
    // writing to reading.
    std::vector<unsigned char> bytes() const
    {
        long keep = std::ftell(stream_);
        std::fseek(stream_, 0, SEEK_END);
        std::vector<unsigned char> out(static_cast<size_t>(std::ftell(stream_)));
        std::rewind(stream_);
        if (!out.empty()) {
            EXPECT_EQ(std::fread(out.data(), 1, out.size(), stream_), out.size());
        }
        std::fseek(stream_, keep, SEEK_SET);
        return out;
    }
    // Rewinds after writing, so the next read starts at the first planted byte.
    void writeRaw(const std::vector<unsigned char>& raw) const
    {
        std::fwrite(raw.data(), 1, raw.size(), stream_);
        rewind();
    }

private:
    FILE* stream_;
};

} // namespace

TEST(IOHelper, ValuesRoundTripWithTheirExactByteLayout)
{
    TempFile file;
    IOHelper::writeInt(file.get(), -2);
    IOHelper::writeLong(file.get(), 0x01020304L);
    IOHelper::writeBool(file.get(), true);
    IOHelper::writeDouble(file.get(), 1.5);
    IOHelper::writeUTF8String(file.get(), "ab");

    // Low byte first throughout: -2 is 0xFFFFFFFE and starts with FE, the long takes four bytes,
    // the bool one, and 1.5 is 0x3FF8000000000000. The string is a four-byte length of 2 followed
    // by its characters, with no terminating zero.
    std::vector<unsigned char> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x01,
                                           0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 2, 0, 0, 0, 'a', 'b'};
    EXPECT_EQ(file.bytes(), expected);

    file.rewind();
    EXPECT_EQ(IOHelper::readInt(file.get()), -2);
    EXPECT_EQ(IOHelper::readLong(file.get()), 0x01020304L);
    EXPECT_TRUE(IOHelper::readBool(file.get()));
    EXPECT_EQ(IOHelper::readDouble(file.get()), 1.5);
    EXPECT_EQ(IOHelper::readUTF8String(file.get()), "ab");
}

TEST(IOHelper, DoubleKeepsAllSixtyFourBits)
{
    const double values[] = {0.1, -0.0, std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(), std::nan("7")};
    TempFile file;
    for (double v : values) IOHelper::writeDouble(file.get(), v);
    file.rewind();
    for (double v : values) {
        double back = IOHelper::readDouble(file.get());
        // Compares bits, because == would call -0.0 equal to 0.0 and NaN unequal to itself.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
    }
}

TEST(IOHelper, EmptyStringIsFourZeroBytesAndReadsBackEmpty)
{
    TempFile file;
    IOHelper::writeUTF8String(file.get(), "");
    EXPECT_EQ(file.bytes(), std::vector<unsigned char>(4, 0));
    file.rewind();
    EXPECT_EQ(IOHelper::readUTF8String(file.get()), "");
    // The string used up all four bytes, so this read meets the end of the file.
    EXPECT_EQ(IOHelper::readInt(file.get()), 0);
}

TEST(IOHelper, ReadingAnEmptyOrShortFileYieldsClearedValues)
{
    TempFile empty;
    EXPECT_EQ(IOHelper::readInt(empty.get()), 0);
    EXPECT_EQ(IOHelper::readLong(empty.get()), 0);
    EXPECT_FALSE(IOHelper::readBool(empty.get()));
    EXPECT_EQ(IOHelper::readDouble(empty.get()), 0.0);
    EXPECT_EQ(IOHelper::readUTF8String(empty.get()), "");

    TempFile shortFile;  // two bytes where an int needs four
    // A reader that kept a partial result would return 0x2211 here instead of 0.
    shortFile.writeRaw({0x11, 0x22});
    EXPECT_EQ(IOHelper::readInt(shortFile.get()), 0);
}

TEST(IOHelper, ImpossibleStringLengthReadsAsTheEndOfTheFile)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> raw;
    };
    // The declared lengths are 10 with only seven bytes left, 0x7FFFFFFF, and 0x02000001. Each
    // case ends in a well-formed int (7 or 5) that a reader stopping too early could pick up as
    // the next value.
    const Case cases[] = {
        {"length past the end", {10, 0, 0, 0, 'a', 'b', 'c', 7, 0, 0, 0}},
        {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 5, 0, 0, 0}},
        {"length above the sane bound", {0x01, 0x00, 0x00, 0x02, 'x', 5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TempFile file;
        file.writeRaw(c.raw);
        EXPECT_EQ(IOHelper::readUTF8String(file.get()), "") << c.what;
        // Nothing of the damaged tail is taken for later values.
        EXPECT_EQ(IOHelper::readInt(file.get()), 0) << c.what;
    }

    // A length of -1 behaves differently from the oversized ones: the string is empty, but the
    // position stays just after the length, so the following 3 is still read.
    TempFile negative;
    negative.writeRaw({0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0});
    EXPECT_EQ(IOHelper::readUTF8String(negative.get()), "");
    EXPECT_EQ(IOHelper::readInt(negative.get()), 3);
}

TEST(IOHelper, NullStreamIsReportedAndTouchesNothing)
{
    engine::setLogToConsole(false);
    engine::LogCapture log;
    EXPECT_EQ(IOHelper::readInt(nullptr), 0);
    EXPECT_EQ(IOHelper::readLong(nullptr), 0);
    EXPECT_FALSE(IOHelper::readBool(nullptr));
    EXPECT_EQ(IOHelper::readDouble(nullptr), 0.0);
    EXPECT_EQ(IOHelper::readUTF8String(nullptr), "");
    for (const char* message : {"ProjReader::readInt(FILE *pfile)-pfile is null!",
                                "ProjReader::readLong(FILE *pfile)-pfile is null!",
                                "ProjReader::readBool(FILE *pfile)-pfile is null!",
                                "ProjReader::readDouble(FILE *pfile)-pfile is null!",
                                "ProjReader::readString(FILE *pfile)-pfile is null!"}) {
        EXPECT_EQ(log.count(message), 1) << message;
    }

    // The read messages contain the same "pfile is null!" text, so without this they would be
    // added to the five expected from the writers.
    log.clear();
    IOHelper::writeInt(nullptr, 1);
    IOHelper::writeLong(nullptr, 1);
    IOHelper::writeBool(nullptr, true);
    IOHelper::writeDouble(nullptr, 1.0);
    IOHelper::writeUTF8String(nullptr, "x");
    EXPECT_EQ(log.count("pfile is null!"), 5);
}

TEST(IOHelper, FailedWriteIsReportedAndGoesOn)
{
    engine::setLogToConsole(false);
    // A stream opened for reading makes each write fail without needing a full disk or a protected
    // file.
    FILE* readOnly = std::fopen("/dev/null", "r");
    ASSERT_NE(readOnly, nullptr);
    std::setvbuf(readOnly, nullptr, _IONBF, 0);  // unbuffered, so the failure shows at once
    engine::LogCapture log;
    IOHelper::writeInt(readOnly, 1);
    IOHelper::writeLong(readOnly, 1);
    IOHelper::writeBool(readOnly, true);
    IOHelper::writeDouble(readOnly, 2.0);
    EXPECT_EQ(log.count("write error!"), 4);
    std::fclose(readOnly);
}
