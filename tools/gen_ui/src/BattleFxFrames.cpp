// Battle effects: muzzle flashes, bullets, streaks, blood, explosions, sparks, bombs, glows.
#include <cmath>
#include <cstdio>

#include "FrameRegistry.h"
#include "PaintKit.h"
#include "Scenery.h"

using namespace artkit;

namespace genui {

namespace {

// A bright flame burst opening to the right from the left edge: core, main cone, side spikes.
Canvas muzzleFlash(int w, int h, uint32_t seed) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // The root sits at 0.28 h because the hot disc there has radius 0.26 h: at height 32 that is x
  // 8.96 against 8.32, so the disc just clears the left edge.
  double cy = h / 2.0, x0 = h * 0.28;
  Lcg rng(seed);
  // Traces the flame as nine points mirrored about cy. Scale shrinks length and width from the
  // same root, so a smaller call nests inside a larger one; at scale 1 the tip ends 2 pixels
  // before the right edge. It only builds the path, the caller fills it.
  auto shape = [&](cairo_t* g, double scale) {
    cairo_new_path(g);
    double len = (w - x0 - 2) * scale;
    cairo_move_to(g, x0, cy - h * 0.2 * scale);
    cairo_line_to(g, x0 + len * 0.45, cy - h * 0.12 * scale);
    cairo_line_to(g, x0 + len * 0.62, cy - h * 0.45 * scale);
    cairo_line_to(g, x0 + len * 0.6, cy - h * 0.08 * scale);
    cairo_line_to(g, x0 + len, cy);
    cairo_line_to(g, x0 + len * 0.6, cy + h * 0.08 * scale);
    cairo_line_to(g, x0 + len * 0.62, cy + h * 0.45 * scale);
    cairo_line_to(g, x0 + len * 0.45, cy + h * 0.12 * scale);
    cairo_line_to(g, x0, cy + h * 0.2 * scale);
    cairo_close_path(g);
  };
  // The glow goes down first so that the sharp flame, the inner flame and the disc are painted
  // over it.
  drawGlow(c, [&](cairo_t* g) {
    shape(g, 1.0);
    setColor(g, palette::fire);
    cairo_fill(g);
  }, palette::fire, 3, 1.0);
  shape(cr, 1.0);
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.55, 0.1, 0.95);
  // The gradient ends at 0.3 opacity, which lets the tip melt into the glow instead of ending in a
  // hard point.
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.35, 0.05, 0.3);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  shape(cr, 0.6);
  setColor(cr, withAlpha(palette::fireYellow, 0.95));
  cairo_fill(cr);
  circlePath(cr, x0, cy, h * 0.26);
  setRadialGradient(cr, x0, cy, h * 0.26, palette::white, withAlpha(palette::fireYellow, 0.2));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    circlePath(cr, x0 + rng.range(0.2, 0.7) * (w - x0), cy + rng.range(-0.35, 0.35) * h, 1.4);
    setColor(cr, palette::fireYellow);
    cairo_fill(cr);
  }
  return c;
}

