// Gun store, upgrades and achievements: list items, buy/equip buttons, grade pips, rewards.
#include "FrameRegistry.h"
#include "PaintKit.h"

using namespace artkit;

namespace genui {

namespace {

Canvas listItem() {
  Canvas c(94, 94);
  drawSlot(c.cr(), 2, 2, 90, 90);
  return c;
}

Canvas listSelection() {
  Canvas c(94, 94);
  cairo_t* cr = c.cr();
  // The glow goes down first so that the crisp frame, which follows the same rounded rectangle,
  // lies on top of it. Change both paths together.
  drawGlow(c, [](cairo_t* g) {
    roundedRectPath(g, 4, 4, 86, 86, 14);
    setColor(g, palette::orange);
    cairo_set_line_width(g, 5);
    cairo_stroke(g);
  }, palette::orange, 4, 1.2);
  roundedRectPath(cr, 4, 4, 86, 86, 14);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 6);
  // The path is kept for the second, narrower stroke. 6 against 3.5 leaves a dark rim of 1.25 on
  // each side of the gold.
  cairo_stroke_preserve(cr);
  setVerticalGradient(cr, 0, 94, palette::goldLight, palette::orange);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  return c;
}

Canvas newGlow() {
  Canvas c(94, 94);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 6, 6, 82, 82, 14);
  // Clear in the middle and stronger outward: the middle of a side is 41 from the centre, which
  // gives an alpha of about 0.55 * 41 / 60 = 0.38.
  setRadialGradient(cr, 47, 47, 60, withAlpha(palette::goldLight, 0.0), withAlpha(palette::gold, 0.55));
  cairo_fill(cr);
  polygonPath(cr, {{50, 4}, {90, 4}, {90, 44}});
  fillOutlined(cr, palette::red, 1.5);
  TextStyle s = labelStyle(12);
  s.outlineWidth = 1.5;
  cairo_save(cr);
  // The label sits at the triangle's centroid, about (76.7, 17.3). The turn of 0.785 radians is 45
  // degrees, parallel to the long side from (50, 4) to (90, 44). Moving the triangle means moving
  // this point too.
  cairo_translate(cr, 77, 17);
  cairo_rotate(cr, 0.785);
  drawTextCentered(cr, "NEW", 0, 0, s);
  cairo_restore(cr);
  return c;
}

Canvas smallLock() {
  Canvas c(34, 38);
  drawIcon(c.cr(), Icon::Lock, 17, 20, 15);
  return c;
}

Canvas pip(bool filled) {
  Canvas c(16, 22);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 1.5, 1.5, 13, 19, 3);
  // Either branch only sets the source; the path built above stays in place for the fill and the
  // outline. Both states share one shape and size, so one can replace the other without a shift.
  if (filled) setVerticalGradient(cr, 1, 21, palette::goldLight, palette::orange);
  else setColor(cr, palette::slateDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 1.5);
  if (filled) {
    cairo_rectangle(cr, 4, 4, 8, 3);
    setColor(cr, withAlpha(palette::white, 0.6));
    cairo_fill(cr);
  }
  return c;
}

Canvas listArrow(bool enabled) {
  Canvas c(54, 76);
  drawWithShadow(c, [&](cairo_t* cr) {
    // The tip is at x = 6, so the arrow points left in both states; only the colour tells enabled
    // from disabled.
    polygonPath(cr, {{6, 38}, {46, 6}, {46, 70}});
    fillShaded(cr, enabled ? palette::orange : palette::greyDark, 6, 70);
  }, ShadowStyle{0, 2, 2, 0.5});
  return c;
}

Canvas slotMarker() {
  Canvas c(40, 40);
  drawWithShadow(c, [](cairo_t* cr) {
    polygonPath(cr, {{6, 8}, {34, 8}, {20, 32}});
    // The shading range 8 to 32 matches the top and the tip of the triangle, so change the two
    // together.
    fillShaded(cr, palette::gold, 8, 32);
  }, ShadowStyle{0, 2, 2, 0.5});
  return c;
}

