// TextRasterizer: draws UTF-8 text with a TrueType font into white RGBA pixels whose alpha
// is the glyph coverage; labels tint them through their vertex colour, so a colour change
// never re-renders.
#pragma once

#include "engine/Geometry.h"
#include "engine/TextAlignment.h"
#include "engine/TextLayout.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct RasterizedText {
    int width = 0;
    int height = 0;
    int lineCount = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
};

// box.width <= 0: no wrapping, the picture is as wide as the longest line; box.height <= 0:
// as high as the lines. Otherwise the picture is the box, lines are aligned inside it and
// whatever does not fit is cut.
bool rasterizeText(TTF_Font* font, const std::string& text, const Size& box, TextHAlignment hAlign,
                   TextVAlignment vAlign, RasterizedText& out);

} // namespace engine
