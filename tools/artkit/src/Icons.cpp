/*
 * Draws small vector icons with cairo, each laid out around a centre (cx, cy) and scaled by a
 * nominal radius r, with y growing downwards. drawIcon is the entry point: it saves the cairo
 * state, picks a helper or an inline recipe by enum value, and restores the state afterwards. A
 * recipe builds a path, then hands it to a fill or stroke call that paints and consumes it, so a
 * path must be complete before its paint call. Nothing is clipped or depth-sorted, so the order of
 * the calls alone decides which part covers which.
 */
#include <algorithm>
#include <cmath>

#include "artkit/Icons.h"
#include "artkit/Shapes.h"

namespace artkit {

namespace {

// Starts at the bottom tip (0.85r below centre), climbs the left lobe to the notch at 0.4r above
// centre, then returns down the right lobe. The second curve is the first one mirrored with its
// control points in reverse order, so a change to one side has to be made to both. The gloss comes
// last because the fill would hide it.
void heart(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + r * 0.85);
  cairo_curve_to(cr, cx - r * 1.25, cy + r * 0.05, cx - r * 0.95, cy - r * 1.0, cx, cy - r * 0.4);
  cairo_curve_to(cr, cx + r * 0.95, cy - r * 1.0, cx + r * 1.25, cy + r * 0.05, cx, cy + r * 0.85);
  cairo_close_path(cr);
  fillShaded(cr, c, cy - r, cy + r);
  glossHighlight(cr, cx - r * 0.4, cy - r * 0.35, r * 0.25, r * 0.17, 0.8);
}

// Traces the rim clockwise from the top centre in four curves; the last two mirror the first two.
// The cross is stroked afterwards as two separate lines, without a dark edge of its own. Its arms
// stop short of the rim, at 0.55r to the sides and 0.65r below.
void shield(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - r * 0.92);
  cairo_curve_to(cr, cx + r * 0.45, cy - r * 0.65, cx + r * 0.8, cy - r * 0.7, cx + r * 0.82, cy - r * 0.7);
  cairo_curve_to(cr, cx + r * 0.85, cy + r * 0.1, cx + r * 0.5, cy + r * 0.65, cx, cy + r * 0.95);
  cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.65, cx - r * 0.85, cy + r * 0.1, cx - r * 0.82, cy - r * 0.7);
  cairo_curve_to(cr, cx - r * 0.8, cy - r * 0.7, cx - r * 0.45, cy - r * 0.65, cx, cy - r * 0.92);
  cairo_close_path(cr);
  fillShaded(cr, palette::blue, cy - r, cy + r);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - r * 0.6);
  cairo_line_to(cr, cx, cy + r * 0.65);
  cairo_move_to(cr, cx - r * 0.55, cy - r * 0.2);
  cairo_line_to(cr, cx + r * 0.55, cy - r * 0.2);
  setColor(cr, palette::steelLight);
  cairo_set_line_width(cr, r * 0.16);
  cairo_stroke(cr);
}

// Modelled upright around the origin and then turned. In y-down space a positive quarter of pi
// turns clockwise, so the tip ends up at the top right. The tip lies 1.12r from the centre, which
// after rotation is about 0.79r across and 0.79r up, so it still fits a square of half-width r.
void sword(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, M_PI / 4);
  polygonPath(cr, {{-r * 0.13, -r * 0.95}, {0, -r * 1.12}, {r * 0.13, -r * 0.95}, {r * 0.13, r * 0.35},
                   {-r * 0.13, r * 0.35}});
  // The gradient is set while the rotation is active, so it runs along the blade and not down the
  // screen.
  setVerticalGradient(cr, -r, r * 0.35, palette::steelLight, palette::steel);
  // The path has to survive the fill because strokeOutline traces the same blade.
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  // Guard, grip and pommel follow from top to bottom, each overlapping the part before it slightly
  // so no gap shows between them.
  roundedRectPath(cr, -r * 0.42, r * 0.3, r * 0.84, r * 0.16, r * 0.06);
  fillOutlined(cr, palette::gold);
  roundedRectPath(cr, -r * 0.09, r * 0.46, r * 0.18, r * 0.42, r * 0.05);
  fillOutlined(cr, palette::wood);
  circlePath(cr, 0, r * 0.95, r * 0.12);
  fillOutlined(cr, palette::gold);
  cairo_restore(cr);
}

void lightning(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
  polygonPath(cr, {{cx + r * 0.2, cy - r}, {cx - r * 0.55, cy + r * 0.12}, {cx - r * 0.02, cy + r * 0.12},
                   {cx - r * 0.25, cy + r}, {cx + r * 0.6, cy - r * 0.2}, {cx + r * 0.05, cy - r * 0.2},
                   {cx + r * 0.35, cy - r}});
  fillShaded(cr, c, cy - r, cy + r);
}

