/*
 * Turns layer text into tile gids in one of two ways. CSV text is parsed number by number, while
 * base64 text becomes bytes, is inflated if compressed, and then goes to unpack, which joins each
 * four bytes into a gid. Size checks come before the costly steps, so oversized input is refused
 * early. After a failure the output vector may hold part of the CSV numbers, so callers must go by
 * the return value.
 */
#include "TMXTileData.h"

#include "engine/Base64.h"
#include "engine/ZipUtils.h"

#include <cctype>

namespace engine {
namespace tmx {

namespace {

bool decodeCsv(const std::string& text, std::size_t count, std::vector<uint32_t>& tiles, std::string& error)
{
    tiles.clear();
    tiles.reserve(count);
    std::size_t i = 0, n = text.size();
    auto skipSpace = [&] {
        while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    skipSpace();
    // Blank text is valid just for a layer of zero tiles.
    if (i == n) {
        error = count == 0 ? std::string() : "no tile data";
        return count == 0;
    }
    while (true) {
        // Running this check again after each comma makes a trailing one an error: "1,2," stops
        // here with no digit left to read.
        skipSpace();
        if (i == n || !std::isdigit(static_cast<unsigned char>(text[i]))) {
            error = "bad number in CSV tile data";
            return false;
        }
        unsigned long long value = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            // Checked per digit, so value is at most 0xFFFFFFFF before the next multiplication and
            // cannot overflow 64 bits, however long the number is.
            if (value > 0xFFFFFFFFull) {
                error = "gid out of range in CSV tile data";
                return false;
            }
            ++i;
        }
        // Tested before the push, so the vector never grows beyond count.
        if (tiles.size() == count) {
            error = "tile data longer than the layer";
            return false;
        }
        tiles.push_back(static_cast<uint32_t>(value));
        skipSpace();
        if (i == n) break;
        if (text[i] != ',') {
            error = "bad separator in CSV tile data";
            return false;
        }
        ++i;
    }
    if (tiles.size() != count) {
        error = "tile data shorter than the layer";
        return false;
    }
    return true;
}

// Needs exactly four bytes per tile, lowest byte first: 01 02 00 00 gives 0x0201 (513). Assembling
// by shifts makes the result independent of the machine's byte order.
bool unpack(const Data& bytes, std::size_t count, std::vector<uint32_t>& tiles, std::string& error)
{
    if (bytes.getSize() > count * 4) {
        error = "tile data longer than the layer";
        return false;
    }
    if (bytes.getSize() != count * 4) {
        error = "tile data shorter than the layer";
        return false;
    }
    tiles.resize(count);
    const unsigned char* p = bytes.getBytes();
    for (std::size_t t = 0; t < count; ++t, p += 4)
        tiles[t] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    return true;
}

} // namespace

bool decodeTileData(const std::string& text, const std::string& encoding, const std::string& compression,
                    std::size_t count, std::vector<uint32_t>& tiles, std::string& error)
{
    tiles.clear();
    if (encoding == "csv") {
        if (!compression.empty()) {
            error = "compressed CSV tile data";
            return false;
        }
        return decodeCsv(text, count, tiles, error);
    }
    if (encoding != "base64") {
        error = "unknown tile data encoding \"" + encoding + "\"";
        return false;
    }
    // Uncompressed base64 text longer than the layer is refused before decoding it.
    if (compression.empty()) {
        std::size_t letters = 0;
        for (char c : text) letters += std::isspace(static_cast<unsigned char>(c)) ? 0 : 1;
        // Four letters carry three bytes, and the spare 3 leaves room for '=' padding. For 4 tiles
        // (16 bytes), the proper 24 letters give 18, within the limit of 19; 28 letters give 21
        // and are refused.
        if (letters / 4 * 3 > count * 4 + 3) {
            error = "tile data longer than the layer";
            return false;
        }
    }
    Data decoded;
    if (!base64::decode(text, decoded)) {
        error = "bad base64 tile data";
        return false;
    }
    if (compression.empty()) return unpack(decoded, count, tiles, error);
    if (compression != "zlib" && compression != "gzip") {
        error = "unsupported tile data compression \"" + compression + "\"";
        return false;
    }
    Data inflated;
    // One byte more than the layer holds is enough to see that the data is too long.
    if (!zip::inflateAuto(decoded.getBytes(), decoded.getSize(), inflated, count * 4 + 1)) {
        error = compression + " tile data damaged or longer than the layer";
        return false;
    }
    return unpack(inflated, count, tiles, error);
}

} // namespace tmx
} // namespace engine
