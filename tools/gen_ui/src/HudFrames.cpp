// Battle HUD: sticks, ammunition gauge, reload, gun slots, skill and anger buttons, markers.
#include <cmath>
#include <cstdio>

#include "FrameRegistry.h"
#include "PaintKit.h"

using namespace artkit;

namespace genui {

namespace {

// Both sticks share the disc and rings; `fire` changes only the tint and the four marks, which are
// short bars when it is set and arrowheads when not. Radius 76 in a 160-pixel canvas leaves 4
// pixels for the rim.
Canvas stickBase(bool fire) {
  const int S = 160;
  Canvas c(S, S);
  cairo_t* cr = c.cr();
  double cx = S / 2.0, r = 76;
  Rgba tint = fire ? palette::red : palette::cyan;
  circlePath(cr, cx, cx, r);
  setRadialGradient(cr, cx, cx, r, withAlpha(palette::slateDark, 0.25), withAlpha(palette::slateDark, 0.6));
  cairo_fill_preserve(cr);
  setColor(cr, withAlpha(palette::outline, 0.8));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  circlePath(cr, cx, cx, r - 5);
  setColor(cr, withAlpha(tint, 0.55));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  circlePath(cr, cx, cx, r * 0.5);
  setColor(cr, withAlpha(palette::white, 0.15));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    cairo_save(cr);
    // The marks sit 56 pixels from the centre at 0, 90, 180 and 270 degrees: i = 0 lands at (136,
    // 80), and i = 1 at (80, 136), below the centre because y grows downward. After the rotation
    // local +x points outward, so the arrowhead's tip at (8, 0) faces away from the centre.
    cairo_translate(cr, cx + std::cos(a) * (r - 20), cx + std::sin(a) * (r - 20));
    cairo_rotate(cr, a);
    if (fire) {
      roundedRectPath(cr, -7, -2.5, 14, 5, 2);
    } else {
      polygonPath(cr, {{8, 0}, {-5, -9}, {-5, 9}});
    }
    setColor(cr, withAlpha(palette::white, 0.7));
    // The path is kept after the fill so that the same shape gets its rim.
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(palette::outline, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  return c;
}

// The face is drawn with its shadow first and the marking on top: a crosshair for the fire knob,
// otherwise three grip bars at y 26, 33 and 40, centred close to the middle of the knob.
Canvas stickKnob(bool fire) {
  const int S = 70;
  Canvas c(S, S);
  drawWithShadow(c, [&](cairo_t* cr) { drawRoundButton(cr, S / 2.0, S / 2.0 - 1, 30, fire ? palette::red : palette::orange); },
                 ShadowStyle{0, 3, 3, 0.5});
  if (fire) drawIcon(c.cr(), Icon::Crosshair, S / 2.0, S / 2.0 - 2, 16);
  else {
    cairo_t* cr = c.cr();
    for (int i = 0; i < 3; ++i) {
      roundedRectPath(cr, S / 2.0 - 12, S / 2.0 - 9 + i * 7, 24, 3.5, 1.5);
      setColor(cr, withAlpha(palette::orangeDark, 0.8));
      cairo_fill(cr);
    }
  }
  return c;
}

// "zidan_%02d.png": a magazine of ten rounds, `loaded` of them full (bottom up).
Canvas ammoGauge(int loaded) {
  const int W = 22, H = 66;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 1, 1, W - 2, H - 2, 6);
  setVerticalGradient(cr, 0, H, palette::slateLight, palette::slateDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  // Round 0 is the lowest, and each next one sits 5.8 pixels higher, from y 58 up to y 5.8. With
  // `loaded` = 3, rounds 0 to 2 at y 58, 52.2 and 46.4 are gold and the other seven stay dark.
  for (int i = 0; i < 10; ++i) {
    double y = H - 8 - i * 5.8;
    bool full = i < loaded;
    roundedRectPath(cr, 5, y - 3.5, W - 11, 4.2, 1.5);
    if (full) {
      setVerticalGradient(cr, y - 3.5, y + 0.7, palette::goldLight, palette::goldDark);
    } else {
      setColor(cr, withAlpha(palette::black, 0.45));
    }
    cairo_fill(cr);
    if (full) {
      // The half circle caps the round's right end as a bullet tip. Its centre lies on the bar's
      // end (x 16) and at the bar's mid-height, and its radius 2.1 is half the bar's 4.2, so a
      // change in bar height must be repeated here.
      cairo_new_path(cr);
      cairo_arc(cr, W - 6, y - 1.4, 2.1, -M_PI / 2, M_PI / 2);
      setColor(cr, palette::orange);
      cairo_fill(cr);
    }
  }
  if (loaded == 0) {
    // Empty: a red warning tint.
    roundedRectPath(cr, 3, 3, W - 6, H - 6, 5);
    setColor(cr, withAlpha(palette::red, 0.3));
    cairo_fill(cr);
  }
  return c;
}

// The magazine badge above the gauge: small enough to stay clear of the fire stick.
Canvas ammoFrame() {
  // The two bullets stand 7 pixels either side of x 23, the middle of the badge.
  Canvas c(46, 38);
  drawWithShadow(c, [](cairo_t* cr) { drawPanel(cr, 1, 1, 44, 34, 9, false); }, ShadowStyle{0, 2, 2, 0.5});
  cairo_t* cr = c.cr();
  drawIcon(cr, Icon::Bullet, 16, 18, 10);
  drawIcon(cr, Icon::Bullet, 30, 18, 10);
  return c;
}

// One path is stroked twice, dark at width 5 and then white at 2.2, which leaves a dark edge of
// 1.4 pixels on each side. The first stroke must preserve the path or the second would have
// nothing to draw.
Canvas slash() {
  Canvas c(12, 18);
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 9, 2);
  cairo_line_to(cr, 3, 16);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::white);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  return c;
}

// A blurred glow goes down first, then the sharp frame on the same rectangle: a 6-pixel dark
// stroke under a 3.5-pixel gold one. Nothing fills the middle, so the gun slot beneath remains
// visible.
Canvas selectedGunFrame() {
  const int S = 68;
  Canvas c(S, S);
  drawGlow(c, [&](cairo_t* cr) {
    roundedRectPath(cr, 4, 4, S - 8, S - 8, 11);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }, palette::orange, 4, 1.5);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 4, 4, S - 8, S - 8, 11);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  setVerticalGradient(cr, 0, S, palette::goldLight, palette::orange);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  // Corner ticks.
  for (int i = 0; i < 4; ++i) {
    // The low bit of `i` picks left or right and the next bit top or bottom: 0 is (8, 8), 1 is
    // (60, 8), 2 is (8, 60) and 3 is (60, 60).
    double x = i % 2 ? S - 8 : 8, y = i / 2 ? S - 8 : 8;
    circlePath(cr, x, y, 3.5);
    fillOutlined(cr, palette::goldLight, 1.2);
  }
  return c;
}