// Draws the same ring and four ticks twice: a wide dark pass, then a narrower coloured pass on
// top, which leaves a dark border. Painting all the dark strokes first keeps outlines from cutting
// across the coloured lines where the ticks cross the ring.
void crosshair(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
  for (int pass = 0; pass < 2; ++pass) {
    // The path is rebuilt in each pass because cairo_stroke empties it.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.98);
    cairo_line_to(cr, cx, cy - r * 0.3);
    cairo_move_to(cr, cx, cy + r * 0.98);
    cairo_line_to(cr, cx, cy + r * 0.3);
    cairo_move_to(cr, cx - r * 0.98, cy);
    cairo_line_to(cr, cx - r * 0.3, cy);
    cairo_move_to(cr, cx + r * 0.98, cy);
    cairo_line_to(cr, cx + r * 0.3, cy);
    setColor(cr, pass == 0 ? palette::outline : c);
    // The extra 4 units leave a border of 2 on each side at any size. With r = 50 the passes are
    // 17 and 13 wide.
    cairo_set_line_width(cr, pass == 0 ? r * 0.26 + 4 : r * 0.26);
    // Round caps add half the line width to each end, so the ticks reach about 1.11r from the
    // centre, plus the border.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  circlePath(cr, cx, cy, r * 0.14);
  fillOutlined(cr, c, 1.5);
}

// Six arms, 60 degrees apart, each with two side twigs, gathered into one path per pass. As in
// crosshair, a wide dark pass goes under a narrower light one, so arms and twigs merge without
// dark seams at the joints.
void snowflake(cairo_t* cr, double cx, double cy, double r) {
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
      // Subtracting a quarter turn makes the first arm point straight up.
      double a = i * M_PI / 3 - M_PI / 2;
      double ex = cx + std::cos(a) * r * 0.95, ey = cy + std::sin(a) * r * 0.95;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, ex, ey);
      for (int s = -1; s <= 1; s += 2) {
        double bx = cx + std::cos(a) * r * 0.58, by = cy + std::sin(a) * r * 0.58;
        // Twigs leave the arm at 0.58r and lean 0.75 radians, about 43 degrees, to either side of
        // its direction; s is -1 for one side and 1 for the other.
        double ba = a + s * 0.75;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + std::cos(ba) * r * 0.3, by + std::sin(ba) * r * 0.3);
      }
    }
    setColor(cr, pass == 0 ? palette::iceDark : palette::ice);
    if (pass == 0) setColor(cr, palette::outline);
    cairo_set_line_width(cr, pass == 0 ? r * 0.2 + 4 : r * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // The hub hides the point where the six arms meet.
  circlePath(cr, cx, cy, r * 0.2);
  fillOutlined(cr, palette::white, 1.5);
}

// The body centre is moved down by 0.12r to leave room for the fuse. The ball then ends 0.9r below
// cy, while the fuse tip lies 0.93r above it.
void bomb(cairo_t* cr, double cx, double cy, double r) {
  double by = cy + r * 0.12;
  // Fuse.
  cairo_new_path(cr);
  // The fuse is painted before the ball and its cap, so they cover its lower end.
  cairo_move_to(cr, cx + r * 0.35, by - r * 0.6);
  cairo_curve_to(cr, cx + r * 0.5, by - r * 0.95, cx + r * 0.75, by - r * 0.9, cx + r * 0.8, by - r * 1.05);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, r * 0.16 + 3);
  // Preserving the path lets the narrower wood stroke run over the same curve, leaving 1.5 units
  // of dark edge on each side.
  cairo_stroke_preserve(cr);
  setColor(cr, palette::wood);
  cairo_set_line_width(cr, r * 0.16);
  cairo_stroke(cr);
  circlePath(cr, cx - r * 0.05, by, r * 0.78);
  // The gradient centre sits up and to the left of the ball centre to suggest light from there.
  // The far rim is about 1.24r from it, so the darkest colour is reached just at the lower right
  // edge.
  setRadialGradient(cr, cx - r * 0.35, by - r * 0.35, r * 1.2, palette::steel, palette::gunmetal);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  roundedRectPath(cr, cx + r * 0.15, by - r * 0.78, r * 0.36, r * 0.28, r * 0.05);
  fillOutlined(cr, palette::steelDark);
  glossHighlight(cr, cx - r * 0.35, by - r * 0.35, r * 0.25, r * 0.18, 0.6);
  // The spark is centred near the fuse tip and drawn last so it covers the end of the stroke.
  starPath(cr, cx + r * 0.82, by - r * 1.02, r * 0.32, r * 0.12, 6);
  fillOutlined(cr, palette::fireYellow, 1.2, palette::fire);
}

