/*
 * Draws and measures styled text with cairo, using Liberation Sans outlines that FreeType loads
 * from disk. Drawing and measuring both go through applyFont, so measured widths match what is
 * drawn, and applyFont takes its face from one process-wide cache filled on first use. The fitted
 * and centred variants measure first, then end in drawText, which layers shadow, outline and
 * gradient fill. In drawText y is the baseline, while the centred variants take the middle of the
 * capital letters.
 */
#include "artkit/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <map>

#include "artkit/Shapes.h"

namespace artkit {

namespace {

const char* kFontDir = "/usr/share/fonts/truetype/liberation/";

struct FontFaces {
  FT_Library library = nullptr;
  std::map<int, cairo_font_face_t*> faces;  // key: bold | italic << 1
};

FontFaces& fonts() {
  static FontFaces f;
  return f;
}

cairo_font_face_t* faceFor(bool bold, bool italic) {
  FontFaces& f = fonts();
  int key = (bold ? 1 : 0) | (italic ? 2 : 0);
  auto it = f.faces.find(key);
  if (it != f.faces.end()) return it->second;
  // FreeType starts on the first cache miss. A failed start is not recorded in the map, so the
  // next call tries again.
  if (!f.library && FT_Init_FreeType(&f.library) != 0) {
    std::fprintf(stderr, "artkit: FreeType could not start\n");
    return nullptr;
  }
  std::string path = fontPath(bold, italic);
  FT_Face ft = nullptr;
  if (FT_New_Face(f.library, path.c_str(), 0, &ft) != 0) {
    std::fprintf(stderr, "artkit: cannot load font %s\n", path.c_str());
    // Remembering the failure as null means later calls return at the lookup, without reopening
    // the file or printing again.
    f.faces[key] = nullptr;
    return nullptr;
  }
  // The FT face lives as long as the process; cairo keeps its own reference to the face object.
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  f.faces[key] = face;
  return face;
}

void applyFont(cairo_t* cr, const TextStyle& s) {
  cairo_font_face_t* face = faceFor(s.bold, s.italic);
  // Without a loaded face the context keeps the one it has, so text is still drawn.
  if (face) cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, s.size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  // With hinting and metric rounding off, advances scale smoothly with size.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Appends the glyph outlines of `text` at (x, y) to the current path, letter by letter when spaced.
void textPath(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s) {
  // Starts from an empty path, so the following stroke and fill touch this text alone.
  cairo_new_path(cr);
  if (s.letterSpacing == 0) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    return;
  }
  double pen = x;
  size_t i = 0;
  while (i < text.size()) {
    size_t len = 1;
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The UTF-8 lead byte gives the sequence length: 0xc3 means 2 bytes, 0xe2 means 3.
    if (c >= 0xf0) len = 4; else if (c >= 0xe0) len = 3; else if (c >= 0xc0) len = 2;
    std::string ch = text.substr(i, len);
    cairo_move_to(cr, pen, y);
    cairo_text_path(cr, ch.c_str());
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch.c_str(), &e);
    pen += e.x_advance + s.letterSpacing;
    i += len;
  }
}

}  // namespace

std::string fontPath(bool bold, bool italic) {
  std::string name = "LiberationSans-";
  if (bold && italic) name += "BoldItalic";
  else if (bold) name += "Bold";
  else if (italic) name += "Italic";
  else name += "Regular";
  return std::string(kFontDir) + name + ".ttf";
}

// Tests the bold face alone, and leaves it cached.
bool fontAvailable() { return faceFor(true, false) != nullptr; }

