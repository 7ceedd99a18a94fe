// The UI's shared visual language: bevelled buttons, slate panels, bars, slots and plates.
#pragma once
#include <cairo.h>

#include <string>

#include "artkit/Canvas.h"
#include "artkit/Palette.h"

namespace artkit {

// A rounded, bevelled, glossy button body filling (x, y, w, h) (outline and shadow inside the box).
void drawButtonBody(cairo_t* cr, double x, double y, double w, double h, const Rgba& base, double radius = -1);
// A whole button picture: shadow, body, centred label (size 0 = automatic).
Canvas buttonPicture(int w, int h, const Rgba& base, const std::string& label, double labelSize = 0);
// A round bevelled button (skill buttons, stick knobs).
void drawRoundButton(cairo_t* cr, double cx, double cy, double r, const Rgba& base);

// A dark slate panel with a warm orange rim accent and a subtle inner bevel.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, double radius = 14, bool accent = true);
// An inset dark well (slots, list items, bar backgrounds).
void drawWell(cairo_t* cr, double x, double y, double w, double h, double radius = 6);
// A horizontal gauge: dark well with a glossy fill of `fraction`.
void drawBar(cairo_t* cr, double x, double y, double w, double h, const Rgba& fill, double fraction);
// An orange title plate (ribbon ends folded back).
void drawTitlePlate(cairo_t* cr, double x, double y, double w, double h, const Rgba& base = palette::orange);
// A square item slot with bevelled rim.
void drawSlot(cairo_t* cr, double x, double y, double w, double h, const Rgba& rim = palette::slateEdge);
// Diagonal hazard stripes inside the current clip (warning banners).
void drawHazardStripes(cairo_t* cr, double x, double y, double w, double h, double stripe = 16);

}  // namespace artkit
