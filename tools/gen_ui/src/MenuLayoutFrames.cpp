// Skins for the menu-side layouts beyond the main menu: store backdrop, hero portrait, skill
// icons and slots, sign-in calendar cells, achievement rows and tabs (listed in LAYOUT_FRAMES.md).
#include <cmath>
#include <cstdio>

#include "FrameRegistry.h"
#include "PaintKit.h"
#include "Scenery.h"

using namespace artkit;

namespace genui {

namespace {

// The armoury wall behind the gun store: slate plates, a weapon rack, warm work lights.
Canvas storeBackground() {
  // Painted from back to front: wall gradient, plates, rifles, shelf, lamp light, hazard stripes,
  // vignette. Each layer covers or tints the ones before it, so moving a step changes the look;
  // the vignette has to stay last to darken the edges of all of them.
  Canvas c(800, 480);
  cairo_t* cr = c.cr();
  setVerticalGradient(cr, 0, 480, palette::slate, darken(palette::slateDark, 0.5));
  cairo_paint(cr);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 7; ++col) {
      // Lays the plates like bricks: odd rows start at x = -60, so their first plate is half cut
      // off by the left edge. Four rows of 120 fill the height of 480.
      double x = col * 120 - (row % 2) * 60, y = row * 120;
      roundedRectPath(cr, x + 3, y + 3, 114, 114, 6);
      setVerticalGradient(cr, y, y + 120, withAlpha(palette::slateLight, 0.35), withAlpha(palette::slateDark, 0.35));
      cairo_fill_preserve(cr);
      setColor(cr, withAlpha(palette::outline, 0.6));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      for (int k = 0; k < 4; ++k) {
        // A rivet in each corner, with k % 2 choosing left or right and k / 2 top or bottom: k = 1
        // is at (108, 12) and k = 2 at (12, 108) within the plate.
        circlePath(cr, x + (k % 2 ? 108 : 12), y + (k / 2 ? 108 : 12), 2.5);
        setColor(cr, withAlpha(palette::steel, 0.5));
        cairo_fill(cr);
      }
    }
  // Rack with silhouettes of rifles.
  for (int i = 0; i < 6; ++i) {
    cairo_save(cr);
    // Moving before rotating makes each rifle tilt about its own top left corner. The save and
    // restore around it keep shifts and tilts from adding up from one rifle to the next.
    cairo_translate(cr, 60 + i * 125, 120);
    cairo_rotate(cr, -0.15);
    Canvas gun = gunPicture(110, 60, gunFamily(i % 4 + 1 + (i > 3 ? 0 : 0)), 1 + i % 4, 0.95);
    // The rifle is first turned grey at about a third of its brightness and then pasted at half
    // opacity, so it reads as a dim shape with the wall showing through.
    paste(cr, greyed(gun, 0.35), 0, 0, 0.5);
    cairo_restore(cr);
  }
  cairo_rectangle(cr, 0, 180, 800, 10);
  fillShaded(cr, palette::woodDark, 180, 190);
  // Work lights.
  for (int i = 0; i < 3; ++i) {
    double x = 130 + i * 270;
    // Light falls from the top edge at x = 130, 400 and 670, fading out at a radius of 260. The
    // rectangle filled below spans 260 to either side and 300 down, enough to hold the whole
    // visible half circle.
    setRadialGradient(cr, x, 0, 260, withAlpha(palette::orangeLight, 0.22), withAlpha(palette::orange, 0));
    cairo_rectangle(cr, x - 260, 0, 520, 300);
    cairo_fill(cr);
  }
  drawHazardStripes(cr, 0, 470, 800, 10, 12);
  drawVignette(cr, 800, 480, 0.5);
  return c;
}

// Skill buttons 0..8: bomb, freeze, cool-down, health, dodge, critical, damage, fire rate, stun.
Canvas skillIcon(int k) {
  struct Skill { Icon icon; Rgba base; };
  // The order of this table is tied to the file names, since entry k becomes jn_icon_k.png.
  // Reordering it would swap pictures between skills. The index is not checked and must be 0..8.
  const Skill skills[9] = {{Icon::Bomb, palette::red},       {Icon::Snowflake, palette::blue},
                           {Icon::Retry, palette::purple},   {Icon::Heart, palette::redLight},
                           {Icon::Boot, palette::green},     {Icon::Crosshair, palette::orange},
                           {Icon::Bullet, palette::goldDark}, {Icon::Lightning, palette::blue},
                           {Icon::Star, palette::slateLight}};
  return iconBadge(76, skills[k].icon, skills[k].base, 0.6);
}

// Draws a glowing ring, then a thinner and lighter one along the same circle to give it a bright
// core. The radius of 38 on a canvas of 90 leaves 4.5 pixels outside the wide stroke for the glow
// to spread.
Canvas skillFrame() {
  Canvas c(90, 90);
  drawGlow(c, [](cairo_t* cr) {
    circlePath(cr, 45, 45, 38);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }, palette::orange, 4, 1.5);
  cairo_t* cr = c.cr();
  circlePath(cr, 45, 45, 38);
  setColor(cr, palette::goldLight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return c;
}

// One bar serves both directions: only the canvas changes, 60 x 12 or 12 x 60, and the bar follows
// its size with a margin of 1 on each side for the outline.
Canvas skillLink(bool vertical) {
  Canvas c(vertical ? 12 : 60, vertical ? 60 : 12);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 1, 1, c.width() - 2, c.height() - 2, 4);
  setColor(cr, palette::slateEdge);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 1.5);
  return c;
}

