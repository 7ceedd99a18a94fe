/*
 * Converts bytes to Base64 text and back. Encoding turns every 3 bytes into 4 characters and fills
 * up the last group with '='. Decoding skips whitespace, gathers 6 bits per character and writes 3
 * bytes for each full group. It accepts missing padding but not foreign characters or data after
 * padding, and a failed decode leaves the output empty.
 */
#include "engine/Base64.h"

namespace engine {
namespace base64 {

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 0..63 for alphabet characters, -1 otherwise.
int valueOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string encode(const unsigned char* bytes, std::size_t size)
{
    std::string out;
    if (!bytes) return out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        // Three bytes form one 24-bit number that is cut into four 6-bit indexes: "Man" is
        // 0x4D616E, which gives 19, 22, 5, 46 and so "TWFu".
        unsigned int v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    std::size_t rest = size - i;
    if (rest == 1) {
        // One byte left fills 8 of 12 bits, the rest being zero: "M" (0x4D) gives 19 and 16, so
        // "TQ==".
        unsigned int v = bytes[i] << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        unsigned int v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string encode(const std::string& bytes)
{
    return encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool decode(const char* text, std::size_t length, Data& out)
{
    out.clear();
    // Null with length 0 counts as valid empty input; null with any other length is an error.
    if (!text) return length == 0;
    std::vector<unsigned char>& bytes = out.buffer();
    bytes.reserve(length / 4 * 3 + 3);

    unsigned int group = 0;  // bits collected so far
    int collected = 0;       // characters in the current group of four
    int padding = 0;
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = valueOf(c);
        if (v < 0 || padding > 0) {  // a foreign character, or data after padding
            out.clear();
            return false;
        }
        group = (group << 6) | static_cast<unsigned int>(v);
        if (++collected == 4) {
            // The casts keep the low 8 bits, so each shift picks out one byte of the 24.
            bytes.push_back(static_cast<unsigned char>(group >> 16));
            bytes.push_back(static_cast<unsigned char>(group >> 8));
            bytes.push_back(static_cast<unsigned char>(group));
            group = 0;
            collected = 0;
        }
    }
    // The final partial group: 2 characters give one byte, 3 give two; padding must not
    // exceed what the group leaves open.
    bool ok = true;
    // A single character carries 6 bits, too few for a byte. With two characters, "TQ", "TQ=" and
    // "TQ==" all pass, but "TQ===" fails because 3 is more than 4 - 2.
    if (collected == 1) ok = false;
    else if (collected == 0) ok = padding == 0;
    else if (padding > 4 - collected) ok = false;
    if (ok && collected == 2) {
        // Two characters hold 12 bits, of which the low 4 are filler: "TQ" is 0x4D0, and the shift
        // gives 0x4D.
        bytes.push_back(static_cast<unsigned char>(group >> 4));
    } else if (ok && collected == 3) {
        // Three characters hold 18 bits: two bytes and 2 filler bits, which the shifts drop.
        bytes.push_back(static_cast<unsigned char>(group >> 10));
        bytes.push_back(static_cast<unsigned char>(group >> 2));
    }
    if (!ok) out.clear();
    return ok;
}

bool decode(const std::string& text, Data& out)
{
    return decode(text.data(), text.size(), out);
}

} // namespace base64
} // namespace engine
