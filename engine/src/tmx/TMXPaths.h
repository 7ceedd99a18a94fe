// Paths inside TMX files: images and external tilesets are named relative to the file
// that names them.
#pragma once

#include <string>

namespace engine {
namespace tmx {

// The folder part of a path including its final '/', or "" when there is none.
std::string folderOf(const std::string& path);
// folder + relative, with "." and ".." folded. An asset-relative result that would leave
// the asset root, or an absolute relative part, gives "".
std::string resolveRelative(const std::string& folder, const std::string& relative);

} // namespace tmx
} // namespace engine
