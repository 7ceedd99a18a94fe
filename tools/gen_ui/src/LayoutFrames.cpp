// Skins of the UI layouts: main menu and about dialog, battle HUD, anger and failed dialogs,
// and generic menu pieces. Names and sizes are listed in LAYOUT_FRAMES.md.
#include <cmath>
#include <cstdio>

#include "FrameRegistry.h"
#include "LoosePictures.h"
#include "PaintKit.h"
#include "Scenery.h"

using namespace artkit;

namespace genui {

namespace {

// Main-menu background: the street where the hero holds the left flank (the menu puts the
// battle's own hero and zombies on it), a far horde of silhouettes coming in from the right,
// and the middle free for the title and the buttons.
Canvas menuBackground() {
  // The scene is drawn without its own hero and horde, then seven silhouettes are added on the
  // right only. As t goes from 0 to 1 their x runs from 784 down to 544, which keeps the middle
  // free. The i % 3 terms cycle foot line, size and tint together, so a figure standing lower is
  // also larger and lighter: foot 384 with size 76.8, then 398.4 with 96, then 412.8 with 115.2.
  Canvas c(800, 480);
  drawCityScene(c, 63, false);
  cairo_t* cr = c.cr();
  for (int i = 0; i < 7; ++i) {
    double t = i / 6.0;
    drawZombie(cr, 800 * (0.98 - t * 0.3), 480 * (0.8 + 0.03 * (i % 3)), 480 * (0.16 + 0.04 * (i % 3)), -1, i, true,
               mix(hex(0x140a18), hex(0x3a2030), (i % 3) * 0.3));
  }
  // The pool of light the hero stands in (the menu's hero has its feet at (150, 100), y up).
  setRadialGradient(cr, 150, 385, 170, withAlpha(hex(0xffd890), 0.35), withAlpha(hex(0xffd890), 0));
  // The gradient is round and fades out at radius 170, so the ellipse is what flattens it: it cuts
  // the light off 60 above and below the centre but reaches past the fade sideways.
  ellipsePath(cr, 150, 385, 190, 60);
  cairo_fill(cr);
  drawVignette(cr, 800, 480, 0.35);
  return c;
}

Canvas roundMenuButton(Icon icon, const Rgba& base) { return iconBadge(78, icon, base, 0.58); }

Canvas bigMenuButton(const char* label, const Rgba& base, Icon icon) { return iconButton(250, 82, base, label, icon); }

Canvas panel(int w, int h, bool accent = true) {
  Canvas c(w, h);
  // The body is inset by 6 at the sides, 4 at the top and 10 at the bottom. The extra room below
  // is for the shadow, which would otherwise be cut off by the edge of the picture.
  drawWithShadow(c, [&](cairo_t* cr) { drawPanel(cr, 6, 4, w - 12, h - 14, 18, accent); }, ShadowStyle{0, 5, 6, 0.6});
  return c;
}

// HP bar frame: heart badge on the left, the well for the 127 x 18 bar starting at (44, 8).
Canvas hpFrame() {
  // The 42, 7, 132 x 22 well encloses the bar with a small margin: the bar ends at x = 171 and y =
  // 26, the well at 174 and 29. The badge is drawn after the plate because it covers the plate's
  // left end, reaching x = 36 where the plate starts at 26. Moving the well means moving the bar
  // in the HUD too.
  Canvas c(182, 36);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 26, 4, 152, 28, 10);
  setVerticalGradient(cr, 4, 32, palette::slateLight, palette::slateDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  drawWell(cr, 42, 7, 132, 22, 6);
  circlePath(cr, 20, 18, 16);
  setRadialGradient(cr, 16, 13, 20, palette::slateLight, palette::slateDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  drawIcon(cr, Icon::Heart, 20, 19, 10);
  return c;
}

// The 36 x 8 segment from paintAngerSegment is 3 smaller in both directions, so it leaves a rim of
// 1.5 when centred in this slot.
Canvas angerSlot() {
  Canvas c(39, 11);
  drawWell(c.cr(), 0, 0, 39, 11, 4);
  return c;
}

Canvas angerFullMark() {
  Canvas c(22, 22);
  // The halo goes down first and the same star is drawn again over it, so the icon keeps a sharp
  // edge. Both calls need the same centre and size, and the star leaves 3 units around it for the
  // halo.
  drawGlow(c, [](cairo_t* cr) { drawIcon(cr, Icon::Star, 11, 11, 8); }, palette::orange, 3, 1.2);
  drawIcon(c.cr(), Icon::Star, 11, 11, 8);
  return c;
}

// The coin or diamond is drawn last so that it overlaps the rounded left end of the plate.
// energyPlate repeats the same plate geometry and colours, so a change to one has to be made in
// the other if the counters are to keep matching.
Canvas counterPlate(bool coins) {
  Canvas c(140, 36);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 14, 5, 122, 26, 13);
  setVerticalGradient(cr, 5, 31, withAlpha(palette::slateDark, 0.9), withAlpha(darken(palette::slateDark, 0.4), 0.9));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2, palette::slateEdge);
  if (coins) drawCoin(cr, 17, 18, 14);
  else drawDiamond(cr, 17, 18, 15);
  return c;
}

Canvas angerButton() {
  Canvas c(84, 84);
  drawWithShadow(c, [](cairo_t* cr) { drawRoundButton(cr, 42, 41, 34, palette::red); }, ShadowStyle{0, 2, 2, 0.5});
  // The fist is drawn outside the shadow pass, so only the round button casts a shadow.
  drawIcon(c.cr(), Icon::Fist, 42, 40, 20);
  return c;
}

// Anger choice k: icon, name and a cost of 1 or 2 points.
Canvas angerChoice(int k) {
  struct Choice { const char* name; Icon icon; Rgba base; int cost; };
  // The position in this table is the number in the frame name: entry 4, HEAL, becomes
  // nq_an_4.png. Reordering the entries changes which picture each name gets. There is no range
  // check, so k must be 0 to 7.
  const Choice choices[8] = {{"ATTACK", Icon::Sword, palette::red, 1},      {"DEFENCE", Icon::Shield, palette::blue, 1},
                             {"CRITICAL", Icon::Crosshair, palette::orange, 1}, {"SPEED", Icon::Boot, palette::green, 1},
                             {"HEAL", Icon::Medkit, palette::redLight, 2},  {"SKILL RESET", Icon::Retry, palette::purple, 2},
                             {"GATLING", Icon::Bullet, palette::steel, 2},  {"ROCKET", Icon::Rocket, palette::steel, 2}};
  const Choice& ch = choices[k];
  const int W = 132, H = 116;
  Canvas c(W, H);
  drawWithShadow(c, [&](cairo_t* cr) { drawButtonBody(cr, 3, 2, W - 6, H - 8, palette::slateLight, 14); }, ShadowStyle{0, 2, 2.5, 0.5});
  cairo_t* cr = c.cr();
  Canvas badge = iconBadge(54, ch.icon, ch.base, 0.6);
  pasteCentered(cr, badge, W / 2.0, 36);
  drawTextFitted(cr, ch.name, W / 2.0, 76, W - 16, labelStyle(15));
  for (int i = 0; i < ch.cost; ++i) {
    // Stars are centred under the name: a single one sits at x = 66, and a pair at 56 and 76,
    // since (i - 0.5) * 20 gives -10 and 10.
    double x = W / 2.0 + (ch.cost == 1 ? 0 : (i - 0.5) * 20);
    drawIcon(cr, Icon::Star, x, 94, 7);
  }
  return c;
}

Canvas choiceMark() {
  // The size must equal the one in angerChoice so that the mark can lie exactly over a choice. The
  // outline runs from (4, 3) to (128, 109), one unit inside the button body, which spans (3, 2) to
  // (129, 110).
  const int W = 132, H = 116;
  Canvas c(W, H);
  drawGlow(c, [&](cairo_t* cr) {
    roundedRectPath(cr, 4, 3, W - 8, H - 10, 14);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }, palette::orange, 5, 1.5);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 4, 3, W - 8, H - 10, 14);
  setColor(cr, palette::goldLight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return c;
}

Canvas blankButton(const Rgba& base) { return buttonPicture(160, 60, base, ""); }

// The fill is 4 smaller than the 200 x 20 picture of barBack in both directions, which leaves a
// rim of 2 when centred. The radius is half the height, so the ends are full half circles.
Canvas barFill(const Rgba& c0) {
  Canvas c(196, 16);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 0, 0, 196, 16, 8);
  setVerticalGradient3(cr, 0, 16, lighten(c0, 0.5), c0, darken(c0, 0.3));
  cairo_fill(cr);
  roundedRectPath(cr, 4, 2, 188, 5, 2.5);
  setColor(cr, withAlpha(palette::white, 0.45));
  cairo_fill(cr);
  return c;
}

