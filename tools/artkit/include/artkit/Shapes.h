// Path builders and the house fill style: gradient body, 2-pixel dark outline, highlights.
#pragma once
#include <cairo.h>

#include <utility>
#include <vector>

#include "artkit/Palette.h"

namespace artkit {

void setColor(cairo_t* cr, const Rgba& c);

// Paths (they replace the current path; nothing is drawn).
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void polygonPath(cairo_t* cr, const std::vector<std::pair<double, double>>& points);
// A star with `points` tips between the outer and inner radius; the first tip points up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
// A capsule (rounded ends) from (x0, y0) to (x1, y1) of the given thickness.
void capsulePath(cairo_t* cr, double x0, double y0, double x1, double y1, double thickness);

// Gradients used as sources (caller keeps the path).
void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);
void setVerticalGradient3(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& middle,
                          const Rgba& bottom);
void setRadialGradient(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer);

// Fills the current path with a vertical shade of `base` (light top, dark bottom) over
// [y0, y1] and strokes it with the house outline; the path is consumed.
void fillShaded(cairo_t* cr, const Rgba& base, double y0, double y1, double outlineWidth = palette::outlineWidth);
// Fills the current path with a flat colour and strokes the outline; the path is consumed.
void fillOutlined(cairo_t* cr, const Rgba& fill, double outlineWidth = palette::outlineWidth,
                  const Rgba& outline = palette::outline);
// Strokes only the house outline around the current path (path consumed).
void strokeOutline(cairo_t* cr, double width = palette::outlineWidth, const Rgba& outline = palette::outline);

// A soft glossy highlight: a white ellipse fading out, clipped to nothing but itself.
void glossHighlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

}  // namespace artkit
