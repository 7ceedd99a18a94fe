// Pause, settings, win, story and confirmation dialogs: panels, square switches, buttons, stamps.
#include <cmath>

#include "FrameRegistry.h"
#include "PaintKit.h"
#include "Scenery.h"

using namespace artkit;

namespace genui {

namespace {

// A dialog panel with a darker inset band centred at `bandY` (the title row, or the message).
Canvas dialogPanel(int w, int h, double bandY, double bandH) {
  // The panel keeps 6 pixels free at each side, 4 above and 10 below, so its drop shadow has room
  // inside the canvas.
  Canvas c(w, h);
  drawWithShadow(c, [&](cairo_t* cr) { drawPanel(cr, 6, 4, w - 12, h - 14, 18); }, ShadowStyle{0, 5, 6, 0.6});
  cairo_t* cr = c.cr();
  // `bandY` is the band's middle, not its top: with 84 and 58, as the win dialog passes, the band
  // runs from y 55 to y 113. The fixed 40-pixel side margins mean `w` must stay well above 80.
  roundedRectPath(cr, 40, bandY - bandH / 2, w - 80, bandH, 12);
  setVerticalGradient(cr, bandY - bandH / 2, bandY + bandH / 2, withAlpha(palette::black, 0.35),
                      withAlpha(palette::black, 0.15));
  cairo_fill(cr);
  // The orange rule follows the band, 6 pixels below its lower edge (y 119 for a band of 84 and
  // 58), and is inset 20 pixels more on each side.
  cairo_move_to(cr, 60, bandY + bandH / 2 + 6);
  cairo_line_to(cr, w - 60, bandY + bandH / 2 + 6);
  setColor(cr, withAlpha(palette::orange, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return c;
}

// Square 94 x 100 switch button of the pause and settings dialogs: label on top, icon below.
Canvas squareSwitch(const Rgba& base, Icon icon, const std::string& label) {
  // The icon centre (47, 57) is the point the off mark is made for, so moving the icon means
  // moving the mark too.
  const int W = 94, H = 100;
  Canvas c(W, H);
  drawWithShadow(c, [&](cairo_t* cr) { drawButtonBody(cr, 2, 1, W - 4, H - 5, base, 16); }, ShadowStyle{0, 2, 2.5, 0.5});
  cairo_t* cr = c.cr();
  // The label gets at most 78 pixels, 8 free on each side, so a long one such as "AUTO AIM" stays
  // on the button face.
  drawTextFitted(cr, label, W / 2.0, 20, W - 16, labelStyle(15));
  drawIcon(cr, icon, W / 2.0, 57, 22);
  return c;
}

// The "off" mark laid over a switch, centred on (47, 57) of the button.
Canvas offMark() {
  // Ring and bar are both drawn twice: first 10 wide in the outline colour, then 5.5 wide in red,
  // which leaves a dark rim of 2.25 pixels on either side of the red. The outer edge reaches
  // radius 29, just inside the 30 available.
  Canvas c(60, 60);
  cairo_t* cr = c.cr();
  circlePath(cr, 30, 30, 24);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // Each end of the bar is 17 pixels across and 17 down from the centre, about 24 away, so the bar
  // ends on the ring's own radius.
  cairo_move_to(cr, 13, 47);
  cairo_line_to(cr, 47, 13);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // The red pass waits until both dark strokes are done; otherwise the bar's dark edge would cut
  // through the red ring where they meet. Colour and width set here also serve the second red
  // stroke, because a stroke clears only the path.
  circlePath(cr, 30, 30, 24);
  setColor(cr, palette::red);
  cairo_set_line_width(cr, 5.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 13, 47);
  cairo_line_to(cr, 47, 13);
  cairo_stroke(cr);
  return c;
}

// The gradient is painted over the whole canvas, so the bar is opaque to its edges. The two
// 3-pixel orange strips are collected in one path and filled together.
Canvas blackBar() {
  Canvas c(800, 80);
  cairo_t* cr = c.cr();
  setVerticalGradient(cr, 0, 80, hex(0x0a0a0c), hex(0x16161a));
  cairo_paint(cr);
  cairo_rectangle(cr, 0, 0, 800, 3);
  cairo_rectangle(cr, 0, 77, 800, 3);
  setColor(cr, withAlpha(palette::orange, 0.5));
  cairo_fill(cr);
  return c;
}

// The box ends at y 128 of 136, leaving the last 8 rows for the shadow. The orange tab on the top
// edge and the small triangle pointing down in the lower right corner are drawn after the shadow
// pass, so they cast none.
Canvas storyBox() {
  Canvas c(570, 136);
  drawWithShadow(c, [](cairo_t* cr) {
    roundedRectPath(cr, 4, 4, 562, 124, 14);
    setVerticalGradient(cr, 4, 128, withAlpha(palette::slate, 0.95), withAlpha(palette::slateDark, 0.95));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 3, palette::slateEdge);
  }, ShadowStyle{0, 4, 5, 0.5});
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 12, 4, 120, 6, 3);
  setColor(cr, palette::orange);
  cairo_fill(cr);
  polygonPath(cr, {{540, 104}, {556, 104}, {548, 116}});
  fillOutlined(cr, palette::orange, 1.5);
  return c;
}

// All the stamp's shades come from `base`: lighter at the top, darker at the bottom, and a
// half-lightened tone for the foot of the letter. A new grade therefore needs only a letter and a
// colour.
Canvas gradeStamp(const char* letter, const Rgba& base) {
  const int S = 96;
  Canvas c(S, S);
  drawWithShadow(c, [&](cairo_t* cr) {
    starPath(cr, S / 2.0, S / 2.0, 44, 38, 16);
    setVerticalGradient(cr, 4, S - 4, lighten(base, 0.3), darken(base, 0.3));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2.5);
    circlePath(cr, S / 2.0, S / 2.0, 32);
    setColor(cr, withAlpha(palette::white, 0.85));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }, ShadowStyle{0, 3, 3, 0.5});
  TextStyle s = titleStyle(52);
  s.top = palette::white;
  s.bottom = lighten(base, 0.5);
  s.outlineWidth = 3.5;
  drawTextCentered(c.cr(), letter, S / 2.0, S / 2.0 + 1, s);
  return c;
}

// The round face sits a pixel above the canvas centre and ends at y 58, leaving 6 rows for the
// shadow. The cross goes on afterwards, so only the face casts a shadow.
Canvas closeButton() {
  Canvas c(64, 64);
  drawWithShadow(c, [](cairo_t* cr) { drawRoundButton(cr, 32, 31, 27, palette::red); }, ShadowStyle{0, 2, 2, 0.5});
  drawIcon(c.cr(), Icon::Cross, 32, 30, 15);
  return c;
}

Canvas pointingHand() {
  Canvas c(84, 84);
  drawWithShadow(c, [](cairo_t* cr) { drawIcon(cr, Icon::Hand, 42, 42, 32); }, ShadowStyle{3, 4, 3, 0.5});
  return c;
}

// A soft band of light with a clear middle: the gradient starts at radius 30 with alpha 0, peaks
// at 0.55 where the stop 0.7 falls (30 + 0.7 * 36 = 55.2) and fades to 0 at 66. Inside radius 30
// the first stop's colour carries on, so whatever lies under the halo shows through.
Canvas halo() {
  Canvas c(140, 140);
  cairo_t* cr = c.cr();
  circlePath(cr, 70, 70, 66);
  cairo_pattern_t* p = cairo_pattern_create_radial(70, 70, 30, 70, 70, 66);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.4, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.8, 0.3, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.7, 0.2, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so the one taken at creation must be
  // released here or it leaks.
  cairo_pattern_destroy(p);
  circlePath(cr, 70, 70, 48);
  setColor(cr, withAlpha(palette::goldLight, 0.9));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return c;
}

// The gun-gift prompt: a title band, a well on the left for the gun's picture and its name
// under it, the right half left plain for the instruction and the keep button.
Canvas giftPanel() {
  const int W = 440, H = 200;
  Canvas c = dialogPanel(W, H, 30, 40);
  cairo_t* cr = c.cr();
  // The well is 184 x 100, which leaves a 4-pixel margin around a centred 176 x 92 gift gun
  // picture. It ends at y 150, so the gun's name has the rows beneath it.
  drawWell(cr, 18, 50, 184, 100, 10);
  setRadialGradient(cr, 110, 100, 90, withAlpha(palette::orangeLight, 0.30), withAlpha(palette::orange, 0));
  ellipsePath(cr, 110, 104, 88, 44);
  cairo_fill(cr);
  return c;
}

}  // namespace

