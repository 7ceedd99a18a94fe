/*
 * Paints the callback's drawing on a transparent layer as large as the target, then recolours and
 * blurs it by its alpha. The callback therefore uses the target's pixel coordinates, and a halo is
 * cut off at the canvas edge.
 */
#include "artkit/Effects.h"

#include <cmath>

namespace artkit {

void drawWithShadow(Canvas& target, const DrawFn& draw, const ShadowStyle& s) {
  Canvas layer(target.width(), target.height());
  draw(layer.cr());
  Canvas shadow = layer.clone();
  // Opacity comes from s.alpha; the alpha inside s.color is not used here.
  shadow.tint(s.color.r, s.color.g, s.color.b, s.alpha);
  shadow.blur(s.blur);
  cairo_t* cr = target.cr();
  cairo_save(cr);
  cairo_set_source_surface(cr, shadow.surface(), s.dx, s.dy);
  cairo_paint(cr);
  cairo_set_source_surface(cr, layer.surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void drawGlow(Canvas& target, const DrawFn& draw, const Rgba& color, double blur, double strength) {
  Canvas layer(target.width(), target.height());
  draw(layer.cr());
  layer.tint(color.r, color.g, color.b, color.a);
  layer.blur(blur);
  cairo_t* cr = target.cr();
  cairo_save(cr);
  // A strength above 1 stacks paints: 2.5 gives two full ones and one at half alpha.
  int whole = static_cast<int>(std::floor(strength));
  double part = strength - whole;
  for (int i = 0; i < whole; ++i) {
    cairo_set_source_surface(cr, layer.surface(), 0, 0);
    cairo_paint(cr);
  }
  if (part > 0.001) {
    cairo_set_source_surface(cr, layer.surface(), 0, 0);
    cairo_paint_with_alpha(cr, part);
  }
  cairo_restore(cr);
}

}  // namespace artkit