// The 1x1 surface just supplies a context. Width is the pen advance without outline or shadow, so
// callers add those.
TextSize measureText(const std::string& text, const TextStyle& s) {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surf);
  applyFont(cr, s);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text.c_str(), &te);
  TextSize out;
  out.width = te.x_advance;
  if (s.letterSpacing != 0) {
    size_t letters = 0;
    // Counts characters by skipping UTF-8 continuation bytes. Spacing goes between letters: three
    // letters at spacing 2 add 4.
    for (unsigned char c : text)
      if ((c & 0xc0) != 0x80) ++letters;
    if (letters > 1) out.width += s.letterSpacing * (letters - 1);
  }
  out.ascent = fe.ascent;
  out.descent = fe.descent;
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
  return out;
}

void drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s) {
  cairo_save(cr);
  applyFont(cr, s);
  if (s.shadow) {
    textPath(cr, text, x, y + std::max(1.5, s.size * 0.06), s);
    setColor(cr, withAlpha(palette::black, 0.45));
    cairo_set_line_width(cr, s.outlineWidth * 2 + 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  textPath(cr, text, x, y, s);
  if (s.outlineWidth > 0) {
    setColor(cr, s.outline);
    // A stroke straddles the contour, so the width is doubled to show outlineWidth outside; the
    // fill then covers the inner half.
    cairo_set_line_width(cr, s.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Spans roughly the visible letters: y 100, ascent 20 and descent 5 give 85 to 101.
  setVerticalGradient(cr, y - fe.ascent * 0.75, y + fe.descent * 0.2, s.top, s.bottom);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawTextCentered(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& s) {
  TextSize m = measureText(text, s);
  // Cap height of Liberation Sans is about 0.72 em: centre that band on cy.
  double baseline = cy + s.size * 0.36;
  drawText(cr, text, cx - m.width / 2, baseline, s);
}

// Shrinks its own copy of the style by 6% a step, 20 to 18.8 to 17.67. Below size 6, or after 40
// steps, the text is drawn even if still too wide.
void drawTextFitted(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, TextStyle s) {
  for (int i = 0; i < 40; ++i) {
    TextSize m = measureText(text, s);
    if (m.width + s.outlineWidth * 2 <= maxWidth || s.size < 6) break;
    s.size *= 0.94;
    s.outlineWidth = std::max(1.0, s.outlineWidth * 0.96);
  }
  drawTextCentered(cr, text, cx, cy, s);
}

Canvas textPicture(const std::string& text, const TextStyle& s) {
  TextSize m = measureText(text, s);
  // Room for outline and shadow: outline 4 at size 50 with shadow gives 4 + 3 + 1 + 2 = 10.
  double pad = s.outlineWidth + (s.shadow ? std::max(1.5, s.size * 0.06) + 1 : 0) + 2;
  int w = static_cast<int>(std::ceil(m.width + pad * 2));
  int h = static_cast<int>(std::ceil(m.ascent + m.descent + pad * 2));
  Canvas c(w, h);
  drawText(c.cr(), text, pad, pad + m.ascent, s);
  return c;
}

TextStyle titleStyle(double size) {
  TextStyle s;
  s.size = size;
  s.top = palette::goldLight;
  s.bottom = palette::orange;
  // Size 40 gives 3.6; size 20 would give 1.8 and is raised to 2.
  s.outlineWidth = std::max(2.0, size * 0.09);
  return s;
}

TextStyle labelStyle(double size) {
  TextStyle s;
  s.size = size;
  s.top = palette::white;
  s.bottom = palette::cream;
  s.outlineWidth = std::max(2.0, size * 0.08);
  return s;
}

// Like the two styles below, keeps the label's size and outline and swaps the gradient.
TextStyle accentStyle(double size) {
  TextStyle s = labelStyle(size);
  s.top = palette::orangeLight;
  s.bottom = palette::orange;
  return s;
}

TextStyle coolStyle(double size) {
  TextStyle s = labelStyle(size);
  s.top = palette::cyanLight;
  s.bottom = palette::cyan;
  return s;
}

TextStyle dangerStyle(double size) {
  TextStyle s = labelStyle(size);
  s.top = palette::redLight;
  s.bottom = palette::red;
  return s;
}

}  // namespace artkit