// The anger-button ring, frame k of 6: a flaming ring turning.
Canvas angerRing(int k) {
  const int S = 92;
  Canvas c(S, S);
  cairo_t* cr = c.cr();
  double cx = S / 2.0, r = 36;
  // The shape is a lambda taking its own context, so the blurred glow and the sharp ring come from
  // the same drawing and cannot drift apart.
  auto flames = [&](cairo_t* g) {
    for (int i = 0; i < 12; ++i) {
      // Flames stand 30 degrees apart and each frame turns them by 10. Six frames make 60 degrees,
      // two flame gaps, so the two alternating colours line up with frame 0 again when the
      // sequence repeats.
      double a = i * M_PI / 6 + k * M_PI / 18;
      // Lengths cycle through 8, 11 and 14, and adding `k` makes each flame flicker: flame 0 is 8
      // long in frame 0, 11 in frame 1 and 14 in frame 2.
      double len = 8 + ((i + k) % 3) * 3;
      cairo_save(g);
      cairo_translate(g, cx + std::cos(a) * r, cx + std::sin(a) * r);
      // The extra quarter turn makes local -y point away from the centre, the direction in which
      // the flame outline below is drawn from its base on the ring.
      cairo_rotate(g, a + M_PI / 2);
      cairo_new_path(g);
      cairo_move_to(g, -5, 0);
      cairo_curve_to(g, -4, -len * 0.6, 2, -len * 0.8, 3, -len - 2);
      cairo_curve_to(g, 5, -len * 0.4, 5, -2, 5, 0);
      cairo_close_path(g);
      setColor(g, (i % 2) ? palette::fire : palette::fireYellow);
      cairo_fill(g);
      cairo_restore(g);
    }
    circlePath(g, cx, cx, r);
    setColor(g, palette::orange);
    cairo_set_line_width(g, 6);
    cairo_stroke(g);
  };
  drawGlow(c, flames, palette::fire, 5, 1.2);
  flames(cr);
  circlePath(cr, cx, cx, r);
  setColor(cr, withAlpha(palette::goldLight, 0.9));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return c;
}

Canvas autoSkill(Icon icon, const Rgba& base, bool active) {
  Canvas c = iconTile(42, icon, base);
  // The explicit move is needed because a conditional expression is not moved from automatically:
  // a plain `c` here would ask for a copy of the canvas.
  return active ? std::move(c) : greyed(c, 0.55);
}