// The hero's portrait (story dialog, player panel).
Canvas paintHeroPortrait() {
  Canvas c(220, 270);
  cairo_t* cr = c.cr();
  drawWithShadow(c, [](cairo_t* g) {
    roundedRectPath(g, 8, 8, 204, 250, 18);
    setVerticalGradient(g, 8, 258, palette::slateLight, palette::slateDark);
    cairo_fill_preserve(g);
    strokeOutline(g, 3, palette::orange);
  }, ShadowStyle{0, 4, 5, 0.55});
  // The clip holds for the whole bust: the shoulders run down to y 310, past the 270-pixel canvas,
  // and must be cut at the frame's inner edge.
  cairo_save(cr);
  roundedRectPath(cr, 11, 11, 198, 244, 16);
  cairo_clip(cr);
  setRadialGradient(cr, 110, 120, 140, withAlpha(palette::orangeLight, 0.5), withAlpha(palette::orange, 0));
  cairo_paint(cr);
  // Bust: shoulders, vest, head with bandana.
  roundedRectPath(cr, 30, 190, 160, 120, 40);
  fillShaded(cr, hex(0x4a5a3a), 190, 300, 3);
  roundedRectPath(cr, 75, 200, 70, 60, 10);
  fillShaded(cr, hex(0x5f7048), 200, 260, 2.5);
  // The parts are painted back to front. The neck spans y 160 to 200 and the head, drawn next,
  // reaches y 178, hiding the neck's top.
  roundedRectPath(cr, 92, 160, 36, 40, 10);
  fillShaded(cr, palette::skin, 160, 200, 3);
  ellipsePath(cr, 110, 120, 50, 58);
  fillShaded(cr, palette::skin, 62, 178, 3);
  // Without a fresh path the arc could be joined by a line to a leftover point. The arc passes
  // over the top of the head, from 9 degrees above the horizontal on one side to the same on the
  // other, and closing it gives the bandana a straight lower edge near y 104.
  cairo_new_path(cr);
  cairo_arc(cr, 110, 112, 52, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(cr);
  fillShaded(cr, palette::red, 60, 112, 3);
  polygonPath(cr, {{60, 100}, {22, 122}, {36, 94}});
  fillShaded(cr, palette::red, 94, 122, 2.5);
  // Eyes, brows, scar, mouth.
  for (int s = -1; s <= 1; s += 2) {
    // `s` mirrors the face about x 110: -1 puts an eye at x 91, +1 at x 129.
    ellipsePath(cr, 110 + s * 19, 124, 6, 7);
    setColor(cr, palette::outline);
    cairo_fill(cr);
    // The brow's inner end is 4 pixels lower than its outer end, which gives the frown.
    cairo_move_to(cr, 110 + s * 10, 110);
    cairo_line_to(cr, 110 + s * 30, 106);
    cairo_set_line_width(cr, 5);
    // The round cap stays in force for the mouth and the scar, until the restore below brings back
    // the saved state.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 96, 152);
  cairo_curve_to(cr, 104, 156, 116, 156, 124, 150);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, 140, 130);
  cairo_line_to(cr, 150, 150);
  setColor(cr, withAlpha(palette::redDark, 0.8));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  return c;
}

// Only the painters are stored here; nothing is drawn until one is called. A name added twice
// keeps the later painter, so each name must be unique across all groups.
void registerDialogFrames(FrameRegistry& r) {
  // Titles sit at y 358-368 on screen: about 84 points below the top of this panel centred at 240.
  r.add("bg_jiesuan.png", [] { return dialogPanel(620, 410, 84, 58); });
  // The message sits at y 265 on screen: 135 points below the top of this panel centred at 240.
  r.add("kuang_goumai.png", [] { return dialogPanel(500, 320, 135, 96); });
  r.add("an_zt_jxyx.png", [] { return squareSwitch(palette::green, Icon::Play, "RESUME"); });
  r.add("an_zt_tczc.png", [] { return squareSwitch(palette::red, Icon::Home, "QUIT"); });
  r.add("an_zt_zdmz.png", [] { return squareSwitch(palette::orange, Icon::Crosshair, "AUTO AIM"); });
  r.add("an_zt_zdsd.png", [] { return squareSwitch(palette::blue, Icon::Hand, "MANUAL"); });
  r.add("an_zt_yx.png", [] { return squareSwitch(palette::blue, Icon::Speaker, "SOUND"); });
  r.add("an_zt_yy.png", [] { return squareSwitch(palette::blue, Icon::MusicNote, "MUSIC"); });
  r.add("an_zt_yx02.png", offMark);
  r.add("an_queding.png", [] { return iconButton(170, 64, palette::green, "YES", Icon::Check); });
  r.add("an_guanbi02.png", [] { return iconButton(170, 64, palette::red, "NO", Icon::Cross); });
  r.add("an_chongshi.png", [] { return iconButton(190, 66, palette::blue, "RETRY", Icon::Retry); });
  r.add("an_xiayiguan.png", [] { return iconButton(190, 66, palette::green, "NEXT", Icon::ArrowRight); });
  r.add("jf_an_fanhui.png", closeButton);
  r.add("black.png", blackBar);
  r.add("touxiang.png", paintHeroPortrait);
  r.add("duihuakuang.png", storyBox);
  r.add("pingjia_S.png", [] { return gradeStamp("S", palette::gold); });
  r.add("pingjia_A.png", [] { return gradeStamp("A", palette::orange); });
  r.add("pingjia_B.png", [] { return gradeStamp("B", palette::green); });
  r.add("pingjia_C.png", [] { return gradeStamp("C", palette::blue); });
  r.add("pingjia_D.png", [] { return gradeStamp("D", palette::purple); });
  r.add("pingjia_E.png", [] { return gradeStamp("E", palette::grey); });
  r.add("jx_dianji.png", pointingHand);
  r.add("lw_bg.png", giftPanel);
  r.add("lw_an_baoliu.png", [] { return iconButton(200, 56, palette::blue, "KEEP MY GUNS", Icon::Cross); });
  r.add("zhishi.png", halo);
}

}  // namespace genui
