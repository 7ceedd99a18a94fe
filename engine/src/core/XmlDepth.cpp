/*
 * Scans markup once from left to right, counting open elements and stopping as soon as the count
 * passes maxDepth. Tag names are not compared, so a true result says nothing about
 * well-formedness.
 */
#include "engine/XmlDepth.h"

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
            // Without a terminator this lands past length, which ends the scan.
            i = j + termLength;
            continue;
        }
        if (next == '/') {
            // A stray closing tag at depth zero is ignored, so it cannot offset a later opening.
            if (depth > 0) --depth;
            i += 2;
            continue;
        }
        // An opening tag; "/>" closes it again.
        std::size_t j = i + 1;
        while (j < length && text[j] != '>') ++j;
        bool selfClosing = j < length && j > i + 1 && text[j - 1] == '/';
        // With maxDepth 2, "<a><b><c>" fails at the third tag, while "<a><b><c/>" passes.
        if (!selfClosing && ++depth > maxDepth) return false;
        i = j + 1;
    }
    return true;
}

} // namespace engine