Canvas selectionRing() {
  const int S = 112;
  Canvas c(S, S);
  cairo_t* cr = c.cr();
  double cx = S / 2.0;
  auto ring = [&](cairo_t* g) {
    for (int i = 0; i < 8; ++i) {
      // Eight dashes start every 45 degrees and span 30 each. The round caps extend them by about
      // 3.6 degrees at both ends, so the visible gaps are nearer 8 degrees than 15.
      double a0 = i * M_PI / 4, a1 = a0 + M_PI / 6;
      cairo_new_path(g);
      cairo_arc(g, cx, cx, 48, a0, a1);
      setColor(g, palette::gold);
      cairo_set_line_width(g, 6);
      cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(g);
    }
  };
  drawGlow(c, ring, palette::orange, 4, 1.2);
  ring(cr);
  return c;
}

// Laid over a chosen boon, centred on its 132 x 116 button: a tick badge in the top-right
// corner, clear of the boon's icon and name.
Canvas selectionTick() {
  // The canvas matches the button's size, so centring one on the other is enough to place the
  // badge. The badge covers only x 96 to 128 and y 4 to 36, and its gradient centre is shifted up
  // and left to look lit from there.
  const int W = 132, H = 116;
  Canvas c(W, H);
  drawWithShadow(c, [](cairo_t* cr) {
    circlePath(cr, 112, 20, 16);
    setRadialGradient(cr, 108, 15, 20, palette::greenLight, palette::greenDark);
    cairo_fill_preserve(cr);
    strokeOutline(cr);
    drawIcon(cr, Icon::Check, 112, 20, 10);
  }, ShadowStyle{0, 2, 2, 0.5});
  return c;
}

// Points right as drawn, with the tip at (42, 15) on the line halfway down the canvas, so a half
// turn keeps the shaft at the same height.
Canvas enemyArrow() {
  Canvas c(44, 30);
  drawWithShadow(c, [](cairo_t* cr) {
    polygonPath(cr, {{2, 9}, {22, 9}, {22, 2}, {42, 15}, {22, 28}, {22, 21}, {2, 21}});
    fillShaded(cr, palette::red, 2, 28);
  }, ShadowStyle{0, 2, 2, 0.5});
  return c;
}

Canvas enemyHead() {
  Canvas c(40, 40);
  cairo_t* cr = c.cr();
  circlePath(cr, 20, 20, 18);
  setRadialGradient(cr, 20, 16, 20, palette::redLight, palette::redDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  drawIcon(cr, Icon::ZombieHead, 20, 21, 12);
  return c;
}

// Symmetric about x 22, with the tip at y 50; the last 4 rows are left for the shadow.
Canvas downArrow() {
  Canvas c(44, 54);
  drawWithShadow(c, [](cairo_t* cr) {
    polygonPath(cr, {{13, 3}, {31, 3}, {31, 26}, {41, 26}, {22, 50}, {3, 26}, {13, 26}});
    fillShaded(cr, palette::green, 3, 50);
  }, ShadowStyle{0, 2, 2, 0.5});
  return c;
}

// The arrow is laid out pointing right around the origin and then turned by 135 degrees, which
// with y growing downward makes it point down and to the left. The shading range -18 to 18 is in
// the arrow's own coordinates, so it turns with it.
Canvas stickHintArrow() {
  Canvas c(70, 70);
  drawWithShadow(c, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 35, 35);
    cairo_rotate(cr, M_PI * 0.75);
    polygonPath(cr, {{-26, -8}, {6, -8}, {6, -18}, {28, 0}, {6, 18}, {6, 8}, {-26, 8}});
    fillShaded(cr, palette::green, -18, 18);
    cairo_restore(cr);
  }, ShadowStyle{0, 2, 2, 0.5});
  return c;
}

// The ellipse is about half as high as it is wide, like a circle seen at a slant. Layers run from
// glow to faint fill to dark and bright rims to a thin inner ring; filling after the rims would
// tint them.
Canvas targetRing() {
  Canvas c(110, 56);
  cairo_t* cr = c.cr();
  auto ring = [&](cairo_t* g) {
    ellipsePath(g, 55, 28, 50, 23);
    setColor(g, palette::greenLight);
    cairo_set_line_width(g, 5);
    cairo_stroke(g);
  };
  drawGlow(c, ring, palette::green, 4, 1.0);
  ellipsePath(cr, 55, 28, 50, 23);
  setColor(cr, withAlpha(palette::green, 0.18));
  cairo_fill(cr);
  ellipsePath(cr, 55, 28, 50, 23);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 6.5);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::greenLight);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  ellipsePath(cr, 55, 28, 32, 14);
  setColor(cr, withAlpha(palette::greenLight, 0.7));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return c;
}

