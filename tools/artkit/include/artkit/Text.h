// Outlined, shaded text from the bundled TTF font (Liberation Sans) through cairo's FreeType face.
#pragma once
#include <cairo.h>

#include <string>

#include "artkit/Canvas.h"
#include "artkit/Palette.h"

namespace artkit {

struct TextStyle {
  double size = 24;                  // pixel size of the em
  bool bold = true;
  bool italic = false;
  Rgba top = palette::white;         // fill gradient, top of the letters
  Rgba bottom = palette::cream;      // fill gradient, bottom of the letters
  Rgba outline = palette::outline;
  double outlineWidth = 2;           // pixels outside the letter edge
  bool shadow = true;                // a soft shadow under the outline
  double letterSpacing = 0;          // extra pixels between letters
};

struct TextSize {
  double width = 0;   // advance width including spacing (no outline)
  double ascent = 0;  // above the baseline
  double descent = 0; // below the baseline
};

// Path of the font file in use (LiberationSans, regular or bold).
std::string fontPath(bool bold, bool italic = false);
// True when the font file could be loaded.
bool fontAvailable();

TextSize measureText(const std::string& text, const TextStyle& style);
// Draws `text` with its baseline's left end at (x, y).
void drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style);
// Draws `text` centred on (cx, cy) (visual centre of the cap height).
void drawTextCentered(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
// Like drawTextCentered, shrinking the size until the text fits in maxWidth.
void drawTextFitted(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, TextStyle style);
// A picture just large enough for the text with its outline and shadow.
Canvas textPicture(const std::string& text, const TextStyle& style);

// Ready-made styles of the game's text pictures.
TextStyle titleStyle(double size);    // gold-to-orange, thick outline (titles, banners)
TextStyle labelStyle(double size);    // white-to-cream (button labels, captions)
TextStyle accentStyle(double size);   // orange (hints)
TextStyle coolStyle(double size);     // cyan (info, diamonds)
TextStyle dangerStyle(double size);   // red (warnings)

}  // namespace artkit
