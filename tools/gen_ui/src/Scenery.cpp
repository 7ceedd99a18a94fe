/*
 * Paints skies, ruined skylines, zombies and a hero as vector shapes straight onto the caller's
 * cairo context. The draw functions paint over what is already there, so the order of calls is the
 * order of layers: sky first, scenery and figures next, vignette last. Nothing passes between them
 * except through that context. Where chance is used, a local Lcg starts from a seed, so the same
 * arguments give the same picture. The two figures save and restore the context; the other
 * functions leave their last source set.
 */
#include "Scenery.h"

#include <cmath>

#include "artkit/Artkit.h"

using namespace artkit;

namespace genui {

SkyColors duskSky() { return {hex(0x1c1030), hex(0x6a2440), hex(0xf08a3a)}; }
SkyColors toxicSky() { return {hex(0x0e1a1c), hex(0x24473a), hex(0x9fc25a)}; }

void drawSky(cairo_t* cr, double w, double h, const SkyColors& s) {
  setVerticalGradient3(cr, 0, h, s.top, s.middle, s.horizon);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // Faint stars in the upper sky.
  Lcg rng(7);
  for (int i = 0; i < 70; ++i) {
    // A star takes its values from rng in a fixed order: x, y, r, then the alpha. One more draw in
    // this loop would move all the stars after the first.
    double x = rng.range(0, w), y = rng.range(0, h * 0.45), r = rng.range(0.5, 1.4);
    circlePath(cr, x, y, r);
    // Stars fade toward the horizon. With h = 480, y stays below 216, so the factor runs from 1
    // down to 1 - 216/240 = 0.1 and cannot turn negative.
    setColor(cr, withAlpha(palette::white, rng.range(0.25, 0.7) * (1 - y / (h * 0.5))));
    cairo_fill(cr);
  }
}

void drawMoon(cairo_t* cr, double cx, double cy, double r) {
  // The halo reaches alpha 0 exactly at its rim, 3r out, so it has no visible edge. It must come
  // before the disc, which covers its bright middle.
  setRadialGradient(cr, cx, cy, r * 3, withAlpha(hex(0xffe0b0), 0.45), withAlpha(hex(0xffe0b0), 0));
  circlePath(cr, cx, cy, r * 3);
  cairo_fill(cr);
  circlePath(cr, cx, cy, r);
  setRadialGradient(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, hex(0xfff6dc), hex(0xf0c88a));
  cairo_fill(cr);
  Lcg rng(3);
  for (int i = 0; i < 6; ++i) {
    // A crater centre lies at most 0.6r out and its radius is at most 0.2r, so the craters stay
    // within 0.8r, inside the disc.
    double a = rng.range(0, 2 * M_PI), d = rng.range(0, r * 0.6);
    circlePath(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.range(r * 0.08, r * 0.2));
    setColor(cr, withAlpha(hex(0xd8a870), 0.45));
    cairo_fill(cr);
  }
}

// Walks from left to right, one building per pass, starting and ending off the picture so that no
// gap shows at the sides. The same seed repeats the row, but the window grid draws from the same
// rng, so switching `windows` changes every building after the first.
void drawSkyline(cairo_t* cr, double w, double baseY, double maxH, double depth, uint32_t seed, const Rgba& color,
                 bool windows) {
  Lcg rng(seed);
  double x = -20;
  while (x < w + 20) {
    // At depth 1 the width is 28 to 77 instead of 40 to 110. For depths 0 to 1, x therefore moves
    // on by at least 28 - 6 = 22 per pass and the loop ends.
    double bw = rng.range(40, 110) * (1 - depth * 0.3);
    double bh = rng.range(0.35, 1.0) * maxH;
    double top = baseY - bh;
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseY + 2);
    cairo_line_to(cr, x, top);
    // Broken roof line: a few jagged steps.
    int steps = 3 + static_cast<int>(rng.uniform() * 3);
    // Each step adds a point at its middle, sometimes sunk by up to 15% of the height, and one at
    // its end. With bw = 90 and 3 steps the middles are at 15, 45 and 75 and the ends at 30, 60
    // and 90, so the last point meets the right wall.
    for (int i = 1; i <= steps; ++i) {
      double sx = x + bw * i / steps;
      double sy = top + (rng.uniform() < 0.4 ? rng.range(0, bh * 0.15) : 0);
      cairo_line_to(cr, sx - bw / steps * 0.5, sy);
      cairo_line_to(cr, sx, top + rng.range(-4, 10));
    }
    cairo_line_to(cr, x + bw, baseY + 2);
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_fill(cr);
    if (rng.uniform() < 0.3) {  // antenna or water tower
      cairo_rectangle(cr, x + bw * 0.6, top - 18, 3, 18);
      cairo_fill(cr);
    }
    if (windows) {
      // Every grid cell takes one roll, lit or not: 12% come out amber, 4% red, and the rest stay
      // dark.
      for (double wy = top + 10; wy < baseY - 12; wy += 14) {
        for (double wx = x + 6; wx < x + bw - 8; wx += 12) {
          double roll = rng.uniform();
          if (roll < 0.12) {
            cairo_rectangle(cr, wx, wy, 6, 8);
            setColor(cr, withAlpha(hex(0xffc060), 0.9 - depth * 0.4));
            cairo_fill(cr);
          } else if (roll < 0.16) {
            cairo_rectangle(cr, wx, wy, 6, 8);
            setColor(cr, withAlpha(hex(0xff5030), 0.8 - depth * 0.4));
            cairo_fill(cr);
          }
        }
      }
    }
    x += bw + rng.range(-6, 14);
  }
}