// This cell, the diamond cell and the locked cover share a 92 x 104 canvas and the same 86 x 94
// area at (3, 3), so that one can lie exactly over another. Change these numbers in all of them
// together.
Canvas dayCell() {
  Canvas c(92, 104);
  drawWithShadow(c, [](cairo_t* cr) { drawSlot(cr, 3, 3, 86, 94, palette::slateEdge); }, ShadowStyle{0, 2, 2, 0.5});
  cairo_t* cr = c.cr();
  drawCoin(cr, 46, 56, 18);
  return c;
}

Canvas dayCellBig() {
  Canvas c(92, 104);
  drawWithShadow(c, [](cairo_t* cr) { drawSlot(cr, 3, 3, 86, 94, palette::gold); }, ShadowStyle{0, 2, 2, 0.5});
  drawDiamond(c.cr(), 46, 56, 20);
  return c;
}

Canvas dayCover() {
  Canvas c(92, 104);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 3, 3, 86, 94, 14);
  setColor(cr, withAlpha(palette::slateDark, 0.8));
  cairo_fill(cr);
  drawIcon(cr, Icon::Lock, 46, 52, 16);
  return c;
}

Canvas daySigned() {
  Canvas c(70, 70);
  drawWithShadow(c, [](cairo_t* cr) {
    circlePath(cr, 35, 35, 28);
    setColor(cr, withAlpha(palette::green, 0.85));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2.5);
    drawIcon(cr, Icon::Check, 35, 35, 18);
  }, ShadowStyle{0, 2, 2, 0.5});
  return c;
}

Canvas achievementRow() {
  Canvas c(428, 66);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 1, 1, 426, 64, 10);
  setVerticalGradient(cr, 1, 65, palette::slateLight, palette::slate);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
  // The stripe, the well and the row itself are all centred on y = 33: the stripe runs from 8 to
  // 58, the well from 7 to 59 and the row from 1 to 65.
  roundedRectPath(cr, 4, 8, 6, 50, 3);
  setColor(cr, palette::orange);
  cairo_fill(cr);
  drawWell(cr, 14, 7, 52, 52, 8);
  return c;
}

Canvas tab(bool selected) {
  Canvas c(130, 52);
  Rgba base = selected ? palette::orange : palette::slateLight;
  drawWithShadow(c, [&](cairo_t* cr) {
    // Rounded on top, cut flat at the bottom where the tab meets its panel.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 130, 48);
    cairo_clip(cr);
    // The shape reaches down to y = 63 but the clip ends at 48. Its lower corners begin to curve
    // at 51, so neither they nor the bottom outline show, and the sides run straight to the cut.
    roundedRectPath(cr, 3, 3, 124, 60, 12);
    setVerticalGradient(cr, 3, 48, lighten(base, 0.3), darken(base, 0.15));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
    cairo_restore(cr);
  }, ShadowStyle{0, 2, 2, 0.45});
  if (selected) glossHighlight(c.cr(), 65, 14, 50, 8, 0.45);
  return c;
}

Canvas smallBack() {
  Canvas c(64, 64);
  drawWithShadow(c, [](cairo_t* cr) { drawRoundButton(cr, 32, 31, 27, palette::slateLight); }, ShadowStyle{0, 2, 2, 0.5});
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // Mirrors the right arrow into a left one. The shift and the negative scale send x to 64 - x, so
  // an icon at 32 stays in the centre; one at 30 would land on 34.
  cairo_translate(cr, 64, 0);
  cairo_scale(cr, -1, 1);
  drawIcon(cr, Icon::ArrowRight, 32, 30, 15);
  cairo_restore(cr);
  return c;
}

