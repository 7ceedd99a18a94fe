// XmlPrecheck: cheap scans run before an XML text reaches the recursive DOM parser: a bound
// on how deeply it nests (hostile input cannot exhaust the stack) and UTF-8 validity (the
// parser would otherwise swallow markup after a broken multi-byte sequence).
#pragma once

#include <cstddef>

namespace engine {

// False when some element path is deeper than maxDepth (comments, declarations and
// processing instructions are skipped; the scan may overestimate, never underestimate).
bool xmlNestingWithin(const char* text, std::size_t length, int maxDepth);

// True for well-formed UTF-8: no stray continuation bytes, truncated or overlong
// sequences, surrogates or code points above U+10FFFF.
bool isValidUtf8(const char* text, std::size_t length);

} // namespace engine
