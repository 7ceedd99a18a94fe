#include "toolfs/Folders.h"

#include <sys/stat.h>

namespace toolfs {

bool makeParentDirs(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string dir = path.substr(0, i);
    struct stat st;
    // Another generator running in parallel may make the folder first: check again.
    if (stat(dir.c_str(), &st) != 0 && mkdir(dir.c_str(), 0755) != 0 && stat(dir.c_str(), &st) != 0) return false;
  }
  return true;
}

}  // namespace toolfs