// `angle` is in radians and positive turns clockwise: -0.3 tilts the hand about 17 degrees to the
// left, 0.9 about 52 to the right. Moving the origin to the canvas centre first makes the hand
// turn in place.
Canvas finger(double angle) {
  Canvas c(80, 80);
  drawWithShadow(c, [&](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 40, 40);
    cairo_rotate(cr, angle);
    drawIcon(cr, Icon::Hand, 0, 0, 30);
    cairo_restore(cr);
  }, ShadowStyle{3, 4, 3, 0.5});
  return c;
}

// The dark stroke spans radii 16.5 to 25.5, just inside the 52-pixel canvas, and leaves a hole
// wider than the radius-15 disc of the centre picture.
Canvas reloadRing() {
  Canvas c(52, 52);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_arc(cr, 26, 26, 21, 0, 2 * M_PI);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  setVerticalGradient(cr, 0, 52, palette::goldLight, palette::orange);
  cairo_set_line_width(cr, 5.5);
  cairo_stroke(cr);
  return c;
}

Canvas reloadCentre() {
  Canvas c(34, 34);
  cairo_t* cr = c.cr();
  circlePath(cr, 17, 17, 15);
  setRadialGradient(cr, 14, 12, 18, palette::slateLight, palette::slateDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  drawIcon(cr, Icon::Bullet, 17, 17, 10);
  return c;
}

}  // namespace

// Painters are stored, not run, so a lambda must own all it needs: loop counters are captured by
// value because the loops are over by the time a painter is called.
void registerHudFrames(FrameRegistry& r) {
  r.add("n_shoubing_L.png", [] { return stickBase(false); });
  r.add("n_shoubing_L02.png", [] { return stickKnob(false); });
  r.add("n_shoubing_R.png", [] { return stickBase(true); });
  r.add("n_shoubing_R02.png", [] { return stickKnob(true); });
  r.add("n_zidanj.png", ammoFrame);
  // The bound is inclusive: eleven pictures, from zidan_00.png for an empty magazine to
  // zidan_10.png for a full one.
  for (int i = 0; i <= 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "zidan_%02d.png", i);
    r.add(name, [i] { return ammoGauge(i); });
  }
  r.add("shuzi_xiegang.png", slash);
  r.add("n_zidanj02.png", [] { return iconButton(56, 38, palette::orange, "", Icon::Retry); });
  r.add("kuang_zhuangbei02.png", selectedGunFrame);
  r.add("icon_bdjn.png", [] { return iconBadge(78, Icon::Snowflake, palette::blue, 0.6); });
  r.add("icon_hzjn.png", [] { return iconBadge(78, Icon::Bomb, palette::red, 0.6); });
  for (int k = 1; k <= 6; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "icon_donghua%02d.png", k);
    // File names count from 1 but the ring's phase counts from 0, so icon_donghua01.png is the
    // unturned ring.
    r.add(name, [k] { return angerRing(k - 1); });
  }
  struct Auto { const char* on; const char* off; Icon icon; Rgba base; };
  const Auto autos[] = {{"icon_jiagj.png", "icon_jiagj2.png", Icon::Sword, palette::red},
                        {"icon_jiafy.png", "icon_jiafy2.png", Icon::Shield, palette::blue},
                        {"icon_jiasd.png", "icon_jiasd2.png", Icon::Boot, palette::green},
                        {"icon_jiabj.png", "icon_jiabj2.png", Icon::Crosshair, palette::orange}};
  for (const Auto& a : autos) {
    // Icon and colour are copied out of the table because `autos` is local to this function; a
    // painter holding a reference to its row would outlive it.
    Icon icon = a.icon;
    Rgba base = a.base;
    r.add(a.on, [icon, base] { return autoSkill(icon, base, true); });
    r.add(a.off, [icon, base] { return autoSkill(icon, base, false); });
  }
  r.add("icon_fadong02.png", selectionRing);
  r.add("icon_fadong.png", selectionTick);
  r.add("jiantou04.png", enemyArrow);
  r.add("jiantou01.png", enemyHead);
  r.add("jiantou.png", downArrow);
  r.add("jiantou_yaogan.png", stickHintArrow);
  r.add("quan_xuanzhong.png", targetRing);
  r.add("shouzhi_Rx.png", [] { return finger(-0.3); });
  r.add("shouzhi_Rs.png", [] { return finger(0.9); });
  r.add("jiazai02.png", reloadRing);
  r.add("jiazai01.png", reloadCentre);
}

}  // namespace genui
