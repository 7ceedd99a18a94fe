// ZipUtils: zlib and gzip inflate with an output bound, deflate for tools and tests, and
// the "CCZ!" wrapper of compressed textures:
//   "CCZ!", u16 BE compression type (0 = zlib), u16 BE version (2), u32 reserved,
//   u32 BE uncompressed length, then a zlib stream.
#pragma once

#include "engine/Data.h"

#include <cstddef>
#include <cstdint>

namespace engine {
namespace zip {

// The largest output any inflate accepts unless a smaller bound is given (256 MiB).
constexpr std::size_t MaxInflatedSize = 256u * 1024u * 1024u;

// Inflates a zlib stream, a gzip stream or either (detected from the header). Fails
// (false, out empty) on damaged input, a truncated stream, or output beyond maxOutput.
bool inflateZlib(const unsigned char* in, std::size_t size, Data& out, std::size_t maxOutput = MaxInflatedSize);
bool inflateGzip(const unsigned char* in, std::size_t size, Data& out, std::size_t maxOutput = MaxInflatedSize);
bool inflateAuto(const unsigned char* in, std::size_t size, Data& out, std::size_t maxOutput = MaxInflatedSize);
bool isGzip(const unsigned char* in, std::size_t size);

// Deflates into a zlib or a gzip stream (level 9, deterministic bytes).
Data deflateZlib(const unsigned char* in, std::size_t size);
Data deflateGzip(const unsigned char* in, std::size_t size);

constexpr std::size_t CCZHeaderSize = 16;
constexpr std::uint16_t CCZCompressionZlib = 0;
constexpr std::uint16_t CCZVersion = 2;

bool isCCZ(const unsigned char* in, std::size_t size);
// Unwraps a CCZ buffer: the header must be complete, the compression zlib, the declared
// length at most maxOutput and equal to what the stream inflates to.
bool inflateCCZ(const unsigned char* in, std::size_t size, Data& out, std::size_t maxOutput = MaxInflatedSize);
// Wraps bytes into a CCZ buffer (zlib, version 2).
Data deflateCCZ(const unsigned char* in, std::size_t size);

} // namespace zip
} // namespace engine
