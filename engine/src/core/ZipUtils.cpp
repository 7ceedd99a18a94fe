/*
 * Compresses and expands zlib, gzip and CCZ data in memory. The public zlib and gzip functions
 * pick a windowBits value and go through two shared helpers, while the CCZ pair puts a header with
 * the expanded length around a zlib stream. Inflating signals failure by returning false with out
 * empty; deflating signals it with an empty Data. Each helper call sets up and ends its own
 * z_stream, so nothing is shared between calls.
 */
#include "engine/ZipUtils.h"

#include <zlib.h>

#include <cstring>

namespace engine {
namespace zip {

namespace {

// zlib's windowBits: 15 for zlib streams, +16 for gzip, +32 to detect either.
bool inflateWith(int windowBits, const unsigned char* in, std::size_t size, Data& out, std::size_t maxOutput)
{
    // Cleared before the checks, so an early failure leaves no old bytes behind. The input must
    // therefore not point into out.
    out.clear();
    if (!in || size == 0) return false;
    z_stream stream;
    // Zeroed allocator fields make zlib use its default allocation functions, so this must come
    // before inflateInit2.
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit2(&stream, windowBits) != Z_OK) return false;

    std::vector<unsigned char>& bytes = out.buffer();
    // A first guess of the output size; grows by doubling, never beyond maxOutput.
    std::size_t guess = size * 4 < 4096 ? 4096 : size * 4;
    if (guess > maxOutput) guess = maxOutput;
    bytes.resize(guess);

    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(size);
    int status = Z_OK;
    std::size_t produced = 0;
    while (status != Z_STREAM_END) {
        // A full buffer without the end of the stream means that more room is needed.
        if (produced == bytes.size()) {
            if (bytes.size() >= maxOutput) break;  // more output than allowed
            std::size_t grown = bytes.size() * 2;
            bytes.resize(grown > maxOutput ? maxOutput : grown);
        }
        // Set anew on each pass, because resize may have moved the buffer.
        stream.next_out = bytes.data() + produced;
        stream.avail_out = static_cast<uInt>(bytes.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        // avail_out holds the unused space, so the difference is the total written over all passes
        // so far.
        produced = bytes.size() - stream.avail_out;
        if (status == Z_STREAM_END) break;
        if (status != Z_OK) break;  // damaged data, or Z_BUF_ERROR on truncated input
        if (stream.avail_in == 0 && stream.avail_out != 0) break;  // input ended early
    }
    inflateEnd(&stream);
    // Z_STREAM_END is the one status that proves a complete stream with a matching checksum;
    // partial output is thrown away.
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    bytes.resize(produced);
    return true;
}

Data deflateWith(int windowBits, const unsigned char* in, std::size_t size)
{
    Data out;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return out;
    std::vector<unsigned char>& bytes = out.buffer();
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
    // the stream without a growth loop.
    bytes.resize(deflateBound(&stream, static_cast<uLong>(size)) + 32);
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(bytes.size());
    int status = deflate(&stream, Z_FINISH);
    std::size_t produced = bytes.size() - stream.avail_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        return out;
    }
    bytes.resize(produced);
    return out;
}

std::uint32_t readBigEndian32(const unsigned char* p)
{
    // The casts come before the shifts so that a first byte of 0x80 or more does not shift into
    // the sign bit of an int. Bytes 00 01 00 02 give 65538.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint16_t readBigEndian16(const unsigned char* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

} // namespace

bool inflateZlib(const unsigned char* in, std::size_t size, Data& out, std::size_t maxOutput)
{
    return inflateWith(15, in, size, out, maxOutput);
}

bool inflateGzip(const unsigned char* in, std::size_t size, Data& out, std::size_t maxOutput)
{
    return inflateWith(15 + 16, in, size, out, maxOutput);
}

bool inflateAuto(const unsigned char* in, std::size_t size, Data& out, std::size_t maxOutput)
{
    return inflateWith(15 + 32, in, size, out, maxOutput);
}

bool isGzip(const unsigned char* in, std::size_t size)
{
    return in && size >= 2 && in[0] == 0x1f && in[1] == 0x8b;
}

Data deflateZlib(const unsigned char* in, std::size_t size)
{
    return deflateWith(15, in, size);
}

Data deflateGzip(const unsigned char* in, std::size_t size)
{
    // zlib leaves the gzip header's time stamp at 0, so the bytes are reproducible.
    return deflateWith(15 + 16, in, size);
}

bool isCCZ(const unsigned char* in, std::size_t size)
{
    // The size test guards the header reads in inflateCCZ, which go up to byte 15.
    return in && size >= CCZHeaderSize && std::memcmp(in, "CCZ!", 4) == 0;
}

bool inflateCCZ(const unsigned char* in, std::size_t size, Data& out, std::size_t maxOutput)
{
    out.clear();
    if (!isCCZ(in, size)) return false;
    if (readBigEndian16(in + 4) != CCZCompressionZlib) return false;
    if (readBigEndian16(in + 6) > CCZVersion) return false;
    std::uint32_t length = readBigEndian32(in + 12);
    if (length == 0 || length > maxOutput) return false;
    // The declared length doubles as the output limit, so a body that expands further fails in
    // inflateWith. The comparison below catches one that ends up shorter.
    if (!inflateZlib(in + CCZHeaderSize, size - CCZHeaderSize, out, length)) return false;
    if (out.getSize() != length) {
        out.clear();
        return false;
    }
    return true;
}

Data deflateCCZ(const unsigned char* in, std::size_t size)
{
    Data body = deflateZlib(in, size);
    Data out;
    if (body.isNull() && size > 0) return out;
    // Laid out as inflateCCZ reads it: compression at byte 4, version at 6 and the uncompressed
    // size at 12, high byte first. A size of 70000 is stored as 00 01 11 70.
    const unsigned char header[CCZHeaderSize] = {
        'C', 'C', 'Z', '!', 0, CCZCompressionZlib, 0, CCZVersion, 0, 0, 0, 0,
        static_cast<unsigned char>(size >> 24), static_cast<unsigned char>(size >> 16),
        static_cast<unsigned char>(size >> 8), static_cast<unsigned char>(size)};
    std::vector<unsigned char>& bytes = out.buffer();
    bytes.resize(CCZHeaderSize + body.getSize());
    std::memcpy(bytes.data(), header, CCZHeaderSize);
    if (body.getSize() > 0) std::memcpy(bytes.data() + CCZHeaderSize, body.getBytes(), body.getSize());
    return out;
}

} // namespace zip
} // namespace engine
