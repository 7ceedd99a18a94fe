/*
 * Parses a sectioned text list: a "[name]" line opens an atlas and the lines after it are its
 * frames. Blank lines, # comments and names before the first header are skipped.
 */
#include "FrameList.h"

#include <fstream>

namespace genui {

std::map<std::string, std::vector<std::string>> readFrameList(const std::string& path) {
  std::map<std::string, std::vector<std::string>> out;
  std::ifstream f(path);
  std::string line, atlas;
  while (std::getline(f, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    if (line.front() == '[' && line.back() == ']') {
      atlas = line.substr(1, line.size() - 2);
      // The bare lookup creates the entry, so an atlas without frames still appears.
      out[atlas];
    } else if (!atlas.empty()) {
      out[atlas].push_back(line);
    }
  }
  return out;
}

}  // namespace genui
