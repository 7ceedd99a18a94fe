// Full-screen battle overlays (hurt flash, freeze, bomb flash) and the wave banners.
#include <cmath>

#include "FrameRegistry.h"
#include "PaintKit.h"
#include "Scenery.h"

using namespace artkit;

namespace genui {

namespace {

// Edges tinted, centre clear: the player keeps seeing the fight.
Canvas edgeOverlay(const Rgba& color, double inner, double outerAlpha) {
  // The tint grows from alpha 0 at radius 240 * inner to outerAlpha at 470, just past the corners,
  // which are about 466 from the centre. For hurtFlash the clear disc has radius 168; the middle
  // of the top edge gets about 0.20 and the middle of a side about 0.65.
  Canvas c(800, 480);
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_radial(400, 240, 240 * inner, 400, 240, 470);
  cairo_pattern_add_color_stop_rgba(p, 0, color.r, color.g, color.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, outerAlpha);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(p);
  return c;
}

Canvas hurtFlash() { return edgeOverlay(hex(0xd01010), 0.7, 0.85); }

Canvas freezeOverlay() {
  Canvas c = edgeOverlay(hex(0x9ae4ff), 0.55, 0.8);
  cairo_t* cr = c.cr();
  // A thin even wash over the whole picture, so the centre is tinted too, unlike in hurtFlash.
  setColor(cr, withAlpha(hex(0x6ad0ff), 0.12));
  cairo_paint(cr);
  // Frost crystals creeping in from the edges.
  Lcg rng(5);
  // The remainder deals the crystals out to top, bottom, left and right in turn, and t places each
  // one along its side. The fixed seed keeps the pattern the same on every run.
  for (int i = 0; i < 70; ++i) {
    double x, y;
    int side = i % 4;
    double t = rng.uniform();
    if (side == 0) { x = t * 800; y = rng.range(0, 50); }
    else if (side == 1) { x = t * 800; y = 480 - rng.range(0, 50); }
    else if (side == 2) { x = rng.range(0, 60); y = t * 480; }
    else { x = 800 - rng.range(0, 60); y = t * 480; }
    double r = rng.range(6, 16);
    cairo_new_path(cr);
    for (int k = 0; k < 3; ++k) {
      // Three full strokes through the centre make six arms. They are 60 degrees apart with up to
      // 0.5 radians (about 29 degrees) of jitter, so neighbouring strokes never fall together.
      double a = k * M_PI / 3 + rng.range(0, 0.5);
      cairo_move_to(cr, x - std::cos(a) * r, y - std::sin(a) * r);
      cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    setColor(cr, withAlpha(palette::white, 0.7));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  return c;
}

Canvas bombFlash() {
  Canvas c(800, 480);
  cairo_t* cr = c.cr();
  // Starts at radius 0 and never drops below alpha 0.55, so the flash veils the whole picture
  // instead of leaving a clear centre.
  cairo_pattern_t* p = cairo_pattern_create_radial(400, 240, 0, 400, 240, 470);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.95, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.85, 0.4, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.45, 0.1, 0.55);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  return c;
}

// Thin hazard strips that slide in over the top and bottom edges of the warning banner.
Canvas warningStrip(bool top) {
  Canvas c(640, 20);
  cairo_t* cr = c.cr();
  // The two strips lean opposite ways, like the jaws of a barrier.
  cairo_save(cr);
  // Moving to 640 and then flipping x maps x to 640 - x, which keeps the mirrored stripes on the
  // canvas. A flip alone would put them to the left of it.
  if (!top) {
    cairo_translate(cr, 640, 0);
    cairo_scale(cr, -1, 1);
  }
  drawHazardStripes(cr, 0, 3, 640, 14, 12);
  cairo_restore(cr);
  cairo_rectangle(cr, 0, 0, 640, 3);
  cairo_rectangle(cr, 0, 17, 640, 3);
  setColor(cr, palette::outline);
  cairo_fill(cr);
  // Fade the ends so the strips do not stop with a hard edge.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 640, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.12, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.88, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 1);
  // DEST_OUT removes what is already painted in proportion to the source alpha, ignoring the
  // source colour. Alpha 1 at the ends erases and 0 in the middle keeps; the fade is 0.12 * 640,
  // about 77 wide. It has to follow all other painting, and the operator stays set on this
  // context.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  return c;
}

// The banner between the strips (centre at y 284.5, strips at 319.5 and 249).
Canvas warningCentre() {
  Canvas c(600, 76);
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 600, 0);
  // Both ends have alpha 0, so the band melts away at the sides; the full tint holds from x = 120
  // to 480.
  cairo_pattern_add_color_stop_rgba(p, 0, 0.5, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.2, 0.55, 0.03, 0.03, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 0.55, 0.03, 0.03, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0, 0, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, 600, 76);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  drawIcon(cr, Icon::Skull, 110, 38, 18);
  drawIcon(cr, Icon::Skull, 490, 38, 18);
  drawTextFitted(cr, "WARNING! STRONG WAVE", 300, 38, 320, titleStyle(30));
  return c;
}

Canvas nextWave() {
  const int W = 440, H = 150;
  Canvas c(W, H);
  // W and H are compile-time constants, which lets the lambda use them without a capture. The
  // panel ends at y = 140, leaving 10 below it for the shadow.
  drawWithShadow(c, [](cairo_t* cr) { drawPanel(cr, 6, 6, W - 12, H - 16, 16); }, ShadowStyle{0, 4, 5, 0.6});
  cairo_t* cr = c.cr();
  drawIcon(cr, Icon::ZombieHead, 70, H / 2.0 - 2, 34);
  drawTextFitted(cr, "NEXT WAVE", 260, 56, 280, titleStyle(40));
  TextStyle s = labelStyle(18);
  drawTextFitted(cr, "Get ready...", 260, 96, 280, s);
  return c;
}

}  // namespace

void registerScreenFrames(FrameRegistry& r) {
  r.add("fullScreen01.png", hurtFlash);
  r.add("fullScreen02.png", freezeOverlay);
  r.add("fullScreen03.png", bombFlash);
  // The registry takes painters without arguments, so a function with a parameter is wrapped in a
  // lambda that fixes it.
  r.add("tishikuang01.png", [] { return warningStrip(true); });
  r.add("tishikuang02.png", [] { return warningStrip(false); });
  r.add("tishikuang03.png", warningCentre);
  r.add("tishikuang04.png", nextWave);
}

}  // namespace genui
