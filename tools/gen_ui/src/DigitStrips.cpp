#include "DigitStrips.h"

#include <cmath>
#include <cstdio>

#include "artkit/Artkit.h"

using namespace artkit;

namespace genui {

namespace {

struct Strip {
  const char* path;
  int glyphW, glyphH;
  Rgba top, bottom;
  const char* colonGlyph;      // what ':' (code 58) shows
  const char* semicolonGlyph;  // what ';' (code 59) shows
};

// Each cell is glyphW x glyphH; the character is centred and scaled to fill the cell height.
bool writeStrip(const Strip& s, const std::string& outDir) {
  const int glyphs = 12;
  Canvas c(s.glyphW * glyphs, s.glyphH);
  cairo_t* cr = c.cr();
  TextStyle st;
  st.bold = true;
  st.top = s.top;
  st.bottom = s.bottom;
  st.shadow = false;
  st.outlineWidth = s.glyphH <= 19 ? 1.5 : 2.2;
  st.size = s.glyphH * 1.12;
  for (int i = 0; i < glyphs; ++i) {
    std::string ch = i < 10 ? std::string(1, static_cast<char>('0' + i)) : (i == 10 ? s.colonGlyph : s.semicolonGlyph);
    TextStyle g = st;
    // Keep every glyph inside its cell, outline included.
    for (int k = 0; k < 30; ++k) {
      TextSize m = measureText(ch, g);
      if (m.width + g.outlineWidth * 2 <= s.glyphW + 0.5) break;
      g.size *= 0.95;
    }
    double cx = i * s.glyphW + s.glyphW / 2.0;
    cairo_save(cr);
    cairo_rectangle(cr, i * s.glyphW, 0, s.glyphW, s.glyphH);
    cairo_clip(cr);
    drawTextCentered(cr, ch, cx, s.glyphH / 2.0 - g.size * 0.02, g);
    cairo_restore(cr);
  }
  std::string path = outDir + "/" + s.path;
  if (!c.writePng(path)) {
    std::fprintf(stderr, "gen_ui: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool writeDigitStrips(const std::string& outDir) {
  const Strip strips[] = {
      // Coin cost over the hero: gold.
      {"pic/icon_shuzi_28x33(2).png", 28, 33, palette::goldLight, palette::orange, "+", "-"},
      // Coins collected: ':' is the plus sign in front of the amount.
      {"extension/shuzi_jinqian_11x19.png", 11, 19, palette::goldLight, palette::gold, "+", "-"},
      // Damage numbers: ';' is the minus sign in front of the amount.
      {"extension/shuzi_diaoxie_11x19.png", 11, 19, hex(0xffd0c0), palette::red, "+", "-"},
      // HUD ammunition and win-dialog coins: white.
      {"pic/zi_11x16.png", 11, 16, palette::white, palette::cream, ".", "/"},
      // Win-dialog diamonds: cyan.
      {"pic/zi_11x16_lan.png", 11, 16, palette::cyanLight, palette::cyan, ".", "/"},
      // Level numbers on the small-level buttons: white.
      {"pic/shuzi_22x28_bai.png", 22, 28, palette::white, hex(0xd8dde4), ".", "-"},
  };
  for (const Strip& s : strips)
    if (!writeStrip(s, outDir)) return false;
  return true;
}

}  // namespace genui