// Pre-battle goods of endless mode: picture, name, effect and price on one card.
Canvas goodsCard(int k) {
  struct Good { Icon icon; Rgba base; const char* name; const char* effect; const char* price; };
  // Effects and prices are painted into the card as plain text, so a change to either means
  // editing this table and making the picture again. The index k must be 0..3.
  const Good goods[4] = {{Icon::Sword, palette::red, "POWER ROUNDS", "+20% damage", "1000"},
                         {Icon::Shield, palette::blue, "ARMOUR VEST", "-30% damage taken", "500"},
                         {Icon::Fist, palette::orange, "HOLLOW TIPS", "+30% damage", "800"},
                         {Icon::Boot, palette::green, "RUNNING SHOES", "+20% speed", "500"}};
  const Good& g = goods[k];
  const int W = 150, H = 190;
  Canvas c(W, H);
  drawWithShadow(c, [&](cairo_t* cr) { drawPanel(cr, 3, 3, W - 6, H - 10, 14, false); }, ShadowStyle{0, 3, 3, 0.5});
  cairo_t* cr = c.cr();
  Canvas badge = iconBadge(70, g.icon, g.base, 0.6);
  pasteCentered(cr, badge, W / 2.0, 52);
  drawTextFitted(cr, g.name, W / 2.0, 102, W - 20, labelStyle(16));
  TextStyle effect = coolStyle(14);
  effect.outlineWidth = 1.5;
  drawTextFitted(cr, g.effect, W / 2.0, 124, W - 20, effect);
  roundedRectPath(cr, 22, 142, W - 44, 28, 14);
  setColor(cr, withAlpha(palette::black, 0.35));
  cairo_fill(cr);
  drawCoin(cr, 40, 156, 11);
  // The price is centred at x = 85, ten to the right of the card's middle, to leave room for the
  // coin at 40 within the same dark pill.
  drawTextFitted(cr, g.price, W / 2.0 + 10, 156, 70, titleStyle(18));
  return c;
}

Canvas boughtStamp() {
  Canvas c(120, 60);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // Puts the origin at the middle of the canvas, so the plate and its word are both laid out
  // around (0, 0) and tilt together, by 0.2 radians or about 11 degrees anticlockwise.
  cairo_translate(cr, 60, 30);
  cairo_rotate(cr, -0.2);
  roundedRectPath(cr, -52, -20, 104, 40, 8);
  setColor(cr, withAlpha(palette::green, 0.85));
  cairo_fill_preserve(cr);
  setColor(cr, palette::greenLight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  drawTextCentered(cr, "BOUGHT", 0, 0, labelStyle(22));
  cairo_restore(cr);
  return c;
}

// The lit floor the scene carousel turns on: a flat ellipse with warm rim light and a
// darker middle, so the front picture seems to stand on it.
Canvas carouselStage() {
  const int W = 640, H = 220;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, W / 2.0, H / 2.0);
  // Squashes the circles below into ellipses: a radius of 314 becomes 107 in height, just inside
  // the half height of 110. Strokes are squashed too, so the 7 wide rim is about 2.4 thick at the
  // front and back, which adds to the sense of depth.
  cairo_scale(cr, 1.0, 0.34);
  setRadialGradient(cr, 0, 0, W / 2.0 - 6, withAlpha(palette::slateDark, 0.85), withAlpha(palette::slate, 0.55));
  circlePath(cr, 0, 0, W / 2.0 - 6);
  cairo_fill_preserve(cr);
  setColor(cr, withAlpha(palette::orange, 0.85));
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  circlePath(cr, 0, 0, W / 2.0 - 40);
  setColor(cr, withAlpha(palette::orangeLight, 0.25));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Soft glow at the front slot.
  setRadialGradient(cr, W / 2.0, H - 40, 150, withAlpha(palette::orangeLight, 0.35), withAlpha(palette::orange, 0));
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_fill(cr);
  return c;
}

}  // namespace

