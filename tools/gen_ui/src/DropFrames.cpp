// Drops and pick-ups: coins, diamonds, supply-box goods, gun gifts, body prompts, enemy HP bar.
#include <cmath>
#include <cstdio>

#include "FrameRegistry.h"
#include "PaintKit.h"

using namespace artkit;

namespace genui {

namespace {

Canvas coin(int size, double spin) {
  Canvas c(size, size);
  drawWithShadow(c, [&](cairo_t* cr) { drawCoin(cr, size / 2.0, size / 2.0 - 1, size / 2.0 - 4, spin); },
                 ShadowStyle{0, 2, 1.5, 0.45});
  return c;
}

Canvas diamond(int size) {
  Canvas c(size, size);
  drawWithShadow(c, [&](cairo_t* cr) { drawDiamond(cr, size / 2.0, size / 2.0 - 1, size / 2.0 - 3); },
                 ShadowStyle{0, 2, 1.5, 0.45});
  return c;
}

// Supply-box goods: a glossy round badge with the boon's icon, floating over the opened box.
Canvas goods(Icon icon, const Rgba& base) { return iconBadge(52, icon, base, 0.62); }

Canvas gunGoods(GunFamily family) {
  Canvas c(64, 52);
  cairo_t* cr = c.cr();
  drawWithShadow(c, [](cairo_t* g) { drawRoundButton(g, 32, 25, 23, palette::orange); }, ShadowStyle{0, 2, 2, 0.5});
  Canvas gun = gunPicture(60, 40, family, 4, 0.95);
  pasteCentered(cr, gun, 32, 25);
  return c;
}

Canvas coinPile() {
  Canvas c(52, 52);
  drawWithShadow(c, [](cairo_t* cr) { drawRoundButton(cr, 26, 25, 23, palette::goldDark); }, ShadowStyle{0, 2, 2, 0.5});
  cairo_t* cr = c.cr();
  drawCoin(cr, 19, 30, 10);
  drawCoin(cr, 33, 30, 10);
  drawCoin(cr, 26, 20, 11);
  return c;
}

// Gun gift: the gun on a ribboned crate lid.
Canvas gunGift(int gunType) {
  Canvas c(72, 60);
  cairo_t* cr = c.cr();
  drawWithShadow(c, [](cairo_t* g) {
    roundedRectPath(g, 6, 24, 60, 32, 6);
    fillShaded(g, palette::wood, 24, 56);
    cairo_rectangle(g, 31, 24, 10, 32);
    fillOutlined(g, palette::red, 1.5);
  }, ShadowStyle{0, 2, 2, 0.5});
  Canvas gun = gunPicture(68, 36, gunFamily(gunType), gunTier(gunType), 0.95);
  pasteCentered(cr, gun, 36, 20);
  return c;
}

// The glint that twinkles on a lying coin or diamond: a thin four-point star in a soft halo.
Canvas glint() {
  Canvas c(28, 28);
  cairo_t* cr = c.cr();
  circlePath(cr, 14, 14, 13);
  setRadialGradient(cr, 14, 14, 13, withAlpha(palette::white, 0.75), withAlpha(palette::goldLight, 0));
  cairo_fill(cr);
  const double tip = 13, waist = 2.2;
  cairo_move_to(cr, 14, 14 - tip);
  cairo_line_to(cr, 14 + waist, 14 - waist);
  cairo_line_to(cr, 14 + tip, 14);
  cairo_line_to(cr, 14 + waist, 14 + waist);
  cairo_line_to(cr, 14, 14 + tip);
  cairo_line_to(cr, 14 - waist, 14 + waist);
  cairo_line_to(cr, 14 - tip, 14);
  cairo_line_to(cr, 14 - waist, 14 - waist);
  cairo_close_path(cr);
  setColor(cr, palette::white);
  cairo_fill(cr);
  return c;
}

Canvas prompt(const std::string& text, const TextStyle& style, Icon icon) {
  Canvas t = words(text, style);
  Canvas c(t.width() + 30, std::max(t.height(), 34));
  cairo_t* cr = c.cr();
  drawIcon(cr, icon, 15, c.height() / 2.0, 12);
  paste(cr, t, 28, (c.height() - t.height()) / 2.0);
  return c;
}

Canvas critBurst() {
  Canvas c(96, 56);
  cairo_t* cr = c.cr();
  drawWithShadow(c, [](cairo_t* g) {
    starPath(g, 48, 28, 46, 26, 10);
    cairo_save(g);
    cairo_restore(g);
    fillShaded(g, palette::red, 0, 56);
  }, ShadowStyle{0, 2, 2, 0.5});
  drawTextFitted(cr, "CRIT!", 48, 28, 70, titleStyle(24));
  return c;
}

Canvas minusSign() {
  Canvas c(22, 33);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 3, 13, 16, 7, 3);
  setVerticalGradient(cr, 13, 20, palette::goldLight, palette::orange);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  return c;
}

Canvas hpBarBack() {
  Canvas c(44, 8);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 0.5, 0.5, 43, 7, 3);
  setColor(cr, withAlpha(palette::black, 0.75));
  cairo_fill_preserve(cr);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return c;
}

Canvas hpBarFill() {
  // Scaled in x by HP / maxHP from its left edge and drawn at the background's place: the same
  // 44 x 8 size with a 1-pixel clear margin, so a full bar sits exactly inside the background's rim.
  Canvas c(44, 8);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 1, 1, 42, 6);
  setVerticalGradient3(cr, 1, 7, hex(0xff9a7a), palette::red, palette::redDark);
  cairo_fill(cr);
  cairo_rectangle(cr, 1, 2, 42, 1.5);
  setColor(cr, withAlpha(palette::white, 0.45));
  cairo_fill(cr);
  return c;
}

}  // namespace

void registerDropFrames(FrameRegistry& r) {
  const double spins[] = {1.0, 0.55, 0.15, 0.55};
  for (int k = 0; k < 4; ++k) {
    char n[32];
    std::snprintf(n, sizeof n, "add_jinbi%02d.png", k + 1);
    double s = spins[k];
    r.add(n, [s] { return coin(40, s); });
  }
  r.add("icon_jinbi.png", [] { return coin(32, 1.0); });
  r.add("icon_zhuanshi_s.png", [] { return diamond(30); });
  r.add("iconL_zuanshi.png", [] { return diamond(60); });
  r.add("prop_glint.png", glint);
  r.add("jiagongji.png", [] { return goods(Icon::Sword, palette::red); });
  r.add("jiafangyu.png", [] { return goods(Icon::Shield, palette::blue); });
  r.add("jiasudu.png", [] { return goods(Icon::Boot, palette::green); });
  r.add("jiaxue.png", [] { return goods(Icon::Heart, palette::redLight); });
  r.add("jiarpg.png", [] { return gunGoods(GunFamily::Rocket); });
  r.add("jiajtl.png", [] { return gunGoods(GunFamily::Gatling); });
  r.add("jiajbi.png", coinPile);
  // Gun gifts 1..6: machine gun, shotgun, sniper, pistol II, machine gun II, shotgun II.
  const int gifts[] = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) {
    char n[32];
    std::snprintf(n, sizeof n, "swuqi_%02d.png", i + 1);
    int g = gifts[i];
    r.add(n, [g] { return gunGift(g); });
  }
  r.add("icon_shanbi.png", [] { return prompt("DODGE", coolStyle(20), Icon::Boot); });
  r.add("icon_baoji.png", critBurst);
  r.add("icon_shuzi_jian.png", minusSign);
  r.add("image-2656.png", hpBarBack);
  r.add("image-2661.png", hpBarFill);
}

}  // namespace genui
