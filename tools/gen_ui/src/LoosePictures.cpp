/*
 * Paints the large stand-alone pictures and the particle sprites, and writes them to disk one
 * named job at a time. Control enters at writeLoosePictures, which picks the painters for a job,
 * takes the finished canvas from each and passes it to save or writeJpeg. Painters build their
 * picture from back to front, so the order of drawing calls is the order of depth. Scenes and the
 * logo share drawCityScene and paintLogo, and the loading ring and emblem share one pair of radii
 * so that they fit together. Random details come from generators with fixed seeds, which keeps the
 * output repeatable.
 */
#include "LoosePictures.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "DigitStrips.h"
#include "Scenery.h"
#include "artkit/Artkit.h"

using namespace artkit;

namespace genui {

namespace {

void paste(cairo_t* cr, const Canvas& c, double x, double y) {
  cairo_set_source_surface(cr, c.surface(), x, y);
  cairo_paint(cr);
}

}  // namespace

// The city at dusk that the cover, the loading screen and the main menu share.
void drawCityScene(Canvas& c, uint32_t seed, bool heroAndHorde) {
  // Positions are fractions of the canvas size, so the scene fits any canvas. Three skylines are
  // stacked from far to near, each lower and darker than the one behind, with fog laid between
  // them to separate the layers. Their seeds differ by fixed offsets so that the rows do not
  // repeat one another. The street starts at 0.76 of the height, where the nearest skyline stands,
  // and covers the lower end of the sky.
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  drawSky(cr, w, h * 0.78, duskSky());
  drawMoon(cr, w * 0.78, h * 0.2, h * 0.09);
  drawSkyline(cr, w, h * 0.66, h * 0.42, 1.0, seed, hex(0x3a1d38), true);
  drawFog(cr, w, h * 0.5, h * 0.2, withAlpha(hex(0xf07a40), 0.25));
  drawSkyline(cr, w, h * 0.72, h * 0.34, 0.5, seed + 11, hex(0x24122a), true);
  drawFog(cr, w, h * 0.62, h * 0.16, withAlpha(hex(0x803050), 0.35));
  drawSkyline(cr, w, h * 0.76, h * 0.2, 0.0, seed + 23, hex(0x140a18), false);
  drawStreet(cr, w, h * 0.76, h * 0.24);
  // Smoke columns from burning blocks.
  Lcg rng(seed * 3 + 1);
  // Each column is seven overlapping translucent puffs that grow, rise and drift right. At a
  // height of 480 the radius goes from 14.4 to 57.6 while the centre climbs 144. The fire glow is
  // drawn after the puffs so that it shines through at the base. The order of the random draws
  // fixes where the columns stand, so an added draw moves the later ones.
  for (int i = 0; i < 3; ++i) {
    double x = rng.range(w * 0.05, w * 0.95), base = h * rng.range(0.5, 0.65);
    for (int k = 0; k < 7; ++k) {
      double r = h * (0.03 + k * 0.015);
      circlePath(cr, x + k * h * 0.02, base - k * h * 0.05, r);
      setColor(cr, withAlpha(hex(0x301a24), 0.28));
      cairo_fill(cr);
    }
    setRadialGradient(cr, x, base + h * 0.02, h * 0.06, withAlpha(palette::fire, 0.8), withAlpha(palette::fire, 0));
    circlePath(cr, x, base + h * 0.02, h * 0.06);
    cairo_fill(cr);
  }
  if (heroAndHorde) {
    // The horde shambling in from both sides, darker further back.
    for (int i = 0; i < 9; ++i) {
      // Even figures stand on the right facing left, odd ones on the left facing right, and both
      // files close in as t grows: figure 0 is at 0.98 of the width, figure 8 at 0.68, figure 1 at
      // 0.0575 and figure 7 at 0.2825.
      double t = i / 8.0;
      double x = i % 2 ? w * (0.02 + t * 0.3) : w * (0.98 - t * 0.3);
      double foot = h * (0.8 + 0.03 * (i % 3));
      double size = h * (0.17 + 0.04 * (i % 3));
      drawZombie(cr, x, foot, size, i % 2 ? 1 : -1, i, true, mix(hex(0x140a18), hex(0x3a2030), (i % 3) * 0.3));
    }
    for (int i = 0; i < 4; ++i) {
      // Four detailed zombies stand in front of the silhouettes, at 0.1 and 0.22 of the width on
      // the left and at 0.9 and 0.78 on the right.
      double x = i < 2 ? w * (0.1 + i * 0.12) : w * (0.9 - (i - 2) * 0.12);
      drawZombie(cr, x, h * 0.97, h * 0.3, i < 2 ? 1 : -1, i + 2, false);
    }
    // Spotlight and the hero in the middle.
    setRadialGradient(cr, w / 2, h * 0.9, h * 0.35, withAlpha(hex(0xffd890), 0.35), withAlpha(hex(0xffd890), 0));
    ellipsePath(cr, w / 2, h * 0.9, h * 0.4, h * 0.12);
    cairo_fill(cr);
    drawHero(cr, w / 2 - h * 0.04, h * 0.93, h * 0.38, 1);
  }
  // The vignette comes last so that it darkens the figures along with the scenery.
  drawVignette(cr, w, h, 0.55);
}

Canvas paintCover() {
  Canvas c(800, 480);
  drawCityScene(c, 41, true);
  cairo_t* cr = c.cr();
  // Title across the sky.
  Canvas logo = paintLogo(0.3);
  // At scale 0.3 the logo is 638 x 257, so it starts at x = 81 and is centred.
  paste(cr, logo, (800 - logo.width()) / 2.0, 12);
  return c;
}

// The logo is designed at 2126 x 857 and s scales it. Placement uses fractions of W and H, while
// line widths, font sizes and blurs are multiplied by s; a new length needs one or the other, or
// it will look different at each scale. The hand is drawn first so that the badge hides its wrist,
// and the words and drips go on top.
Canvas paintLogo(double s) {
  int W = static_cast<int>(std::lround(2126 * s)), H = static_cast<int>(std::lround(857 * s));
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  double cx = W / 2.0;
  // A zombie hand reaching up from behind the badge's top-left corner.
  cairo_save(cr);
  // From here to the restore the hand has its own coordinates: the origin is the middle of the
  // palm, negative y points to the fingertips, and the negative rotation leans the hand to the
  // left.
  cairo_translate(cr, W * 0.14, H * 0.215);
  cairo_scale(cr, s * 2.2, s * 2.2);
  cairo_rotate(cr, -0.35);
  Rgba skin = palette::zombieGreen;
  polygonPath(cr, {{-30, 90}, {-26, 20}, {26, 20}, {30, 90}});
  fillShaded(cr, skin, 20, 90, 6);
  polygonPath(cr, {{-36, 95}, {-34, 40}, {-20, 48}, {-8, 36}, {6, 50}, {20, 38}, {34, 46}, {36, 95}});
  fillShaded(cr, hex(0x6b4a8a), 36, 95, 6);
  ellipsePath(cr, 0, 0, 34, 30);
  fillShaded(cr, skin, -30, 30, 6);
  const double fx[4] = {-24, -8, 8, 24}, fl[4] = {48, 62, 60, 46}, fa[4] = {-0.25, -0.08, 0.08, 0.25};
  for (int f = 0; f < 4; ++f) {
    // A finger starts at its knuckle (fx, -10) and runs fl units at angle fa from straight up. The
    // joint is 0.55 of the way along. For f = 1 the tip is near (-13, -71.8) and the joint near
    // (-10.7, -44). The upper part ends at a slightly shifted tip, which gives the finger a bend,
    // and the claw is set around that tip.
    double ex = fx[f] + std::sin(fa[f]) * fl[f], ey = -10 - std::cos(fa[f]) * fl[f];
    double mx = fx[f] + std::sin(fa[f]) * fl[f] * 0.55, my = -10 - std::cos(fa[f]) * fl[f] * 0.55;
    capsulePath(cr, fx[f], -10, mx, my, 15);
    fillShaded(cr, skin, my, -10, 5);
    capsulePath(cr, mx, my, ex + 4, ey + 2, 13);
    fillShaded(cr, skin, ey, my, 5);
    polygonPath(cr, {{ex - 2, ey - 2}, {ex + 6, ey - 10}, {ex + 9, ey + 3}});
    fillOutlined(cr, palette::cream, 3);
  }
  capsulePath(cr, 28, 6, 52, -22, 15);
  fillShaded(cr, skin, -22, 6, 5);
  for (int k = 0; k < 3; ++k) {
    circlePath(cr, -12 + k * 12, 8 + (k % 2) * 6, 3.5);
    setColor(cr, withAlpha(palette::zombieDark, 0.8));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Badge behind the words: a dark shield band with a skyline and a crosshair.
  auto badge = [&](cairo_t* g) {
    roundedRectPath(g, W * 0.06, H * 0.2, W * 0.88, H * 0.62, H * 0.12);
    setVerticalGradient(g, H * 0.2, H * 0.82, hex(0x3a1a2a), hex(0x140a14));
    cairo_fill_preserve(g);
    strokeOutline(g, 10 * s * 2, palette::outline);
  };
  drawWithShadow(c, badge, ShadowStyle{0, 18 * s, 20 * s, 0.5});
  cairo_save(cr);
  // The sunset and skylines are clipped to a slightly smaller rounded rectangle, so the badge
  // border stays visible around them. The save and restore pair is what removes the clip again;
  // without it the words would be cut off too.
  roundedRectPath(cr, W * 0.06 + 8 * s, H * 0.2 + 8 * s, W * 0.88 - 16 * s, H * 0.62 - 16 * s, H * 0.11);
  cairo_clip(cr);
  setVerticalGradient(cr, H * 0.2, H * 0.82, hex(0x7a2a3a), hex(0xe07a30));
  cairo_paint(cr);
  drawMoon(cr, W * 0.78, H * 0.38, H * 0.09);
  drawSkyline(cr, W, H * 0.82, H * 0.42, 0.6, 5, hex(0x2a1020), true);
  drawSkyline(cr, W, H * 0.84, H * 0.26, 0.0, 9, hex(0x140810), false);
  cairo_restore(cr);
  // Crosshair behind the centre, inside the badge: ring and four ticks.
  cairo_save(cr);
  roundedRectPath(cr, W * 0.06, H * 0.2, W * 0.88, H * 0.62, H * 0.12);
  cairo_clip(cr);
  // The first pass lays a wide dark line and the second a narrower red one over it, leaving a dark
  // edge of 6 * s on both sides. Ticks run from 0.27 to 0.47 of the height and cross the ring at
  // 0.36. The ring is taller than the badge, so the clip trims it at the top and bottom.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, H * 0.5, H * 0.36, 0, 2 * M_PI);
    for (int i = 0; i < 4; ++i) {
      double ang = i * M_PI / 2;
      cairo_move_to(cr, cx + std::cos(ang) * H * 0.27, H * 0.5 + std::sin(ang) * H * 0.27);
      cairo_line_to(cr, cx + std::cos(ang) * H * 0.47, H * 0.5 + std::sin(ang) * H * 0.47);
    }
    setColor(cr, pass == 0 ? withAlpha(palette::outline, 0.6) : withAlpha(palette::red, 0.75));
    cairo_set_line_width(cr, (pass == 0 ? 30 : 18) * s);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // The two words.
  TextStyle big = titleStyle(250 * s);
  big.outlineWidth = 22 * s;
  big.letterSpacing = 6 * s;
  big.top = palette::goldLight;
  big.bottom = palette::orange;
  // Copied after the first style is complete, so the outline width carries over and only size,
  // colours and spacing are replaced.
  TextStyle second = big;
  second.size = 330 * s;
  second.top = hex(0xff6a4a);
  second.bottom = palette::redDark;
  second.letterSpacing = 30 * s;
  auto words = [&](cairo_t* g) {
    drawTextCentered(g, "ASHGROVE", cx, H * 0.3, big);
    drawTextCentered(g, "SIEGE", cx, H * 0.68, second);
  };
  drawWithShadow(c, words, ShadowStyle{0, 14 * s, 14 * s, 0.7});
  // Blood dripping from the letters of the second word: tapered runs ending in drops.
  Lcg rng(17);
  // Has to stay the same word, in the same style, as the one drawn above, because the drips are
  // placed by measuring its letters. The letter numbers in the table index into this string.
  const std::string siege = "SIEGE";
  TextSize whole = measureText(siege, second);
  double left = cx - whole.width / 2, baseline = H * 0.68 + second.size * 0.36;
  struct Drip { int letter; double offset; };
  const Drip drips[] = {{0, 0.1}, {1, 0.0}, {2, -0.25}, {2, 0.2}, {3, 0.15}, {4, -0.2}, {4, 0.25}};
  for (const Drip& d : drips) {
    // The left edge of a letter is the width of the letters before it plus one gap, and the first
    // letter has no gap. The offset then counts from the letter's middle in letter widths: -0.25
    // lands a quarter of the way in. The run starts 14 * s above the estimated baseline so that it
    // joins the letter without a seam.
    double before = measureText(siege.substr(0, d.letter), second).width + (d.letter > 0 ? second.letterSpacing : 0);
    double letterW = measureText(siege.substr(d.letter, 1), second).width;
    double x = left + before + letterW * (0.5 + d.offset), top = baseline - 14 * s, len = rng.range(0.08, 0.15) * H;
    double r = rng.range(15, 21) * s;
    cairo_new_path(cr);
    cairo_move_to(cr, x - r * 1.6, top);
    cairo_curve_to(cr, x - r * 0.7, top + r, x - r * 0.5, top + len * 0.6, x - r * 0.55, top + len);
    // With y pointing down, going backwards from M_PI to 0 passes through the lowest point, which
    // makes the round drop. A plain cairo_arc would bulge upwards into the run.
    cairo_arc_negative(cr, x, top + len, r * 0.55, M_PI, 0);
    cairo_curve_to(cr, x + r * 0.5, top + len * 0.6, x + r * 0.7, top + r, x + r * 1.6, top);
    cairo_close_path(cr);
    fillShaded(cr, palette::blood, top, top + len + r, 5 * s);
    ellipsePath(cr, x - r * 0.15, top + len - r * 0.1, r * 0.15, r * 0.3);
    setColor(cr, withAlpha(palette::white, 0.6));
    cairo_fill(cr);
  }
  return c;
}

Canvas paintLoadingBackground() {
  Canvas c(800, 480);
  drawCityScene(c, 77, false);
  cairo_t* cr = c.cr();
  // Darken so the loading emblem reads well, then a wall of zombie silhouettes.
  setColor(cr, withAlpha(palette::black, 0.35));
  cairo_paint(cr);
  for (int i = 0; i < 14; ++i) {
    // The uneven steps and sizes break up the row: x runs from 20 to 781, and the figures cycle
    // through four heights from 120 to 174.
    double x = 20 + i * 58 + (i % 3) * 7;
    drawZombie(cr, x, 480 - (i % 2) * 10, 120 + (i % 4) * 18, i % 2 ? 1 : -1, i, true, hex(0x0c070e));
  }
  // Tip strip at the bottom.
  setVerticalGradient(cr, 430, 480, withAlpha(palette::black, 0), withAlpha(palette::black, 0.7));
  cairo_rectangle(cr, 0, 430, 800, 50);
  cairo_fill(cr);
  TextStyle tip = labelStyle(16);
  tip.top = palette::cream;
  tip.bottom = palette::orangeLight;
  drawTextCentered(cr, "Tip: keep moving and let the horde come to your bullets.", 400, 462, tip);
  // Dark track under the progress ring (drawn at (400, 240) above this picture).
  cairo_new_path(cr);
  // The track covers radii 69 to 95, one unit beyond kRingInner and kRingOuter on each side. These
  // are plain numbers, so they must be changed together with those constants. The inner circle
  // runs the opposite way, which makes it a hole under the default winding rule.
  cairo_arc(cr, 400, 240, 95, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 400, 240, 69, 2 * M_PI, 0);
  setColor(cr, withAlpha(hex(0x0c0a10), 0.85));
  cairo_fill(cr);
  return c;
}

namespace {
// Shared by the ring and the emblem: the emblem leaves exactly this band open for the ring to show
// through.
const double kRingInner = 70, kRingOuter = 94;
}

Canvas paintLoadingRing() {
  Canvas c(200, 200);
  cairo_t* cr = c.cr();
  double cx = 100, cy = 100;
  // Used twice, first as the source of the glow and then as the sharp ring on top. The band is
  // drawn from 72 to 92, 2 inside the shared radii, so a thin gap remains to the emblem's edges.
  // The pattern can be destroyed here because the context holds its own reference.
  auto ring = [&](cairo_t* g) {
    cairo_new_path(g);
    cairo_arc(g, cx, cy, kRingOuter - 2, 0, 2 * M_PI);
    cairo_new_sub_path(g);
    cairo_arc_negative(g, cx, cy, kRingInner + 2, 2 * M_PI, 0);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, kRingInner, cx, cy, kRingOuter);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.55, 0.1);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.35, 0.05);
    cairo_set_source(g, p);
    cairo_fill(g);
    cairo_pattern_destroy(p);
  };
  drawGlow(c, ring, palette::orange, 6, 1.0);
  ring(cr);
  // Segment ticks.
  for (int i = 0; i < 24; ++i) {
    // 24 ticks are 15 degrees apart. They are gathered into one path and stroked once, so the
    // translucent colour has the same strength everywhere.
    double a = i * 2 * M_PI / 24;
    cairo_move_to(cr, cx + std::cos(a) * (kRingInner + 2), cy + std::sin(a) * (kRingInner + 2));
    cairo_line_to(cr, cx + std::cos(a) * (kRingOuter - 2), cy + std::sin(a) * (kRingOuter - 2));
  }
  setColor(cr, withAlpha(palette::outline, 0.55));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return c;
}

