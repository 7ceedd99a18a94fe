/*
 * Draws side views of guns from simple parts and tells callers where the hand, the muzzle and the
 * outer bounds lie. Part coordinates are fractions of the gun's length, with y pointing down, and
 * the painter multiplies them by that length itself. Since the context is not scaled, outlines
 * stay a set number of pixels wide at any size. The tier picks a set of colours and, for some
 * families, extra parts. The grip, muzzle and extent tables are written by hand, so they must be
 * adjusted along with the shapes.
 */
#include <cmath>
#include <vector>

#include "artkit/Icons.h"
#include "artkit/Shapes.h"

namespace artkit {

namespace {

using Pts = std::vector<std::pair<double, double>>;

// Colours that vary with the tier: metal for the body, furniture for stocks and grips, accent for
// small details.
struct Finish {
  Rgba metal, furniture, accent;
};

Finish finishFor(int tier) {
  switch (tier) {
    case 2: return {hex(0x3d4436), hex(0x5f6e3b), palette::steel};
    case 3: return {hex(0x4a4038), hex(0xb48c5c), palette::orange};
    case 4: return {hex(0x23252b), hex(0x2f3138), palette::gold};
    // Tier 1 lands here, as does any number outside 2..4.
    default: return {palette::steelDark, palette::gunmetal, palette::steel};
  }
}

// Turns unit coordinates into pixels and draws each part at once, so a later call covers an
// earlier one where they overlap.
class GunPainter {
 public:
  GunPainter(cairo_t* cr, double len) : cr_(cr), L_(len) {}
  void poly(const Pts& unit, const Rgba& c) {
    Pts p;
    // The start values lie far outside any real part, so the first point replaces both. The shade
    // then spans the part's own height: y from 0.03 to 0.5 at length 100 shades from 3 to 50.
    double y0 = 1e9, y1 = -1e9;
    for (auto& q : unit) {
      p.emplace_back(q.first * L_, q.second * L_);
      y0 = std::min(y0, q.second * L_);
      y1 = std::max(y1, q.second * L_);
    }
    polygonPath(cr_, p);
    fillShaded(cr_, c, y0, y1, ow());
  }
  // Takes two opposite corners, not a size, and a corner radius that is also a fraction of the
  // length. At length 200, (0, -0.15) to (1, 0.05) with 0.03 is a box 200 x 40 starting at y =
  // -30, radius 6.
  void rect(double x0, double y0, double x1, double y1, const Rgba& c, double round = 0.01) {
    roundedRectPath(cr_, x0 * L_, y0 * L_, (x1 - x0) * L_, (y1 - y0) * L_, round * L_);
    fillShaded(cr_, c, y0 * L_, y1 * L_, ow());
  }
  void line(double x0, double y0, double x1, double y1, const Rgba& c, double w) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0 * L_, y0 * L_);
    cairo_line_to(cr_, x1 * L_, y1 * L_);
    setColor(cr_, c);
    // Thin details keep at least one pixel: 0.012 at length 50 would be 0.6 and becomes 1.
    cairo_set_line_width(cr_, std::max(1.0, w * L_));
    cairo_stroke(cr_);
  }
  void circle(double x, double y, double r, const Rgba& c) {
    circlePath(cr_, x * L_, y * L_, r * L_);
    fillShaded(cr_, c, (y - r) * L_, (y + r) * L_, ow());
  }
  void shine(double x0, double y0, double x1) { line(x0, y0, x1, y0, withAlpha(palette::white, 0.45), 0.012); }
  void trigger(double x, double y) {
    cairo_new_path(cr_);
    // With y pointing down, the angles 0 to pi trace the lower half of the circle, so the bow
    // hangs below (x, y) and is open at the top.
    cairo_arc(cr_, x * L_, y * L_, 0.07 * L_, 0, M_PI);
    setColor(cr_, palette::outline);
    cairo_set_line_width(cr_, std::max(1.5, 0.025 * L_));
    cairo_stroke(cr_);
  }
  // Guns shorter than 40 pixels get a thinner outline, which would otherwise swallow their small
  // parts.
  double ow() const { return L_ < 40 ? 1.5 : palette::outlineWidth; }

 private:
  cairo_t* cr_;
  double L_;
};

}  // namespace

// Each pair encloses the unstroked shapes of its family in drawGun; the pistol's, for example, run
// from -0.19 to 0.5. A part that reaches further needs a wider pair here.
std::pair<double, double> gunExtent(GunFamily f) {
  switch (f) {
    case GunFamily::Pistol: return {-0.2, 0.52};
    case GunFamily::MachineGun: return {-0.16, 0.34};
    case GunFamily::Shotgun: return {-0.1, 0.2};
    case GunFamily::Sniper: return {-0.17, 0.2};
    case GunFamily::Gatling: return {-0.23, 0.31};
    case GunFamily::Rocket: return {-0.17, 0.3};
  }
  // Reached just for a value outside the enum.
  return {-0.2, 0.6};
}

