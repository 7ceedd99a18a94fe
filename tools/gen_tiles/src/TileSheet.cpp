/*
 * Renders a theme into a tightly packed sheet, then copies that sheet into a spaced layout with
 * repeated borders. Surfaces and transitions are written pixel by pixel straight into the image
 * memory; the vector details are painted over them afterwards. Both functions number tiles row by
 * row from the same constants, so extrudeTiles expects a sheet of exactly the layout
 * renderTileSheet makes.
 */
#include "TileSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GroundEdges.h"
#include "Noise.h"

namespace tiles {

namespace {

uint32_t packPixel(const artkit::Rgba& c)
{
    // Clamping keeps an out-of-range channel from spilling into its neighbour's bits; 0.5 becomes
    // 127.5 and rounds to 128.
    auto ch = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    // Alpha is fixed at 255 and c's own is ignored, so the premultiplied colour equals the plain
    // one.
    return 0xFF000000u | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

}  // namespace

artkit::Canvas renderTileSheet(const Theme& theme)
{
    artkit::Canvas sheet(kSheetColumns * kTile, kSheetRows * kTile);
    cairo_surface_t* s = sheet.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    auto put = [&](int tile, int x, int y, const artkit::Rgba& c) {
        // Tile 19 is column 3, row 2, so its pixels start at (96, 64).
        int px = (tile % kSheetColumns) * kTile + x, py = (tile / kSheetColumns) * kTile + y;
        reinterpret_cast<uint32_t*>(data + py * stride)[px] = packPixel(c);
    };
    for (int variant = 0; variant < 8; ++variant) {
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                put(variant, x, y, groundPixel(theme.a, x, y));
                put(8 + variant, x, y, groundPixel(theme.b, x, y));
            }
        }
    }
    for (int corners = 0; corners < 16; ++corners) {
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                put(16 + corners, x, y, transitionPixel(theme, corners, x, y));
                put(kWornA + corners, x, y, wornPatchPixel(theme.a, theme.aWorn, theme.aSeam, corners, x, y));
                put(kWornB + corners, x, y, wornPatchPixel(theme.b, theme.bWorn, theme.bSeam, corners, x, y));
                put(kFeature + corners, x, y, featurePixel(theme, corners, x, y));
            }
        }
    }
    // Cairo must be told of the direct writes before it draws on the surface again, or it may work
    // from stale contents.
    cairo_surface_mark_dirty(s);
    cairo_t* cr = sheet.cr();
    for (int variant = 1; variant < 8; ++variant) {
        paintGroundDetails(cr, theme.a, variant, variant * kTile, 0);
        paintGroundDetails(cr, theme.b, variant, variant * kTile, kTile);
    }
    return sheet;
}

}  // namespace tiles

namespace tiles {

artkit::Canvas extrudeTiles(const artkit::Canvas& sheet)
{
    // Tile 9 (column 1, row 1) is read from (32, 32) and written at (35, 35), since a step is 34.
    const int step = kTile + kSheetSpacing;
    artkit::Canvas out(2 * kSheetMargin + kSheetColumns * step - kSheetSpacing,
                       2 * kSheetMargin + kSheetRows * step - kSheetSpacing);
    cairo_surface_t* src = sheet.surface();
    cairo_surface_t* dst = out.surface();
    cairo_surface_flush(src);
    cairo_surface_flush(dst);
    const unsigned char* in = cairo_image_surface_get_data(src);
    unsigned char* o = cairo_image_surface_get_data(dst);
    int inStride = cairo_image_surface_get_stride(src), outStride = cairo_image_surface_get_stride(dst);
    for (int tile = 0; tile < kSheetColumns * kSheetRows; ++tile) {
        int sx = (tile % kSheetColumns) * kTile, sy = (tile / kSheetColumns) * kTile;
        int dx = kSheetMargin + (tile % kSheetColumns) * step, dy = kSheetMargin + (tile / kSheetColumns) * step;
        // Running from -1 to 32 writes 34 pixels, exactly one step, so neighbouring blocks touch
        // and no pixel of the output stays unwritten. Clamping repeats the border: -1 reads 0 and
        // 32 reads 31, corners included.
        for (int y = -1; y <= kTile; ++y) {
            int cy = std::clamp(y, 0, kTile - 1);
            for (int x = -1; x <= kTile; ++x) {
                int cx = std::clamp(x, 0, kTile - 1);
                uint32_t p = reinterpret_cast<const uint32_t*>(in + (sy + cy) * inStride)[sx + cx];
                reinterpret_cast<uint32_t*>(o + (dy + y) * outStride)[dx + x] = p;
            }
        }
    }
    cairo_surface_mark_dirty(dst);
    return out;
}

}  // namespace tiles