// All three stops share one colour and differ only in alpha, so the band fades out at both edges
// without changing hue.
void drawFog(cairo_t* cr, double w, double y, double h, const Rgba& c) {
  setVerticalGradient3(cr, y, y + h, withAlpha(c, 0), withAlpha(c, c.a), withAlpha(c, 0));
  cairo_rectangle(cr, 0, y, w, h);
  cairo_fill(cr);
}

void drawStreet(cairo_t* cr, double w, double y, double h) {
  setVerticalGradient(cr, y, y + h, hex(0x2a2226), hex(0x110d10));
  cairo_rectangle(cr, 0, y, w, h);
  cairo_fill(cr);
  // Lane marks in perspective.
  for (int i = -6; i <= 6; ++i) {
    double x0 = w / 2 + i * 40, x1 = w / 2 + i * 160;
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y + h);
  }
  setColor(cr, withAlpha(palette::white, 0.04));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    // Squaring t bunches the dashes near the horizon. With h = 100 they start 6, 10, 22, 42 and 70
    // below y. The left edge moves by 4t while the width grows by 8t, which keeps each dash
    // centred on w / 2.
    double t = i / 5.0, yy = y + h * t * t + 6, len = 20 + 60 * t * t;
    cairo_rectangle(cr, w / 2 - 3 - 4 * t, yy, 6 + 8 * t, len * 0.3);
    setColor(cr, withAlpha(palette::gold, 0.35));
    cairo_fill(cr);
  }
}

// The body is built in units where hgt is 100, with the origin at the feet and negative y going
// up. `hgt` must be above zero, since a zero scale puts the cairo context into an error state.
void drawZombie(cairo_t* cr, double x, double footY, double hgt, double facing, int variant, bool silhouette,
                const Rgba& sc) {
  double u = hgt / 100.0;
  cairo_save(cr);
  cairo_translate(cr, x, footY);
  cairo_scale(cr, facing < 0 ? -u : u, u);
  // Skin, shirt and lean follow different remainders of `variant`, so looks repeat after 12.
  // Variant 5 gives palette green skin, a blue shirt and a lean of 8.
  Rgba skin = variant % 2 ? palette::zombieGreen : hex(0x9bb07a);
  Rgba shirt = variant % 3 == 0 ? hex(0x6b4a8a) : (variant % 3 == 1 ? hex(0x8a4a3a) : hex(0x3a5a8a));
  Rgba pants = hex(0x3a3430);
  // Paints the current path and leaves it empty for the next part. The outline width is divided by
  // u because cairo scales line widths too; this keeps it at 2 whatever the figure's height.
  // Silhouette parts are filled one by one, so a translucent `sc` builds up where they overlap.
  auto part = [&](const Rgba& c) {
    if (silhouette) {
      setColor(cr, sc);
      cairo_fill(cr);
    } else {
      setColor(cr, c);
      cairo_fill_preserve(cr);
      setColor(cr, palette::outline);
      cairo_set_line_width(cr, 2.0 / u);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    }
  };
  double lean = 6 + (variant % 4) * 2;
  // Back leg, front leg.
  capsulePath(cr, -4, -45, -14, -2, 13);
  part(darken(pants, 0.2));
  capsulePath(cr, 4, -45, 10, -2, 13);
  part(pants);
  // Torso, leaning forward.
  polygonPath(cr, {{-14, -44}, {14, -44}, {18 + lean, -80}, {-10 + lean, -82}});
  part(shirt);
  if (!silhouette) {
    polygonPath(cr, {{2, -60}, {10, -52}, {4, -48}});
    setColor(cr, palette::bloodDark);
    cairo_fill(cr);
  }
  // Arms reaching forward.
  capsulePath(cr, 8 + lean, -76, 40 + lean, -70, 10);
  part(skin);
  capsulePath(cr, -2 + lean, -74, 30 + lean, -64, 10);
  part(darken(skin, 0.15));
  // Head, tilted.
  cairo_save(cr);
  cairo_translate(cr, 6 + lean, -92);
  cairo_rotate(cr, 0.25);
  ellipsePath(cr, 0, 0, 12, 13);
  part(skin);
  if (!silhouette) {
    circlePath(cr, 5, -2, 2.6);
    setColor(cr, palette::fireYellow);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 6);
    cairo_line_to(cr, 9, 5);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_restore(cr);
}

