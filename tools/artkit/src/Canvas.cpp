/*
 * Holds a picture as a cairo ARGB32 surface plus the context that draws on it, and edits its
 * pixels directly for blurring and recolouring. Pixels are premultiplied: each colour byte is
 * already scaled by alpha. Drawing goes through the context, while pixel edits flush cairo first
 * and mark the surface dirty afterwards, so that neither side works on stale data. Each object
 * owns its surface and context, and a move hands both over.
 */
#include "artkit/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "toolfs/Folders.h"

namespace artkit {

// Sizes below 1 are raised to 1, so Canvas(0, -5) becomes a 1 x 1 picture.
Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cr_ = cairo_create(surface_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& o) noexcept : width_(o.width_), height_(o.height_), surface_(o.surface_), cr_(o.cr_) {
  // The emptied object keeps its size but has no surface, so its destructor frees nothing; assign
  // to it before using it again.
  o.surface_ = nullptr;
  o.cr_ = nullptr;
}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
  if (this != &o) {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    width_ = o.width_;
    height_ = o.height_;
    surface_ = o.surface_;
    cr_ = o.cr_;
    o.surface_ = nullptr;
    o.cr_ = nullptr;
  }
  return *this;
}

Canvas Canvas::clone() const {
  Canvas c(width_, height_);
  cairo_surface_flush(surface_);
  cairo_set_source_surface(c.cr_, surface_, 0, 0);
  // SOURCE replaces pixels, alpha included, instead of blending; OVER is put back because the
  // caller goes on drawing with this context.
  cairo_set_operator(c.cr_, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c.cr_);
  cairo_set_operator(c.cr_, CAIRO_OPERATOR_OVER);
  return c;
}

namespace {
// One horizontal or vertical box pass over premultiplied ARGB, channel by channel.
void boxPass(uint8_t* data, int w, int h, int stride, int r, bool horizontal) {
  if (r <= 0) return;
  int len = horizontal ? w : h;
  int lines = horizontal ? h : w;
  // The line is copied first because results overwrite pixels that the sliding window still has to
  // read.
  std::vector<int> line(static_cast<size_t>(len) * 4);
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> uint8_t* {
      return horizontal ? data + l * stride + i * 4 : data + i * stride + l * 4;
    };
    for (int i = 0; i < len; ++i)
      for (int c = 0; c < 4; ++c) line[i * 4 + c] = at(i)[c];
    int win = 2 * r + 1;
    for (int c = 0; c < 4; ++c) {
      int sum = 0;
      // Samples beyond either end count as 0, so paint fades at the picture's border; the clamp
      // just keeps the index valid.
      for (int i = -r; i <= r; ++i) {
        int k = std::clamp(i, 0, len - 1);
        sum += (i >= 0 && i < len) ? line[k * 4 + c] : 0;
      }
      for (int i = 0; i < len; ++i) {
        // Rounds to nearest: r = 3 gives a window of 7, and a sum of 500 gives (500 + 3) / 7 = 71.
        // The window then slides one pixel without being summed again.
        at(i)[c] = static_cast<uint8_t>((sum + win / 2) / win);
        int out = i - r, in = i + r + 1;
        if (out >= 0) sum -= line[out * 4 + c];
        if (in < len) sum += line[in * 4 + c];
      }
    }
  }
}
}  // namespace

void Canvas::blur(double radius) {
  // Three box passes in each direction come close to a Gaussian blur. A radius of 4 gives r = 3;
  // even a radius of 0 still blurs with r = 1.
  int r = static_cast<int>(std::lround(radius / 3.0 * 2.0));
  if (r < 1) r = 1;
  cairo_surface_flush(surface_);
  uint8_t* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(data, width_, height_, stride, r, true);
    boxPass(data, width_, height_, stride, r, false);
  }
  cairo_surface_mark_dirty(surface_);
}

void Canvas::tint(double r, double g, double b, double alpha) {
  cairo_surface_flush(surface_);
  uint8_t* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      // Colours are multiplied by the new alpha to stay premultiplied: alpha 128 with a factor of
      // 0.55 gives 70, and a full channel is 70 too. Arguments belong in 0..1, as the mask would
      // wrap larger results.
      double a = ((row[x] >> 24) & 0xff) / 255.0 * alpha;
      auto ch = [&](double v) { return static_cast<uint32_t>(std::lround(v * a * 255.0)) & 0xff; };
      uint32_t A = static_cast<uint32_t>(std::lround(a * 255.0)) & 0xff;
      row[x] = (A << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

bool Canvas::writePng(const std::string& path) const {
  if (!toolfs::makeParentDirs(path)) return false;
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace artkit
