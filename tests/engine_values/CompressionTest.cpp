/*
 * Checks the Base64 codec and the zlib, gzip and CCZ helpers by round trips, and then by input
 * that has been cut, altered or given too small a bound. The decoders return a bool and fill a
 * Data. Where a failure test looks at that Data it must be null, so a caller cannot pick up
 * partial output or the result of an earlier call. The compressed inputs come from generated text
 * that is the same on each run.
 */
#include "engine/Base64.h"
#include "engine/ZipUtils.h"

#include <gtest/gtest.h>

#include <string>

using engine::Data;
namespace base64 = engine::base64;
namespace zip = engine::zip;

namespace {

// Takes the length from the string, so zero bytes inside it are kept. The argument may be a
// temporary, so the result must not depend on the string staying alive.
Data bytesOf(const std::string& text)
{
    return Data(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Deterministic, only partly compressible content (a small LCG).
std::string sampleText(std::size_t size)
{
    std::string text(size, '\0');
    unsigned int state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps on overflow, which the generator relies on.
        state = state * 1103515245u + 12345u;
        // Each seventh byte, starting with the first, is pseudo-random. The others follow a fixed
        // run of a to e, so index 1 gives b and index 5 gives a. The mix makes the compressor use
        // both matches and literals.
        text[i] = static_cast<char>(i % 7 == 0 ? (state >> 16) & 0xff : 'a' + i % 5);
    }
    return text;
}

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    struct Vector {
        const char* plain;
        const char* encoded;
    };
    // The lengths 0 to 6 cover each possible remainder of three, and so no padding, one sign and
    // two.
    for (const Vector& v : {Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="}, Vector{"foo", "Zm9v"},
                            Vector{"foob", "Zm9vYg=="}, Vector{"fooba", "Zm9vYmE="}, Vector{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(base64::encode(v.plain), v.encoded);
        Data decoded;
        EXPECT_TRUE(base64::decode(v.encoded, decoded)) << v.encoded;
        EXPECT_EQ(decoded.toString(), v.plain);
    }
    std::string all;
    // All 256 byte values, including zero and those above 127. 256 is 85 groups of three and one
    // byte over, so the result also ends in padding.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    Data decoded;
    ASSERT_TRUE(base64::decode(base64::encode(all), decoded));
    EXPECT_EQ(decoded.toString(), all);
}

TEST(Base64, SkipsWhiteSpaceAndRefusesDamage)
{
    Data out;
    EXPECT_TRUE(base64::decode("\n   Zm9v\n   YmFy\n", out));
    EXPECT_EQ(out.toString(), "foobar");
    EXPECT_TRUE(base64::decode("Zm8", out));  // missing padding is accepted
    EXPECT_EQ(out.toString(), "fo");
    // In order: a character outside the alphabet, a lone character twice (six bits cannot make a
    // byte), data after padding, too much padding, padding without data, a byte above 127, and a
    // letter after a padding sign.
    for (const char* bad : {"Zm9v*", "Z", "Zm9vY", "Zg==Zg==", "Zg===", "====", "Zm9v\x80", "Zg=x"}) {
        EXPECT_FALSE(base64::decode(bad, out)) << bad;
        // out still holds "fo" when the loop starts, so this also shows that a failed decode
        // clears an earlier result.
        EXPECT_TRUE(out.isNull()) << bad;
    }
    EXPECT_FALSE(base64::decode(nullptr, 3, out));
}

TEST(Zip, ZlibAndGzipRoundTripAndAutoDetect)
{
    // One byte, a small block and a size large enough to need more than one step of output growth
    // in a typical inflater.
    for (std::size_t size : {std::size_t(1), std::size_t(1000), std::size_t(300000)}) {
        std::string text = sampleText(size);
        Data plain = bytesOf(text);
        Data z = zip::deflateZlib(plain.getBytes(), plain.getSize());
        Data gz = zip::deflateGzip(plain.getBytes(), plain.getSize());
        EXPECT_TRUE(zip::isGzip(gz.getBytes(), gz.getSize()));
        EXPECT_FALSE(zip::isGzip(z.getBytes(), z.getSize()));
        Data out;
        ASSERT_TRUE(zip::inflateZlib(z.getBytes(), z.getSize(), out)) << size;
        EXPECT_EQ(out, plain);
        ASSERT_TRUE(zip::inflateGzip(gz.getBytes(), gz.getSize(), out)) << size;
        EXPECT_EQ(out, plain);
        // The automatic form must choose the wrapper from the bytes alone, so it is given both
        // kinds.
        ASSERT_TRUE(zip::inflateAuto(gz.getBytes(), gz.getSize(), out));
        EXPECT_EQ(out, plain);
        ASSERT_TRUE(zip::inflateAuto(z.getBytes(), z.getSize(), out));
        EXPECT_EQ(out, plain);
        // An exact bound is enough; one byte less is refused.
        EXPECT_TRUE(zip::inflateZlib(z.getBytes(), z.getSize(), out, size));
        // For size 1 the bound is 0, which has to mean no bytes allowed and not no limit.
        EXPECT_FALSE(zip::inflateZlib(z.getBytes(), z.getSize(), out, size - 1));
        EXPECT_TRUE(out.isNull());
        // The wrong wrapper is refused.
        EXPECT_FALSE(zip::inflateGzip(z.getBytes(), z.getSize(), out));
    }
    // Same input, same bytes (generated assets must be reproducible).
    Data plain = bytesOf(sampleText(5000));
    // A gzip header has a field for the modification time. Filling it from the clock would make
    // two runs differ.
    EXPECT_EQ(zip::deflateGzip(plain.getBytes(), plain.getSize()), zip::deflateGzip(plain.getBytes(), plain.getSize()));
}

TEST(Zip, DamagedOrTruncatedStreamsFail)
{
    Data plain = bytesOf(sampleText(20000));
    Data z = zip::deflateZlib(plain.getBytes(), plain.getSize());
    Data out;
    EXPECT_FALSE(zip::inflateZlib(z.getBytes(), z.getSize() / 2, out));
    EXPECT_TRUE(out.isNull());
    EXPECT_FALSE(zip::inflateZlib(z.getBytes(), z.getSize() - 1, out));  // checksum cut off
    Data flipped = z;
    // Flips four bits in the middle of the stream. Whether the decoder meets an invalid code or
    // only the checksum notices, the result must be a failure.
    flipped.getBytes()[flipped.getSize() / 2] ^= 0x55;
    EXPECT_FALSE(zip::inflateZlib(flipped.getBytes(), flipped.getSize(), out));
    const unsigned char garbage[] = "not compressed at all";
    EXPECT_FALSE(zip::inflateAuto(garbage, sizeof garbage, out));
    EXPECT_FALSE(zip::inflateAuto(nullptr, 0, out));

    // A tiny stream that inflates to a lot stops at the bound without growing past it.
    std::string zeros(4 * 1024 * 1024, '\0');
    Data bomb = zip::deflateZlib(reinterpret_cast<const unsigned char*>(zeros.data()), zeros.size());
    // 4 MiB of zeros against a bound of 1 MiB. The first part inflates correctly, but nothing of
    // it may be handed out.
    EXPECT_FALSE(zip::inflateZlib(bomb.getBytes(), bomb.getSize(), out, 1024 * 1024));
    EXPECT_TRUE(out.isNull());
}

TEST(Zip, CczWrapperRoundTripsAndRefusesBadHeaders)
{
    Data plain = bytesOf(sampleText(70000));
    Data ccz = zip::deflateCCZ(plain.getBytes(), plain.getSize());
    ASSERT_GT(ccz.getSize(), zip::CCZHeaderSize);
    // The numbers are big-endian: four magic bytes, a two-byte compression type of 0, a two-byte
    // version of 2, four reserved bytes and the inflated length. 0x00011170 is 70000, the size of
    // the plain text.
    const unsigned char expectedHeader[] = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0x11, 0x70};
    EXPECT_EQ(Data(ccz.getBytes(), 16), Data(expectedHeader, 16));
    EXPECT_TRUE(zip::isCCZ(ccz.getBytes(), ccz.getSize()));
    Data out;
    ASSERT_TRUE(zip::inflateCCZ(ccz.getBytes(), ccz.getSize(), out));
    EXPECT_EQ(out, plain);

    // Returns a copy with one byte replaced, so each case has a single fault and ccz itself stays
    // whole.
    auto damaged = [&](std::size_t offset, unsigned char value) {
        Data copy = ccz;
        copy.getBytes()[offset] = value;
        return copy;
    };
    struct Case {
        const char* what;
        Data bytes;
    };
    // Offsets refer to the header above. 12 is the top byte of the length, so 0xff claims over
    // four billion bytes. 15 is the lowest: 0x6f declares 69999 and 0x71 declares 70001, each one
    // away from what the stream really holds.
    Case cases[] = {
        {"magic", damaged(3, '?')},
        {"compression type", damaged(5, 1)},
        {"future version", damaged(7, 9)},
        {"absurd length", damaged(12, 0xff)},
        {"length too small", damaged(15, 0x6f)},
        {"length too large", damaged(15, 0x71)},
        {"header only", Data(ccz.getBytes(), zip::CCZHeaderSize)},
        {"short header", Data(ccz.getBytes(), 10)},
        {"cut stream", Data(ccz.getBytes(), ccz.getSize() - 20)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(zip::inflateCCZ(c.bytes.getBytes(), c.bytes.getSize(), out)) << c.what;
        EXPECT_TRUE(out.isNull()) << c.what;
    }
    // A caller's bound below the declared length is refused before inflating.
    EXPECT_FALSE(zip::inflateCCZ(ccz.getBytes(), ccz.getSize(), out, 1000));
}

} // namespace
