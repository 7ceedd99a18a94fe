// An off-screen ARGB picture with its cairo context; writes deterministic PNG files.
#pragma once
#include <cairo.h>

#include <string>

namespace artkit {

class Canvas {
 public:
  Canvas(int width, int height);  // fully transparent
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }

  // A copy of the pixels in a new canvas.
  Canvas clone() const;
  // Blurs the pixels in place (three box passes, radius in pixels).
  void blur(double radius);
  // Sets every pixel's colour to `c`, keeping its alpha times c.a (for shadows and glows).
  void tint(double r, double g, double b, double alpha);
  // Writes the picture as PNG (straight alpha), creating missing folders. False on failure.
  bool writePng(const std::string& path) const;

 private:
  int width_ = 0, height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Creates every missing folder of `path`'s parent. False when one cannot be made.

}  // namespace artkit