// A bullet: a hot white core in a coloured glow, framed by a thin dark rim so it stays easy
// to follow over bright ground (sand, concrete) as well as dark (asphalt, grass).
Canvas glowingCapsule(int w, int h, const Rgba& core, const Rgba& glow, bool pointed) {
  Canvas c(w, h);
  // The padding leaves room for the glow but never takes more than a third of the height on each
  // side. At height 10 it is 3, leaving a body 4 pixels tall.
  double pad = std::min(3.0, h / 3.0);
  // Shared by the glow, rim and fill so that they line up. The pointed form is a slug whose tail
  // is 0.7 of full height; the round form pulls its end points in by half the thickness, so the
  // caps still end at the padding.
  auto outline = [&](cairo_t* g) {
    if (pointed) {
      polygonPath(g, {{pad, h / 2.0 - (h / 2.0 - pad) * 0.7}, {w - h / 2.0, pad}, {w - pad, h / 2.0},
                      {w - h / 2.0, h - pad}, {pad, h / 2.0 + (h / 2.0 - pad) * 0.7}});
    } else {
      capsulePath(g, pad + (h - 2 * pad) / 2, h / 2.0, w - pad - (h - 2 * pad) / 2, h / 2.0, h - 2 * pad);
    }
  };
  auto body = [&](cairo_t* g) {
    outline(g);
    setColor(g, glow);
    cairo_fill(g);
  };
  drawGlow(c, body, glow, 2.5, 1.6);
  cairo_t* cr = c.cr();
  outline(cr);
  setColor(cr, darken(glow, 0.72));
  cairo_set_line_width(cr, 1.8);
  // The rim is stroked before the fill, which then covers its inner half: of the 1.8 pixels about
  // 0.9 stay visible outside the body. The path must be preserved for that fill.
  cairo_stroke_preserve(cr);
  setColor(cr, glow);
  cairo_fill(cr);
  // The core is 0.55 of the body's thickness but at least 2 pixels, or it would vanish on small
  // rounds: height 9 gives 1.65, raised to 2, while height 14 gives 4.4.
  capsulePath(cr, pad + 2, h / 2.0, w - pad - 2.5, h / 2.0, std::max(2.0, (h - 2 * pad) * 0.55));
  setColor(cr, core);
  cairo_fill(cr);
  return c;
}

