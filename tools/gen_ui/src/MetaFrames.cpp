// Skins for the achievement, sign-in and daily-task screens beyond the calendar cells and
// achievement rows: the main menu's achievement button, the calendar's strength and gun
// days, its missed-day cover and today's ring, and the task panel's pieces.
#include "FrameRegistry.h"
#include "PaintKit.h"

using namespace artkit;

namespace genui {

namespace {

// A day cell like the coin and diamond cells, with its own picture in the middle.
template <typename DrawGift>
Canvas giftCell(const Rgba& rim, DrawGift drawGift) {
  Canvas c(92, 104);
  drawWithShadow(c, [&](cairo_t* cr) { drawSlot(cr, 3, 3, 86, 94, rim); }, ShadowStyle{0, 2, 2, 0.5});
  drawGift(c);
  return c;
}

Canvas strengthCell() {
  return giftCell(palette::slateEdge, [](Canvas& c) { drawIcon(c.cr(), Icon::Energy, 46, 56, 20); });
}

Canvas gunCell(int gunType) {
  return giftCell(palette::gold, [gunType](Canvas& c) {
    pasteCentered(c.cr(), gunPicture(78, 46, gunFamily(gunType), gunTier(gunType), 0.95), 46, 56);
  });
}

// A missed day: the cell dimmed under a diagonal "MISSED" band.
Canvas missedCover() {
  Canvas c(92, 104);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 3, 3, 86, 94, 14);
  setColor(cr, withAlpha(palette::slateDark, 0.55));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 46, 58);
  cairo_rotate(cr, -0.35);
  roundedRectPath(cr, -44, -11, 88, 22, 6);
  setColor(cr, withAlpha(palette::red, 0.9));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
  drawTextFitted(cr, "MISSED", 0, 0, 80, labelStyle(15));
  cairo_restore(cr);
  return c;
}

// Today's cell: a warm glowing rim.
Canvas todayRing() {
  Canvas c(100, 112);
  drawGlow(c, [](cairo_t* cr) {
    roundedRectPath(cr, 6, 6, 88, 100, 15);
    cairo_set_line_width(cr, 4);
    setColor(cr, palette::orangeLight);
    cairo_stroke(cr);
  }, palette::orange, 5, 1.2);
  return c;
}

// The well and fill of a task's progress bar.
Canvas taskBarWell() {
  Canvas c(184, 14);
  drawWell(c.cr(), 0, 0, 184, 14, 7);
  return c;
}

Canvas taskBarFill() {
  Canvas c(180, 10);
  drawBar(c.cr(), 0, 0, 180, 10, palette::orange, 1.0);
  return c;
}

// A task row: slate strip with the reward well on the left.
Canvas taskRow() {
  Canvas c(600, 62);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 1, 1, 598, 60, 10);
  setVerticalGradient(cr, 1, 61, palette::slateLight, palette::slate);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
  drawWell(cr, 10, 6, 50, 50, 8);
  return c;
}

}  // namespace

void registerMetaFrames(FrameRegistry& r) {
  r.add("zjm_an_chengjiu.png", [] { return iconBadge(78, Icon::Trophy, palette::orange, 0.58); });
  r.add("qd_ri_tili.png", strengthCell);
  r.add("qd_ri_qiang4.png", [] { return gunCell(4); });
  r.add("qd_ri_qiang7.png", [] { return gunCell(7); });
  r.add("qd_ri_qiang12.png", [] { return gunCell(12); });
  r.add("qd_ri_buqian.png", missedCover);
  r.add("qd_ri_jintian.png", todayRing);
  r.add("qd_an_renwu.png", [] { return iconButton(170, 62, palette::orange, "TASKS", Icon::Target); });
  r.add("rw_tiao.png", taskRow);
  r.add("rw_jindu_bg.png", taskBarWell);
  r.add("rw_jindu.png", taskBarFill);
  r.add("ui_zi_renwu.png", [] { return words("DAILY TASKS", titleStyle(34)); });
}

}  // namespace genui