void drawHero(cairo_t* cr, double x, double footY, double hgt, double facing) {
  double u = hgt / 100.0;
  cairo_save(cr);
  cairo_translate(cr, x, footY);
  cairo_scale(cr, facing < 0 ? -u : u, u);
  double ow = 2.0 / u;
  auto part = [&](const Rgba& c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
    strokeOutline(cr, ow);
  };
  // Legs apart in a firing stance.
  capsulePath(cr, -4, -46, -16, -2, 14);
  part(hex(0x2f3a2a));
  capsulePath(cr, 5, -46, 14, -2, 14);
  part(hex(0x3a4632));
  roundedRectPath(cr, -22, -6, 14, 7, 3);
  part(palette::outline);
  roundedRectPath(cr, 8, -6, 15, 7, 3);
  part(palette::outline);
  // Body armour vest.
  roundedRectPath(cr, -15, -86, 30, 44, 8);
  part(hex(0x4a5a3a));
  roundedRectPath(cr, -11, -78, 22, 18, 4);
  part(hex(0x5f7048));
  cairo_rectangle(cr, -15, -50, 30, 6);
  part(palette::woodDark);
  // Head with bandana.
  circlePath(cr, 0, -98, 12);
  part(palette::skin);
  cairo_new_path(cr);
  // With y pointing down, the arc from pi to 2 pi runs over the top of the head, and closing it
  // gives a half dome. The new path before it keeps cairo from joining the arc to an earlier
  // point.
  cairo_arc(cr, 0, -100, 12.5, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  part(palette::red);
  polygonPath(cr, {{-12, -102}, {-24, -96}, {-20, -104}});
  part(palette::red);
  // Face turned toward the aim: eyes under a frowning brow, a tight mouth.
  for (double ex : {2.0, 8.5}) {
    ellipsePath(cr, ex, -97, 1.5, 1.9);
    setColor(cr, palette::outline);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 0, -101.5);
  cairo_line_to(cr, 10.5, -100);
  cairo_move_to(cr, 3, -91);
  cairo_line_to(cr, 8, -91.5);
  setColor(cr, palette::outline);
  // Not divided by u, unlike the outline, so brow and mouth thicken with the figure: 2.8 wide at a
  // height of 200.
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Arms and rifle pointing right.
  cairo_save(cr);
  cairo_translate(cr, 4, -76);
  capsulePath(cr, 0, 0, 26, 4, 10);
  part(palette::skin);
  cairo_translate(cr, 2, -2);
  drawGun(cr, GunFamily::MachineGun, 3, 62);
  cairo_restore(cr);
  cairo_restore(cr);
}

void drawVignette(cairo_t* cr, double w, double h, double strength) {
  // Corners lie at half the diagonal but full strength is reached at 0.6 of it. At 800 x 480 the
  // clear disc has radius 168 and the corners get about 76% of `strength`.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.35, w / 2, h / 2,
                                                   std::hypot(w, h) * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace genui