// The pistol has no trail sprite of its own, so its round carries a short one: a fading
// wedge with a dark edge behind a larger rimmed slug, easy to follow on any ground.
Canvas pistolRound() {
  const int w = 52, h = 14, slug = 28;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // Only sets the path; fade must follow directly, since it fills whatever path is current and so
  // uses it up.
  auto wedge = [&](double halfAtTail, double halfAtHead, double x1) {
    polygonPath(cr, {{1, h / 2.0 - halfAtTail}, {x1, h / 2.0 - halfAtHead}, {x1, h / 2.0 + halfAtHead},
                     {1, h / 2.0 + halfAtTail}});
  };
  auto fade = [&](const Rgba& colour, double alpha, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(1, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  // Both wedges end at x 28. The slug is pasted at 24 and its body starts 3 pixels in, at 27, so
  // they overlap by a pixel and no gap shows. The gold wedge is narrower than the dark one, which
  // leaves a dark edge 1.4 pixels wide on each side at the head.
  wedge(1.2, 3.4, w - slug + 4);
  fade(darken(palette::gold, 0.75), 0.85, w - slug + 4);
  wedge(0.6, 2.0, w - slug + 4);
  fade(palette::gold, 1.0, w - slug + 4);
  Canvas head = glowingCapsule(slug, h, palette::white, palette::gold, true);
  cairo_set_source_surface(cr, head.surface(), w - slug, 0);
  cairo_paint(cr);
  return c;
}

// A shotgun pellet: a small hot ball with a dark rim.
Canvas pellet() {
  Canvas c(14, 14);
  auto ball = [](cairo_t* g) {
    circlePath(g, 7, 7, 4.5);
    setColor(g, palette::orange);
    cairo_fill(g);
  };
  drawGlow(c, ball, palette::orange, 2, 1.3);
  cairo_t* cr = c.cr();
  circlePath(cr, 7, 7, 4.5);
  // The gradient's centre is one pixel up and left of the ball's, which puts the highlight off
  // centre and makes the disc look round.
  setRadialGradient(cr, 6, 6, 5, palette::white, palette::orange);
  cairo_fill_preserve(cr);
  setColor(cr, withAlpha(palette::orangeDark, 0.95));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  return c;
}

// A rocket pointing right, built from back to front: the body covers the inner 2 pixels of the red
// fins, the nose cone overlaps the body's front end by one pixel, and the gold band is laid on
// last.
Canvas rocket() {
  Canvas c(40, 16);
  cairo_t* cr = c.cr();
  polygonPath(cr, {{3, 2}, {9, 6}, {9, 10}, {3, 14}});
  fillOutlined(cr, palette::red, 1.5);
  roundedRectPath(cr, 7, 4, 24, 8, 3);
  fillShaded(cr, hex(0x6a7a48), 4, 12, 1.5);
  polygonPath(cr, {{30, 4}, {38, 8}, {30, 12}});
  fillShaded(cr, palette::steelLight, 4, 12, 1.5);
  cairo_rectangle(cr, 14, 4, 3, 8);
  setColor(cr, palette::gold);
  cairo_fill(cr);
  return c;
}

// The turret's shot hurts the hero, so it is the loudest thing in flight: a magenta orb with
// a white core, a dark rim and a wide glow.
Canvas turretShot() {
  Canvas c(26, 26);
  auto orb = [](cairo_t* g) {
    circlePath(g, 13, 13, 7.5);
    setColor(g, hex(0xff3ad0));
    cairo_fill(g);
  };
  // The glow is made from an orb of radius 7.5, slightly larger than the sharp one of 7. The rim
  // stroked later reaches 7.75 and covers the seam between them.
  drawGlow(c, orb, hex(0xff5ae0), 3.5, 1.8);
  cairo_t* cr = c.cr();
  circlePath(cr, 13, 13, 7);
  setRadialGradient(cr, 11.5, 11.5, 8, hex(0xffffff), hex(0xc81aa8));
  cairo_fill_preserve(cr);
  setColor(cr, withAlpha(hex(0x3a0830), 0.9));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  return c;
}

// The trail behind a bullet (stretched to the flown length): fading in towards a bright head,
// over a faint dark edge that keeps it visible on light ground.
Canvas streak() {
  Canvas c(48, 8);
  cairo_t* cr = c.cr();
  cairo_pattern_t* edge = cairo_pattern_create_linear(0, 0, 48, 0);
  cairo_pattern_add_color_stop_rgba(edge, 0, 0.35, 0.14, 0.0, 0);
  cairo_pattern_add_color_stop_rgba(edge, 1, 0.35, 0.14, 0.0, 0.8);
  cairo_set_source(cr, edge);
  // The dark capsule is 7 thick and the bright one over it 4.5, so 1.25 pixels of dark edge show
  // above and below.
  capsulePath(cr, 2, 4, 46, 4, 7);
  cairo_fill(cr);
  // Cairo keeps its own reference to the source pattern, so ours can be released as soon as the
  // fill is done.
  cairo_pattern_destroy(edge);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 48, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.75, 0.25, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.72, 0.2, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.98, 0.8, 1);
  cairo_set_source(cr, p);
  capsulePath(cr, 2, 4, 46, 4, 4.5);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  return c;
}

// Blood splash frame k (0..2): droplets flying out, fading.
Canvas bloodSplash(int k) {
  const int S = 52;
  Canvas c(S, S);
  cairo_t* cr = c.cr();
  // The seed is the same for each frame and a droplet takes three draws in a fixed order, so a
  // droplet keeps its direction from frame to frame and only moves outwards. Adding a draw inside
  // the loop would change the whole pattern.
  Lcg rng(31);
  // Over the three frames the spread goes 8, 16, 24 and the opacity 1, 0.75, 0.5, while the
  // central blot shrinks from radius 8 to 4.
  double spread = 8 + k * 8, alpha = 1.0 - k * 0.25;
  circlePath(cr, S / 2.0, S / 2.0, 8 - k * 2);
  setColor(cr, withAlpha(palette::blood, alpha));
  cairo_fill(cr);
  for (int i = 0; i < 10; ++i) {
    double a = rng.range(0, 2 * M_PI), d = spread * rng.range(0.6, 1.2), r = rng.range(2.0, 4.5) * (1 - k * 0.2);
    double x = S / 2.0 + std::cos(a) * d, y = S / 2.0 + std::sin(a) * d;
    // Each droplet is a short streak from half its distance to its full distance, so it points
    // away from the centre.
    capsulePath(cr, S / 2.0 + std::cos(a) * d * 0.5, S / 2.0 + std::sin(a) * d * 0.5, x, y, r);
    setColor(cr, withAlpha(i % 3 ? palette::blood : palette::bloodDark, alpha));
    cairo_fill(cr);
  }
  return c;
}

// Explosion frame k of n: fireball growing, then smoke.
Canvas explosion(int k, int n, int size) {
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  // Progress is sampled at the middle of each frame, so it never reaches 0 or 1: with n = 5 it
  // runs 0.1, 0.3, 0.5, 0.7, 0.9.
  double t = (k + 0.5) / n;
  double cx = size / 2.0;
  // Unlike the blood, the seed changes with the frame, so smoke and debris are scattered anew each
  // time.
  Lcg rng(57 + k);
  // The square root makes the blast grow fast at first and slowly later: at size 100 the radius
  // goes from about 29 in the first of five frames to about 47 in the last.
  double R = size * (0.2 + 0.28 * std::sqrt(t));
  // Smoke puffs.
  for (int i = 0; i < 9; ++i) {
    double a = i * 2 * M_PI / 9 + rng.range(-0.2, 0.2), d = R * rng.range(0.5, 0.9);
    circlePath(cr, cx + std::cos(a) * d, cx + std::sin(a) * d, R * rng.range(0.4, 0.55));
    setColor(cr, withAlpha(mix(hex(0x5a4a44), hex(0x2a2224), t), 0.35 + 0.5 * t));
    cairo_fill(cr);
  }
  // Fireball.
  double fire = std::max(0.0, 1.0 - t * 1.1);
  // The fire dies out at t of about 0.91. The last of five frames still has a trace (0.01), while
  // the last of nine, at t 0.94, has none and shows only smoke and dark debris.
  if (fire > 0) {
    for (int i = 0; i < 7; ++i) {
      double a = i * 2 * M_PI / 7 + rng.range(-0.3, 0.3), d = R * 0.45 * rng.range(0.5, 1.0);
      circlePath(cr, cx + std::cos(a) * d, cx + std::sin(a) * d, R * 0.45);
      setRadialGradient(cr, cx + std::cos(a) * d, cx + std::sin(a) * d, R * 0.45, withAlpha(palette::fireYellow, fire),
                        withAlpha(palette::fire, fire * 0.9));
      cairo_fill(cr);
    }
    // The white core comes after the seven flame blobs, so the middle stays the hottest spot.
    circlePath(cr, cx, cx, R * 0.45);
    setRadialGradient(cr, cx, cx, R * 0.45, withAlpha(palette::white, fire), withAlpha(palette::fireYellow, fire * 0.8));
    cairo_fill(cr);
  }
  // Flying debris.
  for (int i = 0; i < 8; ++i) {
    double a = rng.range(0, 2 * M_PI), d = R * (1.0 + t * 0.3);
    circlePath(cr, cx + std::cos(a) * d, cx + std::sin(a) * d, 2.2);
    setColor(cr, withAlpha(fire > 0 ? palette::fireYellow : palette::outline, 0.9));
    cairo_fill(cr);
  }
  return c;
}

// A ring for the blast wave: a 6-pixel stroke feeds the glow, then a thin white line runs along
// the same circle. The stroke reaches radius 37 of the 42 available, leaving 5 pixels for the glow
// to fade in.
Canvas shockRing() {
  Canvas c(84, 84);
  auto ring = [](cairo_t* g) {
    circlePath(g, 42, 42, 34);
    setColor(g, palette::fireYellow);
    cairo_set_line_width(g, 6);
    cairo_stroke(g);
  };
  drawGlow(c, ring, palette::fire, 4, 1.5);
  cairo_t* cr = c.cr();
  circlePath(cr, 42, 42, 34);
  setColor(cr, withAlpha(palette::white, 0.9));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  return c;
}

// Wall-hit sparks, frame k of 4 (pointing left, the game mirrors them).
Canvas sparks(int k) {
  Canvas c(34, 34);
  cairo_t* cr = c.cr();
  // One fixed seed and one draw per spark keep the seven directions the same in all frames, so the
  // sparks appear to fly on.
  Lcg rng(91);
  // Sparks grow and move away as they fade: frame 0 starts 2 pixels from the hit point with length
  // 6, frame 3 starts at 11 with length 18. That reaches 29 pixels left of x 30, just inside the
  // canvas.
  double len = 6 + k * 4, alpha = 1.0 - k * 0.22;
  for (int i = 0; i < 7; ++i) {
    double a = M_PI + rng.range(-1.1, 1.1), d0 = 2 + k * 3;
    double x0 = 30 + std::cos(a) * d0, y0 = 17 + std::sin(a) * d0;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + std::cos(a) * len, y0 + std::sin(a) * len);
  }
  setColor(cr, withAlpha(palette::fire, alpha));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // All seven lines are one path, kept here so the thin yellow stroke runs down the middle of the
  // wider orange one.
  cairo_stroke_preserve(cr);
  setColor(cr, withAlpha(palette::fireYellow, alpha));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // The white flash at the hit point lasts for the first two frames, with radius 5 and then 3.
  if (k < 2) {
    circlePath(cr, 30, 17, 5 - k * 2);
    setColor(cr, withAlpha(palette::white, 0.9));
    cairo_fill(cr);
  }
  return c;
}

