// Reads back the atlas plists that Atlas::write produces (frame rectangles and texture name).
#pragma once
#include <string>
#include <vector>

#include "atlaspack/Packer.h"

namespace atlaspack {

struct FrameEntry {
  std::string name;
  Rect rect;  // in the texture, top-left origin
};

struct AtlasInfo {
  bool ok = false;
  std::string textureFileName;  // bare file name, beside the plist
  int width = 0, height = 0;
  std::vector<FrameEntry> frames;  // in file order
};

// Reads "frames" (each "frame" string) and "metadata" ("textureFileName", "size").
AtlasInfo readAtlasPlist(const std::string& path);

}  // namespace atlaspack
