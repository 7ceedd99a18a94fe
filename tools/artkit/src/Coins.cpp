/*
 * Draws the coin and the diamond as stacks of filled paths, from the back layer to the front.
 * Every measure of the shapes is a fraction of the radius, while outlines keep their pixel width
 * and thin lines have a minimum width. A path that is both filled and outlined is filled with the
 * preserving call, since a plain fill would leave nothing to stroke.
 */
#include <algorithm>
#include <cmath>

#include "artkit/Icons.h"
#include "artkit/Shapes.h"

namespace artkit {

void drawCoin(cairo_t* cr, double cx, double cy, double r, double spin) {
  // The sign of spin is ignored, and a coin seen edge-on keeps 12% of its width instead of
  // vanishing.
  double sx = std::max(0.12, std::fabs(spin));
  cairo_save(cr);
  // Coin edge (thickness visible when turned).
  double edge = r * 0.16 * (1.0 - sx * 0.6);
  // The darker back disc is shifted right by the edge, which grows as the coin turns: for r = 50
  // it is 3.2 face on and about 7.4 at the narrowest.
  ellipsePath(cr, cx + edge, cy, r * sx, r);
  setColor(cr, palette::goldDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  ellipsePath(cr, cx, cy, r * sx, r);
  setRadialGradient(cr, cx - r * 0.35 * sx, cy - r * 0.4, r * 1.5, palette::goldLight, palette::goldDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  // Inner ring.
  ellipsePath(cr, cx, cy, r * 0.72 * sx, r * 0.72);
  setColor(cr, withAlpha(darken(palette::goldDark, 0.2), 0.85));
  cairo_set_line_width(cr, std::max(1.0, r * 0.09));
  cairo_stroke(cr);
  // Embossed star mark.
  cairo_translate(cr, cx, cy);
  // Scaling after the move to the coin's centre squashes the star about that centre, in step with
  // the discs; its stroke is squashed too.
  cairo_scale(cr, sx, 1);
  starPath(cr, 0, 0, r * 0.45, r * 0.2, 5);
  setVerticalGradient(cr, -r * 0.45, r * 0.45, palette::goldLight, palette::gold);
  cairo_fill_preserve(cr);
  setColor(cr, palette::goldDark);
  cairo_set_line_width(cr, std::max(0.8, r * 0.06));
  cairo_stroke(cr);
  cairo_restore(cr);
  // Drawn after the restore because it uses the caller's coordinates; a coin turned to half width
  // or less gets no gloss.
  if (sx > 0.5) glossHighlight(cr, cx - r * 0.3 * sx, cy - r * 0.45, r * 0.35 * sx, r * 0.2, 0.7);
}

void drawDiamond(cairo_t* cr, double cx, double cy, double r, const Rgba& base) {
  // For r = 100 the top lies 62 above the centre, the girdle 18 above and the tip 88 below. The
  // girdle corners, 95 to each side, are about 97 from the centre, so the shape stays within the
  // circle.
  double top = cy - r * 0.62, girdle = cy - r * 0.18, bottom = cy + r * 0.88;
  double w = r * 0.95, tw = r * 0.5;
  // Silhouette.
  polygonPath(cr, {{cx - tw, top}, {cx + tw, top}, {cx + w, girdle}, {cx, bottom}, {cx - w, girdle}});
  setColor(cr, base);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  // Facets.
  Rgba light = lighten(base, 0.6), mid = lighten(base, 0.2), dark = darken(base, 0.35);
  // The five facets share their corner points and tile the silhouette, three of them meeting at
  // the bottom tip.
  polygonPath(cr, {{cx - tw, top}, {cx + tw, top}, {cx + tw * 0.45, girdle}, {cx - tw * 0.45, girdle}});
  setColor(cr, light);
  cairo_fill(cr);
  polygonPath(cr, {{cx - tw, top}, {cx - tw * 0.45, girdle}, {cx - w, girdle}});
  setColor(cr, mid);
  cairo_fill(cr);
  polygonPath(cr, {{cx + tw, top}, {cx + w, girdle}, {cx + tw * 0.45, girdle}});
  setColor(cr, mid);
  cairo_fill(cr);
  polygonPath(cr, {{cx - w, girdle}, {cx - tw * 0.45, girdle}, {cx, bottom}});
  setColor(cr, base);
  cairo_fill(cr);
  polygonPath(cr, {{cx - tw * 0.45, girdle}, {cx + tw * 0.45, girdle}, {cx, bottom}});
  setColor(cr, lighten(base, 0.35));
  cairo_fill(cr);
  polygonPath(cr, {{cx + tw * 0.45, girdle}, {cx + w, girdle}, {cx, bottom}});
  setColor(cr, dark);
  cairo_fill(cr);
  // Redraw outline over the facets, with thin facet lines.
  polygonPath(cr, {{cx - tw, top}, {cx + tw, top}, {cx + w, girdle}, {cx, bottom}, {cx - w, girdle}});
  // The facets reach the silhouette's edge and cover the inner half of the first outline, so it is
  // stroked again.
  strokeOutline(cr);
  setColor(cr, withAlpha(palette::white, 0.5));
  cairo_set_line_width(cr, std::max(0.7, r * 0.04));
  // Stops 2 pixels short at both ends to keep the white line off the dark outline.
  cairo_move_to(cr, cx - w + 2, girdle);
  cairo_line_to(cr, cx + w - 2, girdle);
  cairo_stroke(cr);
  // Sparkle.
  double sx = cx - tw * 0.4, sy = top + r * 0.18, s = r * 0.3;
  starPath(cr, sx, sy, s, s * 0.18, 4);
  setColor(cr, withAlpha(palette::white, 0.95));
  cairo_fill(cr);
}

}  // namespace artkit
