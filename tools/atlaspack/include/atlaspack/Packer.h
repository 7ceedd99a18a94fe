// Deterministic rectangle packing (skyline, bottom-left) into the smallest power-of-two sheet.
#pragma once
#include <utility>
#include <vector>

namespace atlaspack {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct PackOptions {
  int padding = 2;        // transparent pixels between frames
  int maxSize = 4096;     // largest sheet side
  bool powerOfTwo = true; // sheet sides are powers of two
  // Atlas::write only: cut each picture's fully transparent border. The plist keeps the
  // picture's own size and where the kept part sat, so sprites draw at the same place.
  bool trim = false;
};

struct Packing {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<Rect> places;  // one per input size, same order
};

// Places every (width, height); the result depends only on the sizes and options.
Packing pack(const std::vector<std::pair<int, int>>& sizes, const PackOptions& options = PackOptions());

}  // namespace atlaspack
