// Line by line: wrap, render each line blended in white, copy its alpha into the picture.
#include "TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Text pictures never exceed this side (a label asked for more is cut).
constexpr int kMaxPictureSide = 4096;

// The longest prefix of piece (on a UTF-8 boundary) that is at most maxWidth wide.
std::string prefixThatFits(TTF_Font* font, const std::string& piece, int maxWidth)
{
    std::size_t lo = 0, hi = piece.size();
    while (lo < hi) {
        // Rounding up keeps mid above lo: with lo = 0 and hi = 1 it tries 1, where rounding down
        // would try 0 forever.
        std::size_t mid = (lo + hi + 1) / 2;
        while (mid > lo && (static_cast<unsigned char>(piece[mid]) & 0xC0) == 0x80 && mid < piece.size()) --mid;
        if (mid <= lo) break;
        int w = 0, h = 0;
        // lo only moves to a length that was measured and fits; a failed measurement counts as too
        // wide.
        if (TTF_SizeUTF8(font, piece.substr(0, mid).c_str(), &w, &h) == 0 && w <= maxWidth) lo = mid;
        else hi = mid - 1;
    }
    return piece.substr(0, lo);
}

// Merges one rendered line into the picture at (dstX, dstY), which may be negative; pixels outside
// the picture are skipped one by one. The caller keeps ownership of line, and only a converted
// copy is freed here.
void copyLine(SDL_Surface* line, int dstX, int dstY, RasterizedText& out)
{
    SDL_Surface* surface = line;
    if (line->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!surface) return;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const int ty = dstY + y;
        if (ty < 0 || ty >= out.height) continue;
        // pitch is the row length in bytes and may exceed w * 4, so rows are stepped in bytes
        // before the cast to pixels.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const int tx = dstX + x;
            if (tx < 0 || tx >= out.width) continue;
            const uint8_t alpha = static_cast<uint8_t>(row[x] >> 24);
            if (!alpha) continue;
            uint8_t* p = &out.rgba[(static_cast<size_t>(ty) * out.width + tx) * 4];
            // Taking the maximum lets lines that overlap keep the stronger coverage instead of
            // erasing each other. The colour bytes are already white and stay untouched.
            p[3] = std::max(p[3], alpha);
        }
    }
    SDL_UnlockSurface(surface);
    if (surface != line) SDL_FreeSurface(surface);
}

} // namespace

bool rasterizeText(TTF_Font* font, const std::string& text, const Size& box, TextHAlignment hAlign,
                   TextVAlignment vAlign, RasterizedText& out)
{
    out = RasterizedText();
    if (!font) return false;
    // Fractions round up so the picture covers the whole box: a width of 100.2 becomes 101. Zero
    // here means that side is sized from the text.
    const int boxW = box.width > 0 ? static_cast<int>(std::ceil(box.width)) : 0;
    const int boxH = box.height > 0 ? static_cast<int>(std::ceil(box.height)) : 0;

    std::vector<TextLine> lines;
    wrapText(text, boxW, [font](const char* s, std::size_t n) {
        std::string piece(s, n);
        int w = 0, h = 0;
        // A piece that cannot be measured counts as width 0, so it never causes a break.
        if (TTF_SizeUTF8(font, piece.c_str(), &w, &h) != 0) return 0;
        return w;
    }, lines);

    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const int fontHeight = std::max(1, TTF_FontHeight(font));
    int widest = 0;
    for (const TextLine& l : lines) widest = std::max(widest, l.width);
    // The last line needs its full glyph height, not a line skip: 3 lines with skip 20 and height
    // 18 take 2 * 20 + 18 = 58.
    const int textH = lines.empty() ? 0 : lineSkip * (static_cast<int>(lines.size()) - 1) + fontHeight;

    out.lineCount = static_cast<int>(lines.size());
    out.width = std::min(kMaxPictureSide, boxW > 0 ? boxW : widest);
    out.height = std::min(kMaxPictureSide, boxH > 0 ? boxH : textH);
    if (out.width <= 0 || out.height <= 0) {
        out.width = out.height = 0;
        return true;  // nothing to draw (empty text)
    }
    // White, fully transparent pixels, written a word at a time.
    const size_t pixels = static_cast<size_t>(out.width) * out.height;
    out.rgba.resize(pixels * 4);
    // Filling through memcpy gives the bytes 255, 255, 255, 0 in memory on either byte order.
    const uint8_t clearBytes[4] = {255, 255, 255, 0};
    uint32_t clear = 0;
    std::memcpy(&clear, clearBytes, 4);
    uint32_t* words = reinterpret_cast<uint32_t*>(out.rgba.data());
    std::fill(words, words + pixels, clear);

    int top = 0;
    // top goes negative when the text is higher than the picture: 58 in a picture of 40 gives -9
    // centred, cutting both ends alike, and -18 at the bottom, cutting only the first lines.
    if (vAlign == TextVAlignment::Center) top = (out.height - textH) / 2;
    else if (vAlign == TextVAlignment::Bottom) top = out.height - textH;

    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = lines[i];
        // Blank lines draw nothing but still count in i, so the lines below them keep their
        // distance.
        if (!l.length) continue;
        const int y = top + static_cast<int>(i) * lineSkip;
        if (y >= out.height || y + fontHeight <= 0) continue;
        int x = 0;
        if (hAlign == TextHAlignment::Center) x = (out.width - l.width) / 2;
        else if (hAlign == TextHAlignment::Right) x = out.width - l.width;
        std::string piece = text.substr(l.begin, l.length);
        if (l.width > out.width) {
            // Wider than the picture can be: keep what fits from the left.
            x = 0;
            piece = prefixThatFits(font, piece, out.width);
            if (piece.empty()) continue;
        }
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, piece.c_str(), white);
        if (!surface) continue;
        copyLine(surface, x, y, out);
        SDL_FreeSurface(surface);
    }
    return true;
}

} // namespace engine