Canvas paintLoadingEmblem() {
  // Centred at (400, 260) on screen; the ring (centred at (400, 240)) shows through the gap.
  const int W = 260, H = 300;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  // The ring centre is at (130, 170) in this picture. It meets the ring on screen when y counts
  // upwards there: 260 - 20 = 240. Changing H or the offset shifts the gap away from the ring.
  double cx = W / 2.0, cy = H / 2.0 + 20;  // ring centre, 20 points below the picture centre
  auto bezel = [&](cairo_t* g) {
    // Both circles run the same way, so the even-odd rule is needed to leave the middle open; the
    // outline then follows both edges. The rule is put back at the end because it stays set on the
    // context and would affect later fills.
    cairo_set_fill_rule(g, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(g);
    cairo_arc(g, cx, cy, kRingOuter + 16, 0, 2 * M_PI);
    cairo_new_sub_path(g);
    cairo_arc(g, cx, cy, kRingOuter, 0, 2 * M_PI);
    setVerticalGradient(g, cy - 110, cy + 110, palette::slateEdge, palette::slateDark);
    cairo_fill_preserve(g);
    strokeOutline(g);
    cairo_set_fill_rule(g, CAIRO_FILL_RULE_WINDING);
  };
  drawWithShadow(c, bezel, ShadowStyle{0, 4, 5, 0.6});
  // Inner disc with the zombie-head emblem in a crosshair.
  circlePath(cr, cx, cy, kRingInner);
  setRadialGradient(cr, cx, cy - 20, kRingInner * 1.2, palette::slateLight, palette::slateDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  drawIcon(cr, Icon::Crosshair, cx, cy, 58);
  drawIcon(cr, Icon::ZombieHead, cx, cy + 2, 34);
  // Banner on top.
  drawTitlePlate(cr, 20, 8, W - 40, 52);
  drawTextFitted(cr, "LOADING", cx, 30, W - 110, labelStyle(26));
  // Studs on the bezel.
  for (int i = 0; i < 8; ++i) {
    // The half step of 22.5 degrees keeps studs away from the very top, where the banner meets the
    // bezel. Radius 102 is the middle of the bezel, which spans 94 to 110.
    double a = i * M_PI / 4 + M_PI / 8;
    circlePath(cr, cx + std::cos(a) * (kRingOuter + 8), cy + std::sin(a) * (kRingOuter + 8), 3.5);
    fillOutlined(cr, palette::orange, 1.2);
  }
  return c;
}

Canvas paintDifficultyBackground() {
  Canvas c(800, 480);
  cairo_t* cr = c.cr();
  drawSky(cr, 800, 400, toxicSky());
  drawSkyline(cr, 800, 330, 200, 1.0, 91, hex(0x1a2a24), true);
  drawSkyline(cr, 800, 380, 150, 0.4, 93, hex(0x101a16), true);
  drawFog(cr, 800, 300, 120, withAlpha(hex(0x9fc25a), 0.25));
  drawStreet(cr, 800, 380, 100);
  // Slate floor panels and hazard stripe framing the cards.
  setColor(cr, withAlpha(palette::slateDark, 0.55));
  // Covers the whole picture to dim the scene evenly; the stripes come afterwards so that they are
  // not dimmed by it.
  cairo_rectangle(cr, 0, 0, 800, 480);
  cairo_fill(cr);
  drawHazardStripes(cr, 0, 0, 800, 10, 14);
  drawHazardStripes(cr, 0, 470, 800, 10, 14);
  drawVignette(cr, 800, 480, 0.6);
  return c;
}

Canvas paintAboutText() {
  Canvas c(498, 270);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 1, 1, 496, 268, 12);
  setVerticalGradient(cr, 0, 270, withAlpha(palette::slateDark, 0.9), withAlpha(darken(palette::slateDark, 0.3), 0.9));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2, palette::slateEdge);
  drawTextCentered(cr, "ASHGROVE SIEGE", 249, 30, titleStyle(28));
  const char* lines[] = {"The city fell in one night. You did not.",
                         "Hold the streets, clear the waves, and",
                         "push the horde back block by block.",
                         "",
                         "Left stick: move     Right stick: aim and fire",
                         "Tap the gun buttons to switch weapons,",
                         "use the bomb and freeze skills when surrounded.",
                         "",
                         "Version 1.0   -   Made with care by the Ashgrove team"};
  TextStyle body = labelStyle(15);
  body.outlineWidth = 2;
  body.shadow = false;
  double y = 68;
  // An empty entry draws nothing but still advances y, which makes the paragraph gaps. The nine
  // entries run from y = 68 to 244, so another one or two at most would fit in the 270 high
  // picture. 249 is half its width.
  for (const char* line : lines) {
    if (*line) {
      TextSize m = measureText(line, body);
      drawText(cr, line, 249 - m.width / 2, y, body);
    }
    y += 22;
  }
  return c;
}

