/*
 * Builds the small finished pictures that the frame painters register or paste: badges, tiles,
 * captioned buttons, guns and grey copies. The builders return a new Canvas, while paste and
 * pasteCentered draw into the caller's context and put its state back. A numbered gun goes through
 * gunFamily and gunTier first, and their results select what gunPicture draws.
 */
#include "PaintKit.h"

#include <algorithm>
#include <cmath>

using namespace artkit;

namespace genui {

void paste(cairo_t* cr, const Canvas& c, double x, double y, double alpha) {
  cairo_save(cr);
  cairo_set_source_surface(cr, c.surface(), x, y);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void pasteCentered(cairo_t* cr, const Canvas& c, double cx, double cy, double alpha) {
  // Rounds the corner to whole pixels, since a picture placed at a half pixel would be blurred by
  // resampling.
  paste(cr, c, std::round(cx - c.width() / 2.0), std::round(cy - c.height() / 2.0), alpha);
}

Canvas iconBadge(int size, Icon icon, const Rgba& base, double iconScale) {
  Canvas c(size, size);
  double r = size / 2.0 - 3;
  drawWithShadow(c, [&](cairo_t* cr) { drawRoundButton(cr, size / 2.0, size / 2.0 - 1, r, base); },
                 ShadowStyle{0, 2, 2, 0.5});
  drawIcon(c.cr(), icon, size / 2.0, size / 2.0 - 2, r * iconScale);
  return c;
}

Canvas iconTile(int size, Icon icon, const Rgba& base) {
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 1.5, 1.5, size - 3, size - 3, size * 0.22);
  setVerticalGradient(cr, 0, size, lighten(base, 0.3), darken(base, 0.35));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  glossHighlight(cr, size * 0.5, size * 0.25, size * 0.4, size * 0.16, 0.35);
  drawIcon(cr, icon, size / 2.0, size / 2.0, size * 0.32);
  return c;
}

Canvas labelButton(int w, int h, const Rgba& base, const std::string& label) {
  return buttonPicture(w, h, base, label);
}

Canvas iconButton(int w, int h, const Rgba& base, const std::string& label, Icon icon) {
  Canvas c = buttonPicture(w, h, base, "");
  cairo_t* cr = c.cr();
  // The face is the button without its lower edge. For h = 62 it is 57 - 5.7 = 51.3 high, so icon
  // and label centre on y = 26.65 instead of 31.
  double faceH = (h - 5) - std::max(3.0, (h - 5) * 0.1);
  double cy = 1 + faceH / 2.0;
  double ir = faceH * 0.3;
  if (label.empty()) {
    drawIcon(cr, icon, w / 2.0, cy, ir * 1.2);
    return c;
  }
  TextStyle s = labelStyle(std::min(faceH * 0.5, 30.0));
  TextSize m = measureText(label, s);
  double total = ir * 2 + 6 + m.width;
  double maxText = w - 24 - ir * 2 - 6;
  // A label too wide for the room beside the icon is shrunk in proportion and measured again,
  // because the total width decides where the centred pair starts.
  if (m.width > maxText) {
    s.size *= maxText / m.width;
    m = measureText(label, s);
    total = ir * 2 + 6 + m.width;
  }
  double x0 = w / 2.0 - total / 2.0;
  drawIcon(cr, icon, x0 + ir, cy, ir);
  drawText(cr, label, x0 + ir * 2 + 6, cy + s.size * 0.36, s);
  return c;
}

Canvas words(const std::string& text, const TextStyle& style) { return textPicture(text, style); }

Canvas greyed(const Canvas& src, double brightness) {
  Canvas c = src.clone();
  // Pending drawing must reach memory before the pixels are read directly; the mark_dirty call at
  // the end tells cairo that they were changed behind its back.
  cairo_surface_flush(c.surface());
  unsigned char* d = cairo_image_surface_get_data(c.surface());
  int stride = cairo_image_surface_get_stride(c.surface());
  for (int y = 0; y < c.height(); ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(d + y * stride);
    for (int x = 0; x < c.width(); ++x) {
      uint32_t p = row[x];
      unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      unsigned l = static_cast<unsigned>(std::lround((r * 0.3 + g * 0.59 + b * 0.11) * brightness));
      // Colours are stored premultiplied, so no channel may exceed alpha. The clamp keeps that
      // true when brightness is above 1.
      l = std::min(l, a);
      row[x] = (a << 24) | (l << 16) | (l << 8) | l;
    }
  }
  cairo_surface_mark_dirty(c.surface());
  return c;
}

Canvas gunPicture(int w, int h, GunFamily family, int tier, double fill) {
  Canvas c(w, h);
  auto ext = gunExtent(family);
  double span = ext.second - ext.first;
  // Takes the smaller of the lengths allowed by width and by height, so the gun fits both ways.
  // The extents are fractions of the gun's length.
  double len = std::min((w - 8) * fill, (h - 8) * fill / span);
  double x0 = (w - len) / 2.0;
  double y0 = h / 2.0 - (ext.first + ext.second) / 2.0 * len;
  drawWithShadow(
      c,
      [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, x0, y0);
        drawGun(cr, family, tier, len);
        cairo_restore(cr);
      },
      ShadowStyle{2, 3, 2.5, 0.5});
  return c;
}

GunFamily gunFamily(int t) {
  // Types 16 and 17 must be caught first, or the remainder would make them a pistol and a machine
  // gun. Type 7 leaves 3, a sniper.
  if (t == 16) return GunFamily::Gatling;
  if (t == 17) return GunFamily::Rocket;
  switch (t % 4) {
    case 0: return GunFamily::Pistol;
    case 1: return GunFamily::MachineGun;
    case 2: return GunFamily::Shotgun;
    default: return GunFamily::Sniper;
  }
}

// Four types share a tier: 0..3 give 1 and 12..15 give 4. From 16 on the tier stays at 4.
int gunTier(int t) { return t >= 16 ? 4 : t / 4 + 1; }

}  // namespace genui
