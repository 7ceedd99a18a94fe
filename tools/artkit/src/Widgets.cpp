/*
 * Draws interface pieces such as buttons, panels, bars and ribbons by stacking gradient-filled
 * shapes from back to front, so the order of the steps decides what stays visible. Shades come
 * from the palette or from lightening and darkening a base colour. The drawing functions paint
 * into the caller's context and leave its colour and line width changed; clips are wrapped in save
 * and restore. buttonPicture instead makes its own canvas and combines a shadowed button body with
 * a fitted label.
 */
#include "artkit/Widgets.h"

#include <algorithm>
#include <cmath>

#include "artkit/Effects.h"
#include "artkit/Shapes.h"
#include "artkit/Text.h"

namespace artkit {

void drawButtonBody(cairo_t* cr, double x, double y, double w, double h, const Rgba& base, double radius) {
  // A negative radius asks for an automatic one: height 40 gives 12.8, height 100 is capped at 18.
  if (radius < 0) radius = std::min(h * 0.32, 18.0);
  double o = palette::outlineWidth;
  // The outline is centred on its path, so insetting by half its width keeps it inside the given
  // box.
  double bx = x + o / 2, by = y + o / 2, bw = w - o, bh = h - o;
  // Dark bevel (the button's side) under the face.
  roundedRectPath(cr, bx, by, bw, bh, radius);
  setColor(cr, darken(base, 0.45));
  cairo_fill_preserve(cr);
  strokeOutline(cr, o);
  // Height of the dark strip left showing under the face: 4 for height 40, never under 3.
  double side = std::max(3.0, h * 0.1);
  // Face.
  roundedRectPath(cr, bx + 1.5, by + 1.5, bw - 3, bh - side - 1.5, std::max(1.0, radius - 1.5));
  setVerticalGradient3(cr, by, by + bh - side, lighten(base, 0.4), base, darken(base, 0.12));
  cairo_fill(cr);
  // Glossy top half.
  cairo_save(cr);
  roundedRectPath(cr, bx + 4, by + 3.5, bw - 8, (bh - side) * 0.45, std::max(1.0, radius - 4));
  setVerticalGradient(cr, by + 3, by + (bh - side) * 0.5, withAlpha(palette::white, 0.55),
                      withAlpha(palette::white, 0.08));
  cairo_fill(cr);
  cairo_restore(cr);
  // Thin light rim along the face.
  roundedRectPath(cr, bx + 2.5, by + 2.5, bw - 5, bh - side - 3.5, std::max(1.0, radius - 2.5));
  setColor(cr, withAlpha(lighten(base, 0.6), 0.5));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

Canvas buttonPicture(int w, int h, const Rgba& base, const std::string& label, double labelSize) {
  Canvas c(w, h);
  // The body is smaller than the canvas, leaving 2 at the sides, 1 above and 4 below for the
  // shadow.
  drawWithShadow(
      c, [&](cairo_t* cr) { drawButtonBody(cr, 2, 1, w - 4, h - 5, base); }, ShadowStyle{0, 2, 2.5, 0.5});
  if (!label.empty()) {
    // Repeats the side formula of drawButtonBody for height h - 5, so the label centres on the
    // face and not on the whole body. With h 65 the side is 6 and the centre 1 + 54 / 2 = 28.
    // Change both formulas together.
    double side = std::max(3.0, (h - 5) * 0.1);
    // A size of zero or less picks 46% of the body height, at most 34: h 65 gives 27.6.
    double size = labelSize > 0 ? labelSize : std::min((h - 5) * 0.46, 34.0);
    TextStyle s = labelStyle(size);
    drawTextFitted(c.cr(), label, w / 2.0, 1 + (h - 5 - side) / 2.0, w - 18, s);
  }
  return c;
}

void drawRoundButton(cairo_t* cr, double cx, double cy, double r, const Rgba& base) {
  // The dark disc sits lower than the face, so it shows as a crescent below. For r 50 it ends at
  // cy + 52 and the face at cy + 43.5, while their tops nearly meet.
  circlePath(cr, cx, cy + r * 0.06, r - 1);
  setColor(cr, darken(base, 0.45));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  circlePath(cr, cx, cy - r * 0.03, r * 0.9);
  setRadialGradient(cr, cx - r * 0.3, cy - r * 0.4, r * 1.3, lighten(base, 0.45), darken(base, 0.15));
  cairo_fill(cr);
  glossHighlight(cr, cx - r * 0.15, cy - r * 0.45, r * 0.55, r * 0.3, 0.5);
}

void drawPanel(cairo_t* cr, double x, double y, double w, double h, double radius, bool accent) {
  double o = palette::outlineWidth;
  // Outer rim.
  roundedRectPath(cr, x + o / 2, y + o / 2, w - o, h - o, radius);
  setVerticalGradient(cr, y, y + h, palette::slateEdge, darken(palette::slateEdge, 0.35));
  cairo_fill_preserve(cr);
  strokeOutline(cr, o);
  // Body.
  double in = 5;
  roundedRectPath(cr, x + in, y + in, w - in * 2, h - in * 2, std::max(2.0, radius - 4));
  setVerticalGradient3(cr, y + in, y + h - in, palette::slateLight, palette::slate, palette::slateDark);
  cairo_fill_preserve(cr);
  setColor(cr, withAlpha(palette::outline, 0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Faint diagonal texture for a worn-metal feel.
  cairo_save(cr);
  // The stroke above consumed the path, so it is built again for the clip.
  roundedRectPath(cr, x + in, y + in, w - in * 2, h - in * 2, std::max(2.0, radius - 4));
  cairo_clip(cr);
  setColor(cr, withAlpha(palette::white, 0.025));
  cairo_set_line_width(cr, 6);
  // Lines rise at 45 degrees from the bottom edge, so they start h to the left to cover the upper
  // left corner. They share one stroke, which keeps the faint alpha even.
  for (double d = -h; d < w; d += 22) {
    cairo_move_to(cr, x + d, y + h);
    cairo_line_to(cr, x + d + h, y);
  }
  cairo_stroke(cr);
  // Top sheen.
  setVerticalGradient(cr, y + in, y + in + std::min(40.0, h * 0.3), withAlpha(palette::white, 0.12),
                      withAlpha(palette::white, 0));
  // Ends exactly where the sheen fades to nothing; the clip trims it to the body.
  cairo_rectangle(cr, x, y, w, std::min(40.0, h * 0.3) + in);
  cairo_fill(cr);
  cairo_restore(cr);
  if (accent) {
    // Orange accent strip along the top edge and corner studs.
    double aw = std::min(w * 0.5, 220.0);
    roundedRectPath(cr, x + (w - aw) / 2, y + 1, aw, 7, 3.5);
    setVerticalGradient(cr, y + 1, y + 8, palette::orangeLight, palette::orangeDark);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 1.5);
    double stud = 4.5;
    double pts[4][2] = {{x + 14, y + 14}, {x + w - 14, y + 14}, {x + 14, y + h - 14}, {x + w - 14, y + h - 14}};
    // Studs sit 14 in from the corners, so smaller panels go without them.
    if (w > 80 && h > 80) {
      for (auto& p : pts) {
        circlePath(cr, p[0], p[1], stud);
        setRadialGradient(cr, p[0] - 1.5, p[1] - 1.5, stud * 1.4, palette::orangeLight, palette::orangeDark);
        cairo_fill_preserve(cr);
        strokeOutline(cr, 1.2);
      }
    }
  }
}

void drawWell(cairo_t* cr, double x, double y, double w, double h, double radius) {
  roundedRectPath(cr, x + 1, y + 1, w - 2, h - 2, radius);
  setVerticalGradient(cr, y, y + h, darken(palette::slateDark, 0.4), palette::slateDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
  // Inner top shadow.
  cairo_save(cr);
  roundedRectPath(cr, x + 2, y + 2, w - 4, h - 4, std::max(1.0, radius - 1));
  cairo_clip(cr);
  // Darkening the top 8 units, or half of a low well, makes it look sunken.
  setVerticalGradient(cr, y, y + std::min(8.0, h / 2), withAlpha(palette::black, 0.45), withAlpha(palette::black, 0));
  cairo_paint(cr);
  cairo_restore(cr);
}

void drawBar(cairo_t* cr, double x, double y, double w, double h, const Rgba& fill, double fraction) {
  drawWell(cr, x, y, w, h, h / 2);
  fraction = std::clamp(fraction, 0.0, 1.0);
  if (fraction <= 0) return;
  // The fill is never narrower than it is high, so its round ends keep their shape. In a 200 x 20
  // bar, 0.5 gives 98 while 0.01 gives 16 instead of 1.96.
  double fw = std::max(h - 4, (w - 4) * fraction);
  roundedRectPath(cr, x + 2, y + 2, fw, h - 4, (h - 4) / 2);
  setVerticalGradient3(cr, y + 2, y + h - 2, lighten(fill, 0.5), fill, darken(fill, 0.3));
  cairo_fill(cr);
  roundedRectPath(cr, x + 4, y + 3, fw - 4, (h - 4) * 0.35, (h - 4) * 0.2);
  setColor(cr, withAlpha(palette::white, 0.45));
  cairo_fill(cr);
}

void drawTitlePlate(cairo_t* cr, double x, double y, double w, double h, const Rgba& base) {
  double fold = h * 0.35;
  // Ribbon tails.
  for (int side = 0; side < 2; ++side) {
    double tx = side == 0 ? x : x + w;
    double dir = side == 0 ? 1 : -1;
    // One swallow-tailed shape, mirrored by dir. Tails reach 2.2 folds inward and the plate starts
    // at 1.4, so the plate, drawn later, hides the joint. For h 40 a fold is 14 and the overlap
    // 11.2.
    polygonPath(cr, {{tx, y + fold}, {tx + dir * fold * 2.2, y + fold}, {tx + dir * fold * 2.2, y + h},
                     {tx, y + h}, {tx + dir * fold * 0.9, y + fold + (h - fold) / 2}});
    fillOutlined(cr, darken(base, 0.35));
  }
  roundedRectPath(cr, x + fold * 1.4, y, w - fold * 2.8, h - fold * 0.6, h * 0.2);
  fillShaded(cr, base, y, y + h - fold * 0.6);
  roundedRectPath(cr, x + fold * 1.4 + 5, y + 4, w - fold * 2.8 - 10, (h - fold * 0.6) * 0.38, h * 0.12);
  setColor(cr, withAlpha(palette::white, 0.35));
  cairo_fill(cr);
}

void drawSlot(cairo_t* cr, double x, double y, double w, double h, const Rgba& rim) {
  double r = std::min(w, h) * 0.16;
  roundedRectPath(cr, x + 1, y + 1, w - 2, h - 2, r);
  setVerticalGradient(cr, y, y + h, lighten(rim, 0.25), darken(rim, 0.4));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  // The inset of 5 leaves the rim visible, and the smaller radius keeps the corners roughly
  // parallel.
  roundedRectPath(cr, x + 5, y + 5, w - 10, h - 10, std::max(1.0, r - 3));
  setRadialGradient(cr, x + w / 2, y + h * 0.35, std::max(w, h) * 0.7, palette::slateLight, palette::slateDark);
  cairo_fill_preserve(cr);
  setColor(cr, withAlpha(palette::outline, 0.9));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void drawHazardStripes(cairo_t* cr, double x, double y, double w, double h, double stripe) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  setColor(cr, palette::gold);
  cairo_paint(cr);
  setColor(cr, palette::outline);
  // Stepping two stripe widths leaves equal gold and dark bands: stripe 10 repeats every 20.
  // Starting at -h covers the slant, and the clip trims the excess. The stripe must be positive
  // for the loop to advance.
  for (double d = -h; d < w + h; d += stripe * 2) {
    polygonPath(cr, {{x + d, y + h}, {x + d + stripe, y + h}, {x + d + stripe + h, y}, {x + d + h, y}});
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace artkit