// Level-up wings: streaks of light sweeping in from one side.
Canvas levelUpWing(bool left) {
  Canvas c(260, 70);
  cairo_t* cr = c.cr();
  for (int i = 0; i < 5; ++i) {
    // The streaks get shorter and thinner downward: y runs 12, 23, 34, 45, 56 while the length
    // runs 240, 210, 180, 150, 120.
    double y = 12 + i * 11, len = 240 - i * 30;
    // The gradient runs from the outer edge inward, so the transparent end is outside and the
    // bright end is the tip. The right wing measures from 260 backwards, which mirrors the left
    // one. Each streak needs its own pattern because its length differs.
    cairo_pattern_t* p = left ? cairo_pattern_create_linear(0, 0, len, 0) : cairo_pattern_create_linear(260, 0, 260 - len, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.3, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0.9);
    cairo_set_source(cr, p);
    double x0 = left ? 0 : 260 - len;
    // The ends are pulled in by 4 to leave room for the capsule's round caps.
    capsulePath(cr, x0 + 4, y, x0 + len - 4, y, 6 - i * 0.6);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  return c;
}

// Picks the prize by number: 0 is coins, 1 a diamond, 2 a tier 3 pistol, and every other value
// falls through to the tier 4 rocket.
Canvas reward(int kind) {
  Canvas c(64, 64);
  cairo_t* cr = c.cr();
  drawSlot(cr, 2, 2, 60, 60, palette::gold);
  if (kind == 0) {
    drawCoin(cr, 24, 38, 12);
    drawCoin(cr, 40, 38, 12);
    // Drawn last, so the top coin overlaps the two below it and the three read as a pile.
    drawCoin(cr, 32, 25, 13);
  } else if (kind == 1) {
    drawDiamond(cr, 32, 32, 20);
  } else {
    Canvas gun = gunPicture(58, 48, kind == 2 ? GunFamily::Pistol : GunFamily::Rocket, kind == 2 ? 3 : 4, 0.95);
    pasteCentered(cr, gun, 32, 32);
  }
  return c;
}

}  // namespace

void registerStoreFrames(FrameRegistry& r) {
  r.add("bg_zhuangbei05.png", listItem);
  r.add("bg_zhuangbei0502.png", listSelection);
  r.add("bg_zhuangbei06.png", newGlow);
  r.add("an_weijiesuo02.png", smallLock);
  // greyed works on the finished button, so the label and icon are dimmed along with the face. The
  // 0.8 here keeps it brighter than the default of 0.6.
  r.add("aan_weijiesuo.png", [] { return greyed(iconButton(170, 62, palette::grey, "LOCKED", Icon::Lock), 0.8); });
  r.add("aan_goumai.png", [] { return iconButton(170, 62, palette::orange, "BUY", Icon::Plus); });
  r.add("aan_zhuangbei.png", [] { return iconButton(170, 62, palette::green, "EQUIP", Icon::Check); });
  r.add("aan_xiexia.png", [] { return iconButton(170, 62, palette::blue, "UNEQUIP", Icon::Minus); });
  r.add("an_kaizhan.png", [] { return iconButton(210, 78, palette::red, "BATTLE!", Icon::Crosshair); });
  r.add("an_kaizhannoh.png", [] { return iconButton(210, 78, palette::purple, "ENDLESS", Icon::Skull); });
  r.add("shuzhi_jineng.png", [] { return pip(true); });
  r.add("shuzhi_jineng02.png", [] { return pip(false); });
  r.add("nan_shengji02.png", [] { return iconButton(112, 48, palette::green, "UP", Icon::Plus); });
  r.add("xan_manji.png", [] { return greyed(labelButton(112, 48, palette::grey, "MAX"), 0.85); });
  r.add("an_yimanji.png", [] { return greyed(labelButton(170, 62, palette::grey, "MAX LEVEL"), 0.85); });
  r.add("jiantouL01_l.png", [] { return listArrow(true); });
  r.add("jiantouL02_l.png", [] { return listArrow(false); });
  r.add("kuang_jnth03.png", slotMarker);
  r.add("lv_up_L.png", [] { return levelUpWing(true); });
  r.add("lv_up_R.png", [] { return levelUpWing(false); });
  // The numbers must match the branches in reward; an unknown one would quietly give the rocket.
  r.add("jlp_jinbi.png", [] { return reward(0); });
  r.add("jlp_zuanshi.png", [] { return reward(1); });
  r.add("jlp_M400.png", [] { return reward(2); });
  r.add("jlp_hjt.png", [] { return reward(3); });
  r.add("an_lingqu.png", [] { return labelButton(130, 50, palette::orange, "COLLECT"); });
  r.add("an_dacheng.png", [] { return greyed(iconButton(130, 50, palette::green, "DONE", Icon::Check), 0.9); });
}

}  // namespace genui