// The falling bomb of the bomb skill, wobbling (frame k of 3).
Canvas fallingBomb(int k) {
  Canvas c(48, 70);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // From here on coordinates are relative to the bomb's middle, which is also the pivot: the three
  // frames tilt by -0.12, 0 and 0.12 radians, about 7 degrees to either side.
  cairo_translate(cr, 24, 36);
  cairo_rotate(cr, (k - 1) * 0.12);
  polygonPath(cr, {{-12, -30}, {12, -30}, {6, -18}, {-6, -18}});
  fillShaded(cr, palette::steelDark, -30, -18);
  // Drawn after the tail, since the body's top at -22 must cover the tail's lower end at -18.
  ellipsePath(cr, 0, 2, 13, 24);
  setRadialGradient(cr, -4, -6, 26, hex(0x7a8a5a), hex(0x2e3822));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  cairo_rectangle(cr, -13, -4, 26, 4);
  setColor(cr, palette::gold);
  cairo_fill(cr);
  glossHighlight(cr, -5, -8, 4, 8, 0.5);
  cairo_restore(cr);
  return c;
}

// A shadow ellipse growing on the ground under the falling bomb (burst frames start with it).
Canvas bombBurst(int k) {
  const int S = 128;
  // Frames 0 to 2 show the shadow, with radii 20, 30 and 40, darkening as it grows, and a red ring
  // of half that radius as a target mark.
  if (k < 3) {
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    double r = 20 + k * 10;
    ellipsePath(cr, S / 2.0, S / 2.0 + 20, r, r * 0.45);
    setColor(cr, withAlpha(palette::black, 0.35 + k * 0.1));
    cairo_fill(cr);
    circlePath(cr, S / 2.0, S / 2.0 + 20, r * 0.5);
    setColor(cr, withAlpha(palette::red, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
  }
  // Frames 3 to 11 become frames 0 to 8 of a nine-frame explosion, on a canvas of the same size as
  // the shadow's.
  return explosion(k - 3, 9, S);
}

// Glow under gifts: a turning ring of light on the ground (frame k of 8).
Canvas giftGlow(int k) {
  Canvas c(96, 52);
  cairo_t* cr = c.cr();
  ellipsePath(cr, 48, 26, 44, 22);
  setRadialGradient(cr, 48, 26, 44, withAlpha(palette::goldLight, 0.55), withAlpha(palette::gold, 0));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    // Each frame turns the ring by 7.5 degrees, so eight frames make 60, exactly the spacing of
    // the six arcs. A ninth frame would equal the first, and the loop closes without a jump.
    double a = k * M_PI / 24 + i * M_PI / 3;
    // cairo_arc joins the arc to the current point with a line if there is one, so each arc starts
    // from an empty path.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 48, 26);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, 40, a, a + M_PI / 6);
    // The scale is undone before stroking: the arc stays flattened to 40 by 20, but the pen keeps
    // an even width of 3.
    cairo_restore(cr);
    setColor(cr, withAlpha(palette::goldLight, 0.85));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  return c;
}

// Takes glow frame 4, the one it stands in for, so the turning of the ring is not interrupted, and
// adds a cyan ellipse along the very track of the arcs (40 by 20).
Canvas shieldBubble() {
  // fz05.png: also the hero's invincibility shield, drawn under the body.
  Canvas c = giftGlow(4);
  cairo_t* cr = c.cr();
  ellipsePath(cr, 48, 26, 40, 20);
  setColor(cr, withAlpha(palette::cyanLight, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return c;
}

}  // namespace

// Pairs each frame name with the function that paints it. File numbers start at 1 while the
// painters count from 0, so "hb04.png" is bombBurst(3), the first explosion frame. The lambdas
// capture k by value, which gives each frame its own number however late its painter runs.
void registerBattleFxFrames(FrameRegistry& r) {
  r.add("kaihuo1.png", [] { return muzzleFlash(58, 32, 3); });
  r.add("kaihuo2.png", [] { return muzzleFlash(88, 44, 9); });
  r.add("shouqiangzidan.png", pistolRound);
  r.add("jujizidan.png", [] { return glowingCapsule(52, 10, palette::white, palette::orange, true); });
  r.add("sandanzidan-.png", pellet);
  r.add("rpgzidan01.png", rocket);
  r.add("jiqiangzidan.png", [] { return glowingCapsule(26, 9, palette::white, palette::fireYellow, true); });
  r.add("guaizidan1.png", turretShot);
  r.add("tuowei.png", streak);
  for (int k = 0; k < 3; ++k) {
    char n[32];
    std::snprintf(n, sizeof n, "blood2_%02d.png", k + 1);
    r.add(n, [k] { return bloodSplash(k); });
  }
  for (int k = 0; k < 5; ++k) {
    char n[32];
    std::snprintf(n, sizeof n, "RPGBAO%02d.png", k + 1);
    // The 5 passed as n must match the loop's count: a sixth frame would put t at 1.1, past the
    // end of the blast.
    r.add(n, [k] { return explosion(k, 5, 100); });
  }
  r.add("HUAN.png", shockRing);
  for (int k = 0; k < 4; ++k) {
    char n[32];
    std::snprintf(n, sizeof n, "fire_%02d.png", k + 1);
    r.add(n, [k] { return sparks(k); });
  }
  for (int k = 0; k < 3; ++k) {
    char n[32];
    std::snprintf(n, sizeof n, "xl%02d.png", k + 1);
    r.add(n, [k] { return fallingBomb(k); });
  }
  // Twelve is three shadow frames plus the nine explosion frames bombBurst asks for; change these
  // numbers together.
  for (int k = 0; k < 12; ++k) {
    char n[32];
    std::snprintf(n, sizeof n, "hb%02d.png", k + 1);
    r.add(n, [k] { return bombBurst(k); });
  }
  for (int k = 0; k < 8; ++k) {
    char n[32];
    std::snprintf(n, sizeof n, "fz%02d.png", k + 1);
    if (k == 4) r.add(n, shieldBubble);
    else r.add(n, [k] { return giftGlow(k); });
  }
}

}  // namespace genui
