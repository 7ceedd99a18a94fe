// TileSheet: one theme's tile-set picture, 8 x 10 tiles of 32 x 32:
//   row 0: ground A, variants 0-7 (0 plain); row 1: ground B, variants 0-7;
//   rows 2-3: the 16 corner transitions from A to B, 16 + NW + 2 NE + 4 SW + 8 SE (bit set = B);
//   rows 4-5: ground A with worn patches, 32 + the same corner bits (bit set = worn corner);
//   rows 6-7: ground B with worn patches, 48 + the corner bits;
//   rows 8-9: the transitions from A to ground C, 64 + the corner bits (bit set = C).
// Every tile joins seamlessly with every other tile whose shared corners agree.
#pragma once

#include "Themes.h"
#include "artkit/Canvas.h"

namespace tiles {

constexpr int kSheetColumns = 8;
constexpr int kSheetRows = 10;
// The written picture keeps each tile's border pixels repeated one pixel outwards, so a
// scaled, filtered map never samples a neighbouring tile: margin 1, spacing 2 (272 x 340).
constexpr int kSheetMargin = 1;
constexpr int kSheetSpacing = 2;

// The tiles side by side, without margin or spacing (256 x 320).
artkit::Canvas renderTileSheet(const Theme& theme);
// The same tiles laid out with margin and spacing, borders extruded.
artkit::Canvas extrudeTiles(const artkit::Canvas& sheet);
// The sheet index (row-major, 0-based) of a transition tile.
constexpr int transitionIndex(bool nw, bool ne, bool sw, bool se)
{
    return 16 + (nw ? 1 : 0) + (ne ? 2 : 0) + (sw ? 4 : 0) + (se ? 8 : 0);
}
constexpr int kWornA = 32;  // first tile of ground A's worn patches
constexpr int kWornB = 48;
constexpr int kFeature = 64;  // first tile of the transitions to ground C

}  // namespace tiles