// Scales with the length like the drawing does: a pistol of length 200 is held at (40, 50).
std::pair<double, double> gunGrip(GunFamily f, double L) {
  switch (f) {
    case GunFamily::Pistol: return {0.2 * L, 0.25 * L};
    case GunFamily::MachineGun: return {0.32 * L, 0.2 * L};
    case GunFamily::Shotgun: return {0.3 * L, 0.12 * L};
    case GunFamily::Sniper: return {0.3 * L, 0.12 * L};
    case GunFamily::Gatling: return {0.3 * L, 0.22 * L};
    case GunFamily::Rocket: return {0.4 * L, 0.22 * L};
  }
  return {0, 0};
}

// x is the full length for every family; the height differs, as on the pistol, where -0.05 is the
// middle of the slide.
std::pair<double, double> gunMuzzle(GunFamily f, double L) {
  switch (f) {
    case GunFamily::Pistol: return {L, -0.05 * L};
    case GunFamily::Gatling: return {L, 0.02 * L};
    case GunFamily::Rocket: return {L, 0};
    default: return {L, -0.02 * L};
  }
}

void drawGun(cairo_t* cr, GunFamily family, int tier, double L) {
  Finish fin = finishFor(tier);
  GunPainter g(cr, L);
  // Keeps the caller's colour and line width. The current path is not part of cairo's saved state,
  // so a path the caller had begun is lost.
  cairo_save(cr);
  switch (family) {
    case GunFamily::Pistol:
      g.poly({{0.08, 0.03}, {0.34, 0.03}, {0.3, 0.5}, {0.06, 0.48}}, fin.furniture);
      g.line(0.11, 0.18, 0.28, 0.18, withAlpha(palette::white, 0.2), 0.02);
      g.line(0.1, 0.3, 0.26, 0.3, withAlpha(palette::white, 0.2), 0.02);
      g.trigger(0.42, 0.04);
      // The slide reaches down to 0.05 and so hides the top of the grip at 0.03 and the ends of
      // the trigger bow at 0.04.
      g.rect(0.0, -0.15, 1.0, 0.05, fin.metal, 0.03);
      g.rect(0.55, -0.1, 0.97, -0.07, darken(fin.metal, 0.4), 0.01);
      g.rect(0.9, -0.19, 0.96, -0.145, fin.accent, 0.01);
      g.shine(0.04, -0.11, 0.94);
      if (tier >= 3) g.rect(0.3, 0.05, 0.6, 0.1, fin.accent, 0.02);
      break;
    case GunFamily::MachineGun:
      g.poly({{0.0, -0.08}, {0.22, -0.04}, {0.22, 0.08}, {0.0, 0.16}}, fin.furniture);
      g.poly({{0.4, 0.06}, {0.52, 0.06}, {0.58, 0.32}, {0.46, 0.34}}, darken(fin.metal, 0.1));
      g.poly({{0.25, 0.05}, {0.34, 0.05}, {0.31, 0.26}, {0.23, 0.25}}, fin.furniture);
      g.rect(0.7, -0.03, 1.0, 0.02, palette::gunmetal, 0.01);
      // Body and handguard come after the stock, magazine, grip and barrel, to cover the places
      // where those join.
      g.rect(0.2, -0.09, 0.66, 0.07, fin.metal, 0.02);
      g.rect(0.6, -0.07, 0.86, 0.05, fin.furniture, 0.02);
      g.rect(0.3, -0.15, 0.5, -0.09, darken(fin.metal, 0.3), 0.01);
      g.rect(0.95, -0.06, 1.0, 0.04, fin.accent, 0.005);
      g.shine(0.22, -0.06, 0.64);
      if (tier >= 3) g.rect(0.62, -0.01, 0.84, 0.01, fin.accent, 0.005);
      break;
    case GunFamily::Shotgun:
      // Stock and fore-end stay wooden up to tier 3; tier 4 replaces both with its finish colours.
      g.poly({{0.0, -0.04}, {0.28, -0.03}, {0.3, 0.06}, {0.0, 0.18}}, tier == 4 ? fin.furniture : palette::wood);
      g.rect(0.55, -0.05, 1.0, 0.0, palette::gunmetal, 0.01);
      g.rect(0.26, -0.07, 0.58, 0.06, fin.metal, 0.02);
      g.rect(0.6, 0.0, 0.86, 0.07, tier == 4 ? fin.accent : palette::woodDark, 0.02);
      g.trigger(0.36, 0.07);
      g.shine(0.28, -0.04, 0.56);
      // Four grooves at x = 0.64, 0.70, 0.76 and 0.82, inside the fore-end's 0.6 to 0.86.
      for (int i = 0; i < 4; ++i) g.line(0.64 + i * 0.06, 0.01, 0.64 + i * 0.06, 0.06, withAlpha(palette::outline, 0.7), 0.01);
      break;
    case GunFamily::Sniper:
      g.poly({{0.0, -0.05}, {0.24, -0.02}, {0.26, 0.05}, {0.0, 0.15}}, fin.furniture);
      g.rect(0.5, -0.02, 1.0, 0.015, palette::gunmetal, 0.005);
      g.rect(0.22, -0.05, 0.55, 0.05, fin.metal, 0.015);
      g.trigger(0.32, 0.06);
      g.rect(0.28, -0.16, 0.52, -0.08, palette::outline, 0.03);
      g.rect(0.26, -0.17, 0.31, -0.07, fin.accent, 0.01);
      g.rect(0.5, -0.17, 0.55, -0.07, fin.accent, 0.01);
      // The two mounts bridge the gap between the scope's underside at -0.08 and the top of the
      // body at -0.05.
      g.line(0.34, -0.085, 0.34, -0.05, palette::outline, 0.02);
      g.line(0.46, -0.085, 0.46, -0.05, palette::outline, 0.02);
      g.line(0.33, -0.14, 0.49, -0.14, withAlpha(palette::cyanLight, 0.6), 0.012);
      g.rect(0.94, -0.035, 1.0, 0.03, darken(fin.metal, 0.3), 0.005);
      break;
    case GunFamily::Gatling:
      // Ammunition box and belt under the body.
      g.rect(0.16, 0.12, 0.36, 0.3, hex(0x5a6a3a), 0.02);
      // Stripes at x = 0.19 to 0.325 stay inside the box, which spans 0.16 to 0.36.
      for (int i = 0; i < 4; ++i) g.line(0.19 + i * 0.045, 0.13, 0.19 + i * 0.045, 0.29, withAlpha(palette::outline, 0.5), 0.008);
      // Carry handle on top.
      g.rect(0.14, -0.22, 0.36, -0.18, palette::gunmetal, 0.02);
      g.rect(0.14, -0.2, 0.17, -0.1, palette::gunmetal, 0.01);
      g.rect(0.33, -0.2, 0.36, -0.1, palette::gunmetal, 0.01);
      // Barrel cluster: three visible barrels, clamps, muzzle plate.
      g.rect(0.44, -0.095, 0.98, -0.045, palette::gunmetal, 0.012);
      g.rect(0.44, 0.045, 0.98, 0.095, palette::gunmetal, 0.012);
      g.rect(0.44, -0.03, 1.0, 0.03, palette::steel, 0.012);
      // The clamps follow the barrels and are taller, 0.12 against 0.095 each way, so they appear
      // to wrap around them.
      g.rect(0.62, -0.12, 0.67, 0.12, fin.accent, 0.01);
      g.rect(0.9, -0.12, 0.95, 0.12, fin.accent, 0.01);
      // Body and motor drum.
      g.rect(0.06, -0.13, 0.46, 0.14, fin.metal, 0.04);
      g.rect(0.36, -0.1, 0.46, 0.11, darken(fin.metal, 0.3), 0.02);
      g.circle(0.08, 0.005, 0.085, palette::steel);
      g.circle(0.08, 0.005, 0.035, palette::gunmetal);
      g.shine(0.1, -0.09, 0.44);
      break;
    case GunFamily::Rocket:
      g.poly({{0.32, 0.1}, {0.42, 0.1}, {0.4, 0.3}, {0.3, 0.3}}, palette::gunmetal);
      g.poly({{0.55, 0.1}, {0.63, 0.1}, {0.62, 0.25}, {0.54, 0.25}}, palette::gunmetal);
      // The tube's colour is fixed; on this gun the tier shows in the accent band alone.
      g.rect(0.0, -0.1, 0.84, 0.1, hex(0x55663a), 0.04);
      g.rect(0.0, -0.12, 0.08, 0.12, palette::steelDark, 0.02);
      // The warhead starts at 0.82, over the tube's end at 0.84, so no gap shows, and its tip at
      // (1, 0) is the point gunMuzzle returns.
      g.poly({{0.82, -0.09}, {0.93, -0.05}, {1.0, 0.0}, {0.93, 0.05}, {0.82, 0.09}}, palette::red);
      g.rect(0.45, -0.17, 0.58, -0.1, palette::steelDark, 0.01);
      g.rect(0.2, -0.1, 0.26, 0.1, fin.accent, 0.005);
      g.shine(0.1, -0.06, 0.8);
      break;
  }
  cairo_restore(cr);
}

}  // namespace artkit