// The shackle is the upper half of a circle, since angles from pi to 2 pi pass over the top when y
// grows downwards. Its ends lie at 0.2r above centre, just inside the body that starts at 0.22r,
// so the body has to be painted after it.
void lock(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - r * 0.2, r * 0.45, M_PI, 2 * M_PI);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, r * 0.24 + 4);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::steelLight);
  cairo_set_line_width(cr, r * 0.24);
  cairo_stroke(cr);
  roundedRectPath(cr, cx - r * 0.72, cy - r * 0.22, r * 1.44, r * 1.12, r * 0.16);
  fillShaded(cr, palette::gold, cy - r * 0.22, cy + r * 0.9);
  circlePath(cr, cx, cy + r * 0.22, r * 0.14);
  // This colour also serves the slot below, because building a path leaves the current source
  // alone.
  setColor(cr, palette::outline);
  cairo_fill(cr);
  roundedRectPath(cr, cx - r * 0.06, cy + r * 0.25, r * 0.12, r * 0.36, r * 0.04);
  cairo_fill(cr);
}

// The cranium arc sweeps about 245 degrees over the top and ends roughly 0.27r below centre on
// both sides. The line to the jaw continues from the arc's end, and closing the path draws the
// other cheek.
void skull(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - r * 0.15, r * 0.78, M_PI * 0.82, M_PI * 2.18);
  cairo_line_to(cr, cx + r * 0.42, cy + r * 0.85);
  cairo_line_to(cr, cx - r * 0.42, cy + r * 0.85);
  cairo_close_path(cr);
  fillShaded(cr, c, cy - r, cy + r);
  ellipsePath(cr, cx - r * 0.3, cy - r * 0.05, r * 0.2, r * 0.24);
  // Set once for both eyes, the nose and the tooth lines; a call that changes the source in
  // between would recolour the parts after it.
  setColor(cr, palette::outline);
  cairo_fill(cr);
  ellipsePath(cr, cx + r * 0.3, cy - r * 0.05, r * 0.2, r * 0.24);
  cairo_fill(cr);
  polygonPath(cr, {{cx, cy + r * 0.2}, {cx - r * 0.1, cy + r * 0.38}, {cx + r * 0.1, cy + r * 0.38}});
  cairo_fill(cr);
  cairo_new_path(cr);
  // Three gaps at -0.18r, 0 and 0.18r, running down to the jaw's lower edge at 0.85r.
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, cx + i * r * 0.18, cy + r * 0.6);
    cairo_line_to(cr, cx + i * r * 0.18, cy + r * 0.85);
  }
  cairo_set_line_width(cr, r * 0.07);
  cairo_stroke(cr);
}

// Strokes the current path twice, dark and then coloured, so a line gets a border of 2 units on
// each side. The caller must have built the whole path first, and it is gone afterwards. Lines
// that belong together should share one path, otherwise the border of the later one cuts across
// the earlier one. Round caps extend open ends by half the width.
void strokeBoth(cairo_t* cr, const Rgba& c, double width) {
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, width + 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Walks 32 points around the circle, four per tooth and 11.25 degrees apart. The first two of each
// four lie on the outer radius and the other two on the inner one, which gives a flat top, a
// sloping side, a flat valley and a slope back up.
void gear(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  int teeth = 8;
  for (int i = 0; i < teeth * 4; ++i) {
    double a = i * 2 * M_PI / (teeth * 4);
    double rr = (i % 4 < 2) ? r * 0.95 : r * 0.72;
    if (i == 0) cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  fillShaded(cr, palette::steel, cy - r, cy + r);
  // The hub is a dark disc painted over the gear, not a hole, so the background does not show
  // through.
  circlePath(cr, cx, cy, r * 0.3);
  fillOutlined(cr, palette::slateDark);
}

void hand(cairo_t* cr, double cx, double cy, double r) {
  // A pointing hand, finger up-left.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A negative angle turns anticlockwise, here about 26 degrees, which tips the upright finger to
  // the left.
  cairo_rotate(cr, -0.45);
  // The corner radius is half the finger's width, which gives it fully rounded ends. The palm,
  // painted next, covers the lower one.
  roundedRectPath(cr, -r * 0.18, -r * 1.0, r * 0.36, r * 0.95, r * 0.18);
  fillShaded(cr, palette::skin, -r, 0);
  roundedRectPath(cr, -r * 0.45, -r * 0.2, r * 1.0, r * 0.95, r * 0.3);
  fillShaded(cr, palette::skin, -r * 0.2, r * 0.75);
  cairo_new_path(cr);
  // Short creases at -0.05r, 0.13r and 0.31r suggest the folded fingers. Their alpha keeps them
  // fainter than the contours.
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -r * 0.05 + i * r * 0.18, -r * 0.08);
    cairo_line_to(cr, -r * 0.05 + i * r * 0.18, r * 0.2);
  }
  setColor(cr, withAlpha(palette::outline, 0.6));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The cuff starts at 0.6r, above the palm's lower edge at 0.75r, so it hides the wrist end.
  roundedRectPath(cr, -r * 0.5, r * 0.6, r * 1.1, r * 0.35, r * 0.08);
  fillOutlined(cr, palette::blue);
  cairo_restore(cr);
}