namespace {

Canvas paintHeroHpBar() {
  // Texture rect (0, 0, 127 x fraction, 18): the fill, left to right.
  Canvas c(128, 18);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 0.5, 1, 127, 16, 5);
  setVerticalGradient3(cr, 1, 17, hex(0xff8a6a), hex(0xe02a20), hex(0x8a0e0a));
  cairo_fill(cr);
  roundedRectPath(cr, 3, 3, 121, 5, 2.5);
  setColor(cr, withAlpha(palette::white, 0.45));
  cairo_fill(cr);
  // Seven notches, from x = 16 to 112, sit at fixed places in the texture. Because the bar is
  // cropped and not squeezed, they stay put as health drops: a fraction of 0.5 shows the first
  // 63.5 units.
  for (int x = 16; x < 127; x += 16) {
    cairo_rectangle(cr, x, 9, 1, 7);
    setColor(cr, withAlpha(palette::bloodDark, 0.5));
    cairo_fill(cr);
  }
  return c;
}

Canvas paintAngerSegment() {
  Canvas c(36, 8);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 0.5, 0.5, 35, 7, 3);
  setVerticalGradient3(cr, 0, 8, palette::goldLight, palette::orange, palette::orangeDark);
  cairo_fill(cr);
  cairo_rectangle(cr, 2, 1.5, 31, 1.5);
  setColor(cr, withAlpha(palette::white, 0.6));
  cairo_fill(cr);
  return c;
}

