// XmlDepth: a cheap scan that bounds how deeply an XML text nests, run before handing it
// to the recursive DOM parser so that hostile input cannot exhaust the stack.
#pragma once

#include <cstddef>

namespace engine {

// False when some element path is deeper than maxDepth (comments, declarations and
// processing instructions are skipped; the scan may overestimate, never underestimate).
bool xmlNestingWithin(const char* text, std::size_t length, int maxDepth);

} // namespace engine