Canvas barBack() {
  Canvas c(200, 20);
  drawWell(c.cr(), 0, 0, 200, 20, 10);
  return c;
}

Canvas tick() {
  Canvas c(52, 52);
  drawWithShadow(c, [](cairo_t* cr) { drawIcon(cr, Icon::Check, 26, 26, 22); }, ShadowStyle{0, 2, 2, 0.5});
  return c;
}

Canvas energyPlate() {
  Canvas c(140, 36);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 14, 5, 122, 26, 13);
  setVerticalGradient(cr, 5, 31, withAlpha(palette::slateDark, 0.9), withAlpha(darken(palette::slateDark, 0.4), 0.9));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2, palette::slateEdge);
  circlePath(cr, 17, 18, 15);
  setRadialGradient(cr, 13, 13, 18, palette::greenLight, palette::greenDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  drawIcon(cr, Icon::Lightning, 17, 18, 10);
  return c;
}

Canvas darkBackground() {
  Canvas c(800, 480);
  cairo_t* cr = c.cr();
  setVerticalGradient(cr, 0, 480, palette::slate, darken(palette::slateDark, 0.4));
  cairo_paint(cr);
  setColor(cr, withAlpha(palette::white, 0.03));
  for (int y = 0; y < 480; y += 32)
    for (int x = (y / 32) % 2 * 32; x < 800; x += 64) {
      cairo_rectangle(cr, x, y, 32, 32);
    }
  cairo_fill(cr);
  drawHazardStripes(cr, 0, 0, 800, 8, 12);
  drawHazardStripes(cr, 0, 472, 800, 8, 12);
  return c;
}

}  // namespace

