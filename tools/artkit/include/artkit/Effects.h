// Soft drop shadows and glows around anything drawn through a callback.
#pragma once
#include <functional>

#include "artkit/Canvas.h"
#include "artkit/Palette.h"

namespace artkit {

struct ShadowStyle {
  double dx = 0, dy = 3;  // offset in pixels (y down)
  double blur = 4;        // blur radius in pixels
  double alpha = 0.55;    // shadow opacity
  Rgba color = palette::black;
};

using DrawFn = std::function<void(cairo_t*)>;

// Draws `draw` onto `target` with a blurred shadow beneath it.
void drawWithShadow(Canvas& target, const DrawFn& draw, const ShadowStyle& style = ShadowStyle());
// Draws a blurred, coloured halo of whatever `draw` paints (the drawing itself is not added).
void drawGlow(Canvas& target, const DrawFn& draw, const Rgba& color, double blur, double strength = 1.0);

}  // namespace artkit