// One closed contour with straight sides and a pointed nose. At the nose the control point
// coincides with the end point, so each side arrives at 45 degrees and they meet in a right angle
// instead of a dome.
void bullet(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.28, cy + r * 0.95);
  cairo_line_to(cr, cx - r * 0.28, cy - r * 0.2);
  cairo_curve_to(cr, cx - r * 0.28, cy - r * 0.7, cx, cy - r * 0.98, cx, cy - r * 0.98);
  cairo_curve_to(cr, cx, cy - r * 0.98, cx + r * 0.28, cy - r * 0.7, cx + r * 0.28, cy - r * 0.2);
  cairo_line_to(cr, cx + r * 0.28, cy + r * 0.95);
  cairo_close_path(cr);
  fillShaded(cr, palette::gold, cy - r, cy + r);
  // The band separating nose and case is a fixed 2 units thick, whatever the icon size.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.28, cy - r * 0.15);
  cairo_line_to(cr, cx + r * 0.28, cy - r * 0.15);
  setColor(cr, palette::goldDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Face, hair, eyes, mouth and teeth are layered in that order. The eyes deliberately differ: the
// left has radius 0.2r and gets a pupil, while the right has radius 0.15r, sits slightly lower and
// stays empty.
void zombieHead(cairo_t* cr, double cx, double cy, double r) {
  ellipsePath(cr, cx, cy, r * 0.8, r * 0.9);
  fillShaded(cr, palette::zombieGreen, cy - r, cy + r);
  // Messy hair.
  polygonPath(cr, {{cx - r * 0.8, cy - r * 0.2}, {cx - r * 0.6, cy - r * 0.95}, {cx - r * 0.2, cy - r * 0.7},
                   {cx, cy - r * 1.0}, {cx + r * 0.25, cy - r * 0.7}, {cx + r * 0.7, cy - r * 0.9},
                   {cx + r * 0.8, cy - r * 0.2}, {cx + r * 0.5, cy - r * 0.5}, {cx - r * 0.5, cy - r * 0.5}});
  fillOutlined(cr, palette::woodDark);
  circlePath(cr, cx - r * 0.3, cy, r * 0.2);
  fillOutlined(cr, palette::fireYellow, 1.5);
  circlePath(cr, cx + r * 0.3, cy + r * 0.04, r * 0.15);
  fillOutlined(cr, palette::fireYellow, 1.5);
  circlePath(cr, cx - r * 0.3, cy, r * 0.07);
  setColor(cr, palette::redDark);
  cairo_fill(cr);
  roundedRectPath(cr, cx - r * 0.35, cy + r * 0.38, r * 0.7, r * 0.22, r * 0.08);
  fillOutlined(cr, palette::bloodDark, 1.5);
  cairo_new_path(cr);
  // Four teeth hang from the mouth's upper edge, at -0.25r, -0.08r, 0.09r and 0.26r, which keeps
  // them inside the mouth's half-width of 0.35r.
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, cx - r * 0.25 + i * r * 0.17, cy + r * 0.38);
    cairo_line_to(cr, cx - r * 0.25 + i * r * 0.17, cy + r * 0.5);
  }
  setColor(cr, palette::cream);
  cairo_set_line_width(cr, r * 0.06);
  cairo_stroke(cr);
}

