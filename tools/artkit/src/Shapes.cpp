/*
 * Supplies path builders, colour sources and paint helpers on top of cairo. The usual sequence is
 * one builder, which discards any earlier path, followed by one paint helper, which fills and
 * outlines the path and leaves it empty.
 */
#include "artkit/Shapes.h"

#include <algorithm>
#include <cmath>

namespace artkit {

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Limits the radius to half the shorter side so opposite corners cannot overlap: a 10 by 4 box
// with r = 3 gets r = 2. cairo_arc links each corner to the previous one, which produces the
// straight edges.
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  cairo_new_path(cr);
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The floor of 0.01 avoids a zero scale, which would make the matrix singular and put the
  // context into an error state.
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring drops the scale but keeps the path, so a later outline has the same thickness all
  // round.
  cairo_restore(cr);
  cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) { ellipsePath(cr, cx, cy, r, r); }

void polygonPath(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
  cairo_new_path(cr);
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i == 0)
      cairo_move_to(cr, pts[i].first, pts[i].second);
    else
      cairo_line_to(cr, pts[i].first, pts[i].second);
  }
  cairo_close_path(cr);
}

// Alternates outer and inner radii over twice as many vertices as points, starting straight up
// when rotation is 0. Five points give ten vertices, 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < points * 2; ++i) {
    double a = -M_PI / 2 + rotation + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    pts.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  polygonPath(cr, pts);
}

// t is the full thickness, so the shape extends t / 2 beyond both end points. Each arc is the half
// circle facing away from the other end.
void capsulePath(cairo_t* cr, double x0, double y0, double x1, double y1, double t) {
  double a = std::atan2(y1 - y0, x1 - x0);
  double r = t / 2;
  cairo_new_path(cr);
  cairo_arc(cr, x1, y1, r, a - M_PI / 2, a + M_PI / 2);
  cairo_arc(cr, x0, y0, r, a + M_PI / 2, a + 3 * M_PI / 2);
  cairo_close_path(cr);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  // The context holds its own reference after cairo_set_source, so only the local one is released
  // here.
  cairo_pattern_destroy(p);
}

void setVerticalGradient3(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& mid, const Rgba& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 0.5, mid.r, mid.g, mid.b, mid.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void setRadialGradient(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.01));
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// Shades from 35 percent lighter at y0 through the base colour to 30 percent darker at y1. Outside
// that range the end colours continue, so y0 and y1 need not match the shape's bounds.
void fillShaded(cairo_t* cr, const Rgba& base, double y0, double y1, double ow) {
  setVerticalGradient3(cr, y0, y1, lighten(base, 0.35), base, darken(base, 0.3));
  cairo_fill_preserve(cr);
  strokeOutline(cr, ow);
}

void fillOutlined(cairo_t* cr, const Rgba& fill, double ow, const Rgba& outline) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  strokeOutline(cr, ow, outline);
}

void strokeOutline(cairo_t* cr, double width, const Rgba& outline) {
  // With no outline wanted, the path must still be cleared, or it would become part of the next
  // shape.
  if (width <= 0) {
    cairo_new_path(cr);
    return;
  }
  setColor(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Paints a white spot fading to transparent at its edge. It does not clear the path first, so call
// it after a helper that has left the path empty.
void glossHighlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace artkit