// Particle sprites: white soft shapes that the emitters tint (start and end colours).
Canvas particleGlow(int size) {
  // Only the alpha varies. It reaches 0 at half the size, and the pattern extends its last stop
  // outwards, so the corners are transparent and no square edge shows when the sprite is tinted.
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  double r = size / 2.0;
  cairo_pattern_t* p = cairo_pattern_create_radial(r, r, 0, r, r, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  return c;
}

Canvas particleStar() {
  Canvas c(32, 32);
  cairo_t* cr = c.cr();
  Canvas glow = particleGlow(32);
  cairo_set_source_surface(cr, glow.surface(), 0, 0);
  // The halo is weakened to 0.6 so that the solid white star stands out from it.
  cairo_paint_with_alpha(cr, 0.6);
  starPath(cr, 16, 16, 15, 2.5, 4);
  setColor(cr, palette::white);
  cairo_fill(cr);
  return c;
}

Canvas particleSmoke() {
  Canvas c(64, 64);
  cairo_t* cr = c.cr();
  Lcg rng(29);
  for (int i = 0; i < 7; ++i) {
    // Centres stay within 20 to 44 and radii below or at 18, so a puff keeps inside 2 to 62 and is
    // never cut by the 64 x 64 edge. Widening either range needs a larger canvas.
    double x = 32 + rng.range(-12, 12), y = 32 + rng.range(-12, 12), r = rng.range(10, 18);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    circlePath(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  return c;
}

Canvas particleSpark() {
  Canvas c(32, 12);
  cairo_t* cr = c.cr();
  // The alpha rises from 0 at the left to 1 at the right, so the bright head of the spark is on
  // the right and the tail fades out behind it.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 32, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
  cairo_set_source(cr, p);
  capsulePath(cr, 3, 6, 29, 6, 5);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  return c;
}

// The name may contain a subfolder. A failure is printed here and returned as false, which lets
// the caller chain calls with &&.
bool save(const Canvas& c, const std::string& outDir, const std::string& name) {
  std::string path = outDir + "/" + name;
  if (!c.writePng(path)) {
    std::fprintf(stderr, "gen_ui: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Runs one job and returns true only if all its files were written. The && chains stop at the
// first failure: later pictures of the job are not painted, and files already written remain. An
// unknown job name prints a message and returns false.
bool writeLoosePictures(const std::string& job, const std::string& out) {
  if (job == "cover") return save(paintCover(), out, "fengmianbeij.png") && save(paintLogo(1.0), out, "extension/logo1.png");
  if (job == "loading")
    return writeJpeg(paintLoadingBackground(), out + "/pic/lording-2.jpg", 88) &&
           save(paintLoadingEmblem(), out, "pic/lording-1.png") && save(paintLoadingRing(), out, "pic/lording-3.png");
  if (job == "misc")
    return save(paintDifficultyBackground(), out, "bg.png") && save(paintAboutText(), out, "extension/zi_guanyudx.png") &&
           save(paintHeroHpBar(), out, "pic/xuetiao02.png") && save(paintAngerSegment(), out, "pic/xuetiao03.png");
  if (job == "strips") return writeDigitStrips(out);
  if (job == "particles")
    return save(particleGlow(32), out, "particle/glow.png") && save(particleStar(), out, "particle/star.png") &&
           save(particleSmoke(), out, "particle/smoke.png") && save(particleSpark(), out, "particle/spark.png");
  std::fprintf(stderr, "gen_ui: unknown job %s\n", job.c_str());
  return false;
}

}  // namespace genui