// The handles are stroked first so that the bowl is painted over their upper ends. The stem comes
// after both bowl and base because it overlaps each of them and hides the joins.
void trophy(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx - r * 0.55, cy - r * 0.45, r * 0.28, M_PI * 0.5, M_PI * 1.5);
  // Without a new sub-path, cairo would draw a line from the end of the left handle to the start
  // of the right one.
  cairo_new_sub_path(cr);
  // cairo_arc would raise the end angle by a full turn until it exceeded the start, and so bulge
  // to the left; the negative variant passes through angle 0 and bulges to the right.
  cairo_arc_negative(cr, cx + r * 0.55, cy - r * 0.45, r * 0.28, M_PI * 0.5, -M_PI * 0.5);
  strokeBoth(cr, palette::gold, r * 0.12);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.6, cy - r * 0.85);
  cairo_line_to(cr, cx + r * 0.6, cy - r * 0.85);
  cairo_curve_to(cr, cx + r * 0.6, cy, cx + r * 0.2, cy + r * 0.15, cx + r * 0.12, cy + r * 0.3);
  cairo_line_to(cr, cx - r * 0.12, cy + r * 0.3);
  cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.15, cx - r * 0.6, cy, cx - r * 0.6, cy - r * 0.85);
  cairo_close_path(cr);
  fillShaded(cr, palette::gold, cy - r, cy + r * 0.3);
  roundedRectPath(cr, cx - r * 0.45, cy + r * 0.55, r * 0.9, r * 0.35, r * 0.08);
  fillShaded(cr, palette::wood, cy + r * 0.55, cy + r * 0.9);
  roundedRectPath(cr, cx - r * 0.15, cy + r * 0.25, r * 0.3, r * 0.34, 2);
  fillOutlined(cr, palette::goldDark);
  starPath(cr, cx, cy - r * 0.45, r * 0.25, r * 0.1, 5);
  setColor(cr, palette::goldLight);
  cairo_fill(cr);
}

void calendar(cairo_t* cr, double cx, double cy, double r) {
  roundedRectPath(cr, cx - r * 0.8, cy - r * 0.7, r * 1.6, r * 1.55, r * 0.18);
  fillOutlined(cr, palette::cream);
  // The header shares the page's left edge, top, width and corner radius, so their upper corners
  // coincide. Changing one rectangle means changing the other.
  roundedRectPath(cr, cx - r * 0.8, cy - r * 0.7, r * 1.6, r * 0.45, r * 0.18);
  fillShaded(cr, palette::red, cy - r * 0.7, cy - r * 0.25);
  // The two binding rings sit 0.4r to either side of the centre and straddle the page's top edge.
  for (int i = -1; i <= 1; i += 2) {
    roundedRectPath(cr, cx + i * r * 0.4 - r * 0.08, cy - r * 0.92, r * 0.16, r * 0.4, r * 0.06);
    fillOutlined(cr, palette::steel, 1.5);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.4, cy + r * 0.3);
  cairo_line_to(cr, cx - r * 0.1, cy + r * 0.6);
  cairo_line_to(cr, cx + r * 0.45, cy - r * 0.05);
  strokeBoth(cr, palette::green, r * 0.16);
}

// The lid is 0.1r wider than the box on each side and overlaps its top by 0.1r, so it must be
// painted after the box.
void gift(cairo_t* cr, double cx, double cy, double r) {
  roundedRectPath(cr, cx - r * 0.75, cy - r * 0.2, r * 1.5, r * 1.05, r * 0.1);
  fillShaded(cr, palette::red, cy - r * 0.2, cy + r * 0.85);
  roundedRectPath(cr, cx - r * 0.85, cy - r * 0.45, r * 1.7, r * 0.35, r * 0.08);
  fillShaded(cr, palette::red, cy - r * 0.45, cy - r * 0.1);
  // This adds to the current path without clearing it, and relies on fillShaded having left that
  // path empty. The ribbon spans from the lid's top to the box's bottom: -0.45r plus 1.3r is
  // 0.85r.
  cairo_rectangle(cr, cx - r * 0.14, cy - r * 0.45, r * 0.28, r * 1.3);
  fillOutlined(cr, palette::gold, 1.5);
  for (int s = -1; s <= 1; s += 2) {
    // Each loop's offset equals its horizontal radius, so the two touch exactly on the centre
    // line.
    ellipsePath(cr, cx + s * r * 0.3, cy - r * 0.62, r * 0.3, r * 0.18);
    fillOutlined(cr, palette::gold, 1.5);
  }
}

// The cross is a single twelve-point contour, so its outline has no lines across the middle. Its
// centre lies 0.1r below cy, which roughly matches the case, whose own middle is 0.075r below.
void medkit(cairo_t* cr, double cx, double cy, double r) {
  roundedRectPath(cr, cx - r * 0.85, cy - r * 0.6, r * 1.7, r * 1.35, r * 0.2);
  fillShaded(cr, palette::white, cy - r * 0.6, cy + r * 0.75);
  roundedRectPath(cr, cx - r * 0.3, cy - r * 0.85, r * 0.6, r * 0.3, r * 0.08);
  fillOutlined(cr, palette::steel, 1.5);
  polygonPath(cr, {{cx - r * 0.15, cy - r * 0.4}, {cx + r * 0.15, cy - r * 0.4}, {cx + r * 0.15, cy - r * 0.05},
                   {cx + r * 0.5, cy - r * 0.05}, {cx + r * 0.5, cy + r * 0.25}, {cx + r * 0.15, cy + r * 0.25},
                   {cx + r * 0.15, cy + r * 0.6}, {cx - r * 0.15, cy + r * 0.6}, {cx - r * 0.15, cy + r * 0.25},
                   {cx - r * 0.5, cy + r * 0.25}, {cx - r * 0.5, cy - r * 0.05}, {cx - r * 0.15, cy - r * 0.05}});
  fillOutlined(cr, palette::red, 1.5);
}

