/*
 * Finds a small sheet that holds a set of rectangles. The sizes are ordered once, then the same
 * order is packed into one candidate width after another, and the smallest resulting sheet is
 * kept. Each attempt tracks the upper outline of what is already placed and puts every rectangle
 * where it lands lowest. Places come back in the order of the input sizes, not in packing order.
 */
#include "atlaspack/Packer.h"

#include <algorithm>
#include <numeric>

namespace atlaspack {

namespace {

// One flat step of the outline. The list is kept sorted by x and covers the sheet from 0 to its
// width without gaps, which the span search relies on.
struct Segment {
  int x, y, w;
};

// Skyline bottom-left packing into a sheet of the given width; returns the used height or -1.
int packInto(int sheetW, int maxH, const std::vector<std::pair<int, int>>& sizes, const std::vector<size_t>& order,
             int pad, std::vector<Rect>& places) {
  std::vector<Segment> sky{{0, 0, sheetW}};
  int used = 0;
  for (size_t idx : order) {
    int w = sizes[idx].first + pad, h = sizes[idx].second + pad;
    int bestY = -1, bestX = 0, bestI = -1;
    for (size_t i = 0; i < sky.size(); ++i) {
      int x = sky[i].x;
      // Steps run left to right, so once one leaves too little room the later ones do too.
      if (x + sizes[idx].first > sheetW) break;
      int need = std::min(w, sheetW - x);  // the padding may hang over the right edge
      int y = 0, span = 0;
      for (size_t j = i; j < sky.size() && span < need; ++j) {
        // The rectangle rests on the highest step it spans.
        y = std::max(y, sky[j].y);
        span = sky[j].x + sky[j].w - x;
      }
      if (y + sizes[idx].second > maxH) continue;
      // The strict comparison keeps the leftmost position among equally low ones.
      if (bestY < 0 || y < bestY) {
        bestY = y;
        bestX = x;
        bestI = static_cast<int>(i);
      }
    }
    if (bestI < 0) return -1;
    places[idx] = Rect{bestX, bestY, sizes[idx].first, sizes[idx].second};
    // Padding below the lowest rectangle is not counted in the used height.
    used = std::max(used, bestY + sizes[idx].second);
    // Raise the skyline under the new rectangle.
    Segment seg{bestX, bestY + h, std::min(w, sheetW - bestX)};
    std::vector<Segment> next;
    for (const Segment& s : sky) {
      int s0 = s.x, s1 = s.x + s.w, n0 = seg.x, n1 = seg.x + seg.w;
      if (s1 <= n0 || s0 >= n1) {
        next.push_back(s);
        continue;
      }
      // A step partly covered keeps only what sticks out. On a 64 wide sheet with padding 2, a
      // first 20 x 10 rectangle turns {0,0,64} into {0,12,22} and {22,0,42}.
      if (s0 < n0) next.push_back(Segment{s0, s.y, n0 - s0});
      if (s1 > n1) next.push_back(Segment{n1, s.y, s1 - n1});
    }
    next.push_back(seg);
    std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
    // Merge neighbours of equal height.
    sky.clear();
    for (const Segment& s : next) {
      if (!sky.empty() && sky.back().y == s.y && sky.back().x + sky.back().w == s.x)
        sky.back().w += s.w;
      else
        sky.push_back(s);
    }
  }
  return used;
}

// Gives at least 1; with pow2 set, 5 becomes 8 and 8 stays 8.
int roundUp(int v, bool pow2) {
  if (!pow2) return std::max(1, v);
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

Packing pack(const std::vector<std::pair<int, int>>& sizes, const PackOptions& opt) {
  Packing best;
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first, then widest; equal sizes keep their input order, so the result is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
    return sizes[a].first > sizes[b].first;
  });
  int widest = 1;
  long long area = 0;
  for (auto& s : sizes) {
    widest = std::max(widest, s.first);
    area += static_cast<long long>(s.first + opt.padding) * (s.second + opt.padding);
  }
  long long bestArea = -1;
  for (int w = roundUp(widest, opt.powerOfTwo); w <= opt.maxSize; w = opt.powerOfTwo ? w * 2 : w + 64) {
    std::vector<Rect> places(sizes.size());
    int used = packInto(w, opt.maxSize, sizes, order, opt.padding, places);
    // Too narrow for this height limit, but a wider sheet may still work.
    if (used < 0) continue;
    int h = roundUp(std::max(used, 1), opt.powerOfTwo);
    if (h > opt.maxSize) continue;
    long long a = static_cast<long long>(w) * h;
    // Prefer the smaller sheet; on a tie the squarer one.
    if (bestArea < 0 || a < bestArea || (a == bestArea && std::abs(w - h) < std::abs(best.width - best.height))) {
      bestArea = a;
      best.ok = true;
      best.width = w;
      best.height = h;
      best.places = places;
    }
    // Stops once the sheet is more than twice as wide as a square of the padded area. For an area
    // of 10000, the first fitting width above 200 is the last one tried.
    if (static_cast<long long>(w) * w > area * 4) break;
  }
  return best;
}

}  // namespace atlaspack
