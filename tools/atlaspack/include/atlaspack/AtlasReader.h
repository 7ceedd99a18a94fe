// Reads back the atlas plists that Atlas::write produces (frame rectangles and texture name).
#pragma once
#include <string>
#include <vector>

#include "atlaspack/Packer.h"

namespace atlaspack {

struct FrameEntry {
  std::string name;
  Rect rect;  // in the texture, top-left origin
  // The picture before trimming: its size, and where `rect`'s pixels sat in it (top-left
  // origin). Untrimmed frames: the rect's size at (0, 0).
  int sourceWidth = 0, sourceHeight = 0;
  int trimX = 0, trimY = 0;
};

struct AtlasInfo {
  bool ok = false;
  std::string textureFileName;  // bare file name, beside the plist
  int width = 0, height = 0;
  std::vector<FrameEntry> frames;  // in file order
};

// Reads "frames" (each "frame", "sourceColorRect" and "sourceSize" string) and "metadata"
// ("textureFileName", "size").
AtlasInfo readAtlasPlist(const std::string& path);

}  // namespace atlaspack