void fist(cairo_t* cr, double cx, double cy, double r) {
  roundedRectPath(cr, cx - r * 0.7, cy - r * 0.55, r * 1.3, r * 1.0, r * 0.3);
  fillShaded(cr, palette::red, cy - r * 0.55, cy + r * 0.45);
  cairo_new_path(cr);
  // Three lines spaced 0.33r apart split the 1.3r width into four nearly equal fingers. The thumb
  // and the cuff are painted later, over the hand.
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, cx - r * 0.7 + i * r * 0.33, cy - r * 0.55);
    cairo_line_to(cr, cx - r * 0.7 + i * r * 0.33, cy - r * 0.1);
  }
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  roundedRectPath(cr, cx - r * 0.9, cy - r * 0.05, r * 0.55, r * 0.4, r * 0.18);
  fillShaded(cr, palette::red, cy, cy + r * 0.4);
  roundedRectPath(cr, cx - r * 0.45, cy + r * 0.45, r * 0.9, r * 0.45, r * 0.08);
  fillOutlined(cr, palette::slateLight);
}

void boot(cairo_t* cr, double cx, double cy, double r) {
  // A winged running shoe, toe to the right: speed.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Wing on the heel.
  for (int i = 0; i < 3; ++i) {
    double y = -r * 0.55 + i * r * 0.2, len = r * (0.75 - i * 0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.45, y + r * 0.12);
    cairo_curve_to(cr, -r * 0.6, y - r * 0.1, -r * 0.45 - len, y - r * 0.05, -r * 0.45 - len, y);
    cairo_curve_to(cr, -r * 0.45 - len * 0.6, y + r * 0.12, -r * 0.55, y + r * 0.2, -r * 0.45, y + r * 0.2);
    cairo_close_path(cr);
    fillOutlined(cr, palette::white, 1.5);
  }
  // Upper and toe.
  cairo_new_path(cr);
  cairo_move_to(cr, -r * 0.5, r * 0.45);
  cairo_line_to(cr, -r * 0.45, -r * 0.45);
  cairo_curve_to(cr, -r * 0.2, -r * 0.5, -r * 0.05, -r * 0.45, 0, -r * 0.3);
  cairo_curve_to(cr, r * 0.15, -r * 0.05, r * 0.45, 0, r * 0.75, r * 0.12);
  cairo_curve_to(cr, r * 0.95, r * 0.2, r * 0.95, r * 0.45, r * 0.8, r * 0.45);
  cairo_close_path(cr);
  fillShaded(cr, palette::orange, -r * 0.5, r * 0.45);
  // Sole.
  roundedRectPath(cr, -r * 0.58, r * 0.4, r * 1.5, r * 0.2, r * 0.08);
  fillOutlined(cr, palette::cream);
  // Laces.
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -r * 0.1 + i * r * 0.16, -r * 0.22 + i * r * 0.1);
    cairo_line_to(cr, r * 0.08 + i * r * 0.16, -r * 0.08 + i * r * 0.1);
  }
  setColor(cr, palette::white);
  // Below r = 18.75 the scaled width would drop under 1.5, so the minimum keeps the laces visible
  // on small icons.
  cairo_set_line_width(cr, std::max(1.5, r * 0.08));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void door(cairo_t* cr, double cx, double cy, double r) {
  roundedRectPath(cr, cx - r * 0.6, cy - r * 0.9, r * 1.2, r * 1.8, r * 0.12);
  fillShaded(cr, palette::wood, cy - r * 0.9, cy + r * 0.9);
  circlePath(cr, cx + r * 0.32, cy + r * 0.05, r * 0.1);
  fillOutlined(cr, palette::gold, 1.5);
}

// Modelled nose up, then turned 45 degrees anticlockwise, so it points to the top left. The fins
// go first because the hull, which reaches down to 0.7r, covers their upper part.
void rocket(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -M_PI / 4);
  polygonPath(cr, {{-r * 0.3, r * 0.55}, {-r * 0.55, r * 0.95}, {r * 0.55, r * 0.95}, {r * 0.3, r * 0.55}});
  fillOutlined(cr, palette::red);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -r * 1.0);
  cairo_curve_to(cr, r * 0.45, -r * 0.6, r * 0.32, 0, r * 0.3, r * 0.7);
  cairo_line_to(cr, -r * 0.3, r * 0.7);
  cairo_curve_to(cr, -r * 0.32, 0, -r * 0.45, -r * 0.6, 0, -r * 1.0);
  cairo_close_path(cr);
  fillShaded(cr, palette::steelLight, -r, r * 0.7);
  circlePath(cr, 0, -r * 0.25, r * 0.15);
  fillOutlined(cr, palette::cyan, 1.5);
  cairo_restore(cr);
}

}  // namespace