// Pairs the layout file names with their painters. Numbered names here start at 0 and equal the
// painter's argument, so sq_wp_0.png is goodsCard(0) and jn_icon_8.png is skillIcon(8).
void registerMenuLayoutFrames(FrameRegistry& r) {
  r.add("ui_carousel_stage.png", carouselStage);
  r.add("ui_button_fight.png", [] { return iconButton(190, 66, palette::orange, "FIGHT", Icon::ArrowRight); });
  for (int k = 0; k < 4; ++k) {
    char n[32];
    std::snprintf(n, sizeof n, "sq_wp_%d.png", k);
    r.add(n, [k] { return goodsCard(k); });
  }
  r.add("sq_yigoumai.png", boughtStamp);
  r.add("ui_zi_buji.png", [] { return words("PRE-BATTLE SUPPLIES", titleStyle(32)); });
  r.add("ui_bg_store.png", storeBackground);
  r.add("ui_touxiang.png", paintHeroPortrait);
  for (int k = 0; k < 9; ++k) {
    char n[32];
    std::snprintf(n, sizeof n, "jn_icon_%d.png", k);
    r.add(n, [k] { return skillIcon(k); });
  }
  r.add("jn_kuang.png", skillFrame);
  r.add("jn_lian_h.png", [] { return skillLink(false); });
  r.add("jn_lian_v.png", [] { return skillLink(true); });
  r.add("qd_ri.png", dayCell);
  r.add("qd_ri_da.png", dayCellBig);
  r.add("qd_ri_gai.png", dayCover);
  r.add("qd_ri_yiling.png", daySigned);
  r.add("qd_an_qiandao.png", [] { return iconButton(170, 62, palette::green, "SIGN IN", Icon::Calendar); });
  r.add("qd_an_buqian.png", [] { return iconButton(170, 62, palette::blue, "MAKE UP", Icon::Retry); });
  r.add("cj_tiao.png", achievementRow);
  r.add("cj_an_tab.png", [] { return tab(false); });
  r.add("cj_an_tab_xuanzhong.png", [] { return tab(true); });
  r.add("ui_an_fanhui_s.png", smallBack);
  r.add("ui_zi_chengjiu.png", [] { return words("ACHIEVEMENTS", titleStyle(34)); });
  r.add("ui_zi_qiandao.png", [] { return words("DAILY SIGN-IN", titleStyle(34)); });
  r.add("ui_zi_jineng.png", [] { return words("SKILLS", titleStyle(34)); });
  r.add("ui_zi_juese.png", [] { return words("SOLDIER", titleStyle(34)); });
  r.add("ui_zi_shangdian.png", [] { return words("ARMOURY", titleStyle(34)); });
  // Attribute captions and icons of the store, upgrade and player panels.
  struct Attribute { const char* caption; const char* text; const char* icon; Icon glyph; Rgba base; };
  // Each row yields two pictures, a caption and an icon tile. The first gives ui_zi_gongji.png
  // with the word DAMAGE and ui_tb_gongji.png with a sword on red.
  const Attribute attributes[] = {
      {"ui_zi_gongji.png", "DAMAGE", "ui_tb_gongji.png", Icon::Sword, palette::red},
      {"ui_zi_sudu.png", "FIRE RATE", "ui_tb_sudu.png", Icon::Lightning, palette::orange},
      {"ui_zi_danjia.png", "CAPACITY", "ui_tb_danjia.png", Icon::Bullet, palette::goldDark},
      {"ui_zi_huandan.png", "RELOAD", "ui_tb_huandan.png", Icon::Retry, palette::purple},
      {"ui_zi_fangyu.png", "DEFENCE", "ui_tb_fangyu.png", Icon::Shield, palette::blue},
      {"ui_zi_baoji.png", "CRITICAL", "ui_tb_baoji.png", Icon::Crosshair, palette::orange},
      {"ui_zi_shanbi.png", "DODGE", "ui_tb_shanbi.png", Icon::Boot, palette::green},
      {"ui_zi_xuanyun.png", "STUN", "ui_tb_xuanyun.png", Icon::Star, palette::slateLight},
  };
  for (const Attribute& a : attributes) {
    // The values are copied into locals so that the lambdas can capture them by value. Capturing
    // the loop reference instead would tie the painters to a table that is gone once this function
    // returns.
    std::string text = a.text;
    Icon glyph = a.glyph;
    Rgba base = a.base;
    r.add(a.caption, [text] { return words(text, labelStyle(20)); });
    r.add(a.icon, [glyph, base] { return iconTile(40, glyph, base); });
  }
  r.add("ui_zi_dengji.png", [] { return words("LEVEL", accentStyle(22)); });
  r.add("ui_zi_jiage.png", [] { return words("PRICE", accentStyle(22)); });
  // Endless result (battle side, pic/UI_AllUse).
  r.add("wj_zi_boshu.png", [] { return words("WAVES", accentStyle(24)); });
  r.add("wj_an_chongxin.png", [] { return iconButton(190, 66, palette::green, "AGAIN", Icon::Retry); });
}

}  // namespace genui
