/*
 * Splits and joins paths as plain text, without touching the file system.
 */
#include "TMXPaths.h"

#include <vector>

namespace engine {
namespace tmx {

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Keeps a stack of parts that ".." pops: "maps/a/" with "../tiles/x.png" gives "maps/tiles/x.png",
// while "maps/" with "../../x.png" finds the stack empty and gives "". No separator is inserted,
// so folder must end in '/' or be empty.
std::string resolveRelative(const std::string& folder, const std::string& relative)
{
    if (relative.empty() || relative[0] == '/' || relative.find('\\') != std::string::npos) return std::string();
    bool absolute = !folder.empty() && folder[0] == '/';
    std::string joined = folder + relative;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return std::string();  // above the root
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // Splitting dropped the empty part before a leading '/', so it is put back here.
    std::string result = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) result += '/';
        result += parts[i];
    }
    return result;
}

} // namespace tmx
} // namespace engine
