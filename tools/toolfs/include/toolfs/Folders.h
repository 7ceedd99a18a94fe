// Folder helpers for the generators: every output file may sit in folders not made yet.
#pragma once

#include <string>

namespace toolfs {

// Creates the missing parent folders of `path` (already present ones are fine); false when
// one cannot be made.
bool makeParentDirs(const std::string& path);

}  // namespace toolfs
