// Reads atlas_frames.txt: which frames each atlas holds.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace genui {

// Atlas base name ("pic/common") -> frame names in file order. Empty map on a read error.
std::map<std::string, std::vector<std::string>> readFrameList(const std::string& path);

}  // namespace genui