// Pairs each output file name with a callable that returns its picture. Shared painters are
// wrapped in lambdas that fix their arguments, while painters without parameters are passed
// directly. The names are the contract with the layouts, so a painter can change freely but a name
// cannot.
void registerLayoutFrames(FrameRegistry& r) {
  // Main menu and about dialog.
  r.add("zjm_bg.png", menuBackground);
  // At scale 0.2 the logo is 425 x 171.
  r.add("zjm_logo.png", [] { return paintLogo(0.2); });
  r.add("zjm_an_kaishi.png", [] { return bigMenuButton("START", palette::orange, Icon::Play); });
  r.add("zjm_an_wujin.png", [] { return bigMenuButton("ENDLESS", palette::purple, Icon::Skull); });
  r.add("zjm_an_shezhi.png", [] { return roundMenuButton(Icon::Gear, palette::slateLight); });
  r.add("zjm_an_qiandao.png", [] { return roundMenuButton(Icon::Calendar, palette::blue); });
  r.add("zjm_an_guanyu.png", [] { return roundMenuButton(Icon::Question, palette::slateLight); });
  r.add("zjm_an_gengduo.png", [] { return roundMenuButton(Icon::Gift, palette::green); });
  r.add("zjm_an_tuichu.png", [] { return roundMenuButton(Icon::Cross, palette::red); });
  r.add("gy_bg.png", [] { return panel(560, 380); });
  r.add("gy_biaoti.png", [] { return words("ABOUT", titleStyle(36)); });
  // Battle HUD.
  r.add("hud_an_zanting.png", [] { return iconBadge(60, Icon::Pause, palette::slateLight, 0.5); });
  r.add("hud_xuetiao_bg.png", hpFrame);
  r.add("hud_nuqi_bg.png", angerSlot);
  r.add("hud_nuqi_man.png", angerFullMark);
  r.add("hud_jinbi_bg.png", [] { return counterPlate(true); });
  r.add("hud_zuanshi_bg.png", [] { return counterPlate(false); });
  r.add("hud_zi_boshu.png", [] { return words("WAVE", titleStyle(24)); });
  r.add("hud_an_nuqi.png", angerButton);
  // Anger dialog.
  r.add("nq_bg.png", [] { return panel(640, 420); });
  for (int k = 0; k < 8; ++k) {
    char n[32];
    std::snprintf(n, sizeof n, "nq_an_%d.png", k);
    // k is captured by value because the painter may run after the loop variable is gone; a
    // reference would dangle.
    r.add(n, [k] { return angerChoice(k); });
  }
  r.add("nq_show.png", choiceMark);
  r.add("nq_an_likai.png", [] { return iconButton(170, 62, palette::red, "LEAVE", Icon::Cross); });
  r.add("nq_an_queding.png", [] { return iconButton(170, 62, palette::green, "CONFIRM", Icon::Check); });
  // Story failed dialog and endless result.
  r.add("sb_bg.png", [] { return panel(540, 380); });
  r.add("sb_an_fuhuo.png", [] { return iconButton(190, 66, palette::green, "REVIVE", Icon::Heart); });
  r.add("sb_an_chongwan.png", [] { return iconButton(190, 66, palette::blue, "REPLAY", Icon::Retry); });
  r.add("sb_an_fanhui.png", [] { return iconButton(190, 66, palette::slateLight, "STORE", Icon::Home); });
  r.add("sb_yao.png", [] { return iconBadge(60, Icon::Medkit, palette::redLight, 0.6); });
  r.add("sb_zi_shibai.png", [] { return words("DEFEATED", dangerStyle(44)); });
  r.add("wj_zi_jieguo.png", [] { return words("ENDLESS RESULT", titleStyle(36)); });
  // Generic menu pieces.
  r.add("ui_bg_dark.png", darkBackground);
  r.add("ui_panel_l.png", [] { return panel(700, 420); });
  r.add("ui_panel_m.png", [] { return panel(480, 320); });
  r.add("ui_an_lv.png", [] { return blankButton(palette::green); });
  r.add("ui_an_huang.png", [] { return blankButton(palette::orange); });
  r.add("ui_an_lan.png", [] { return blankButton(palette::blue); });
  r.add("ui_an_hong.png", [] { return blankButton(palette::red); });
  r.add("ui_an_hui.png", [] { return greyed(blankButton(palette::grey), 0.8); });
  r.add("ui_tiao_bg.png", barBack);
  r.add("ui_tiao_lv.png", [] { return barFill(palette::green); });
  r.add("ui_tiao_huang.png", [] { return barFill(palette::orange); });
  // The slot is inset by 2 on every side of the 80 x 80 picture.
  r.add("ui_kuang_xiao.png", [] {
    Canvas c(80, 80);
    drawSlot(c.cr(), 2, 2, 76, 76);
    return c;
  });
  r.add("ui_gou.png", tick);
  // The same plates as in the battle HUD, registered again under the menu's own names.
  r.add("ui_jinbi_bg.png", [] { return counterPlate(true); });
  r.add("ui_zuanshi_bg.png", [] { return counterPlate(false); });
  r.add("ui_tili_bg.png", energyPlate);
}

}  // namespace genui
