/*
 * Runs two independent linear scans over raw text: one bounds element nesting, the other checks
 * that the bytes are well-formed UTF-8. Neither builds a tree or keeps state between calls, and
 * both return at the first violation.
 */
#include "engine/XmlPrecheck.h"

#include <cstring>

namespace engine {

bool xmlNestingWithin(const char* text, std::size_t length, int maxDepth)
{
    if (!text) return true;
    int depth = 0;
    std::size_t i = 0;
    while (i < length) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (i + 1 >= length) break;
        char next = text[i + 1];
        if (next == '!' || next == '?') {
            // Comment, CDATA, DOCTYPE or declaration: skip to the matching terminator.
            const char* terminator = ">";
            if (length - i >= 4 && std::memcmp(text + i, "<!--", 4) == 0) terminator = "-->";
            else if (length - i >= 9 && std::memcmp(text + i, "<![CDATA[", 9) == 0) terminator = "]]>";
            std::size_t termLength = std::strlen(terminator);
            std::size_t j = i + 2;
            while (j + termLength <= length && std::memcmp(text + j, terminator, termLength) != 0) ++j;
            i = j + termLength;
            continue;
        }
        if (next == '/') {
            if (depth > 0) --depth;
            i += 2;
            continue;
        }
        // An opening tag; "/>" closes it again. Quoted attribute values may hold '>'.
        std::size_t j = i + 1;
        char quote = 0;
        // While quote is set, only the same character ends the value, so the other kind of quote
        // inside it is plain text. In <a t="x>y"/> the scan passes the inner '>' and stops at the
        // last one, where the slash before it marks a self-closing tag.
        while (j < length && (quote || text[j] != '>')) {
            if (quote) {
                if (text[j] == quote) quote = 0;
            } else if (text[j] == '"' || text[j] == '\'') {
                quote = text[j];
            }
            ++j;
        }
        bool selfClosing = j < length && j > i + 1 && text[j - 1] == '/';
        if (!selfClosing && ++depth > maxDepth) return false;
        i = j + 1;
    }
    return true;
}

bool isValidUtf8(const char* text, std::size_t length)
{
    // A null pointer is accepted only as empty text.
    if (!text) return length == 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < length) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned int code;
        if (c >= 0xC2 && c <= 0xDF) extra = 1, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3, code = c & 0x07;
        else return false;  // continuation byte, overlong lead (C0, C1) or beyond F4
        // A sequence needs extra + 1 bytes. Comparing the remainder avoids an overflowing sum and
        // keeps the loop below inside the buffer.
        if (length - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC builds 0x2, 0x82, then 0x20AC.
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Rejects values written longer than needed, such as E0 80 AF for 0x2F. Two-byte forms
        // need no test because leads C0 and C1 are refused above.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF))) return false;
        // Surrogate halves are not characters in UTF-8; ED A0 80 would decode to 0xD800.
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

} // namespace engine