// Draws one icon centred on (cx, cy). The save and restore pair keeps the caller's source, line
// settings and transform intact, but cairo does not save the path, so a path the caller had begun
// is lost. A value without a case draws nothing. Some icons exceed r slightly through strokes or
// long parts, so leave a margin around them.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double r) {
  cairo_save(cr);
  switch (icon) {
    case Icon::Heart: heart(cr, cx, cy, r, palette::red); break;
    case Icon::Shield: shield(cr, cx, cy, r); break;
    case Icon::Sword: sword(cr, cx, cy, r); break;
    case Icon::Lightning: lightning(cr, cx, cy, r, palette::gold); break;
    case Icon::Energy: lightning(cr, cx, cy, r, palette::green); break;
    case Icon::Crosshair: crosshair(cr, cx, cy, r, palette::red); break;
    case Icon::Target: crosshair(cr, cx, cy, r, palette::orange); break;
    case Icon::Snowflake: snowflake(cr, cx, cy, r); break;
    case Icon::Bomb: bomb(cr, cx, cy, r); break;
    case Icon::Lock: lock(cr, cx, cy, r); break;
    case Icon::Skull: skull(cr, cx, cy, r, palette::cream); break;
    case Icon::Star:
      // A five-pointed star reaches r above its centre but only about 0.81r below, so it is moved
      // down a little to look centred.
      starPath(cr, cx, cy + r * 0.06, r, r * 0.45, 5);
      fillShaded(cr, palette::gold, cy - r, cy + r);
      break;
    case Icon::Plus:
    case Icon::Minus: {
      cairo_new_path(cr);
      cairo_move_to(cr, cx - r * 0.65, cy);
      cairo_line_to(cr, cx + r * 0.65, cy);
      // Both bars go into one path, so strokeBoth gives the plus a single border with no seam at
      // the crossing.
      if (icon == Icon::Plus) {
        cairo_move_to(cr, cx, cy - r * 0.65);
        cairo_line_to(cr, cx, cy + r * 0.65);
      }
      strokeBoth(cr, icon == Icon::Plus ? palette::green : palette::red, r * 0.42);
      break;
    }
    case Icon::Cross:
      cairo_new_path(cr);
      cairo_move_to(cr, cx - r * 0.55, cy - r * 0.55);
      cairo_line_to(cr, cx + r * 0.55, cy + r * 0.55);
      cairo_move_to(cr, cx + r * 0.55, cy - r * 0.55);
      cairo_line_to(cr, cx - r * 0.55, cy + r * 0.55);
      strokeBoth(cr, palette::white, r * 0.36);
      break;
    case Icon::Check:
      cairo_new_path(cr);
      cairo_move_to(cr, cx - r * 0.6, cy);
      cairo_line_to(cr, cx - r * 0.15, cy + r * 0.5);
      cairo_line_to(cr, cx + r * 0.65, cy - r * 0.5);
      strokeBoth(cr, palette::greenLight, r * 0.36);
      break;
    case Icon::ArrowRight:
      polygonPath(cr, {{cx - r * 0.8, cy - r * 0.3}, {cx, cy - r * 0.3}, {cx, cy - r * 0.8}, {cx + r * 0.9, cy},
                       {cx, cy + r * 0.8}, {cx, cy + r * 0.3}, {cx - r * 0.8, cy + r * 0.3}});
      fillShaded(cr, palette::orange, cy - r, cy + r);
      break;
    case Icon::Gear: gear(cr, cx, cy, r); break;
    case Icon::Speaker:
      polygonPath(cr, {{cx - r * 0.8, cy - r * 0.3}, {cx - r * 0.4, cy - r * 0.3}, {cx + r * 0.1, cy - r * 0.75},
                       {cx + r * 0.1, cy + r * 0.75}, {cx - r * 0.4, cy + r * 0.3}, {cx - r * 0.8, cy + r * 0.3}});
      fillShaded(cr, palette::white, cy - r, cy + r);
      cairo_new_path(cr);
      cairo_arc(cr, cx + r * 0.1, cy, r * 0.45, -0.8, 0.8);
      // Starts the outer wave separately; otherwise a line would join it to the inner one. Both
      // arcs are centred on the cone's front edge and span about 46 degrees up and down.
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + r * 0.1, cy, r * 0.8, -0.8, 0.8);
      strokeBoth(cr, palette::white, r * 0.13);
      break;
    case Icon::MusicNote:
      cairo_new_path(cr);
      cairo_move_to(cr, cx - r * 0.2, cy + r * 0.55);
      cairo_line_to(cr, cx - r * 0.2, cy - r * 0.75);
      cairo_line_to(cr, cx + r * 0.6, cy - r * 0.9);
      cairo_line_to(cr, cx + r * 0.6, cy + r * 0.35);
      strokeBoth(cr, palette::white, r * 0.14);
      // The note heads come after the stems to cover their lower ends.
      ellipsePath(cr, cx - r * 0.42, cy + r * 0.58, r * 0.3, r * 0.22);
      fillOutlined(cr, palette::white);
      ellipsePath(cr, cx + r * 0.38, cy + r * 0.38, r * 0.3, r * 0.22);
      fillOutlined(cr, palette::white);
      break;
    case Icon::Pause:
      roundedRectPath(cr, cx - r * 0.55, cy - r * 0.65, r * 0.38, r * 1.3, r * 0.1);
      fillShaded(cr, palette::white, cy - r, cy + r);
      roundedRectPath(cr, cx + r * 0.17, cy - r * 0.65, r * 0.38, r * 1.3, r * 0.1);
      fillShaded(cr, palette::white, cy - r, cy + r);
      break;
    case Icon::Play:
      polygonPath(cr, {{cx - r * 0.45, cy - r * 0.7}, {cx + r * 0.7, cy}, {cx - r * 0.45, cy + r * 0.7}});
      fillShaded(cr, palette::white, cy - r, cy + r);
      break;
    case Icon::Hand: hand(cr, cx, cy, r); break;
    case Icon::Bullet: bullet(cr, cx, cy, r); break;
    case Icon::ZombieHead: zombieHead(cr, cx, cy, r); break;
    case Icon::Trophy: trophy(cr, cx, cy, r); break;
    case Icon::Calendar: calendar(cr, cx, cy, r); break;
    case Icon::Gift: gift(cr, cx, cy, r); break;
    case Icon::Medkit: medkit(cr, cx, cy, r); break;
    case Icon::Fist: fist(cr, cx, cy, r); break;
    case Icon::Boot: boot(cr, cx, cy, r); break;
    case Icon::Door: door(cr, cx, cy, r); break;
    case Icon::Rocket: rocket(cr, cx, cy, r); break;
    case Icon::Question:
    case Icon::Exclamation: {
      circlePath(cr, cx, cy, r * 0.9);
      fillShaded(cr, icon == Icon::Question ? palette::blue : palette::orange, cy - r, cy + r);
      cairo_new_path(cr);
      if (icon == Icon::Question) {
        // The hook runs clockwise from the left over the top to about 54 degrees below the right
        // side. The next line continues from there to the centre, so hook and stem form one
        // stroke.
        cairo_arc(cr, cx, cy - r * 0.2, r * 0.3, M_PI, M_PI * 2.3);
        cairo_line_to(cr, cx, cy + r * 0.2);
      } else {
        cairo_move_to(cr, cx, cy - r * 0.55);
        cairo_line_to(cr, cx, cy + r * 0.15);
      }
      strokeBoth(cr, palette::white, r * 0.18);
      circlePath(cr, cx, cy + r * 0.5, r * 0.12);
      fillOutlined(cr, palette::white, 1.5);
      break;
    }
    case Icon::Home:
      polygonPath(cr, {{cx, cy - r * 0.85}, {cx + r * 0.85, cy - r * 0.05}, {cx + r * 0.6, cy - r * 0.05},
                       {cx + r * 0.6, cy + r * 0.75}, {cx - r * 0.6, cy + r * 0.75}, {cx - r * 0.6, cy - r * 0.05},
                       {cx - r * 0.85, cy - r * 0.05}});
      fillShaded(cr, palette::white, cy - r, cy + r);
      // The door's lower edge, 0.2r plus 0.55r, meets the house's base at 0.75r.
      roundedRectPath(cr, cx - r * 0.18, cy + r * 0.2, r * 0.36, r * 0.55, 2);
      fillOutlined(cr, palette::orange, 1.5);
      break;
    case Icon::Retry:
      cairo_new_path(cr);
      // Sweeps 324 degrees and leaves a 36-degree gap around the top. The arrowhead is painted
      // afterwards over the arc's starting end, right of the gap.
      cairo_arc(cr, cx, cy, r * 0.6, -M_PI * 0.35, M_PI * 1.45);
      strokeBoth(cr, palette::white, r * 0.26);
      polygonPath(cr, {{cx + r * 0.2, cy - r * 0.9}, {cx + r * 0.75, cy - r * 0.55}, {cx + r * 0.15, cy - r * 0.2}});
      fillOutlined(cr, palette::white);
      break;
  }
  cairo_restore(cr);
}

}  // namespace artkit
