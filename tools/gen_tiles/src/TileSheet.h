// TileSheet: one theme's tile-set picture, 8 x 4 tiles of 32 x 32:
//   row 0: ground A, variants 0-7 (0 plain); row 1: ground B, variants 0-7;
//   rows 2-3: the 16 corner transitions, index = NW + 2 NE + 4 SW + 8 SE (bit set = B).
// Every tile joins seamlessly with every other tile whose shared corners agree.
#pragma once

#include "Themes.h"
#include "artkit/Canvas.h"

namespace tiles {

constexpr int kSheetColumns = 8;
constexpr int kSheetRows = 4;

artkit::Canvas renderTileSheet(const Theme& theme);
// The sheet index (row-major, 0-based) of a transition tile.
constexpr int transitionIndex(bool nw, bool ne, bool sw, bool se)
{
    return 16 + (nw ? 1 : 0) + (ne ? 2 : 0) + (sw ? 4 : 0) + (se ? 8 : 0);
}

}  // namespace tiles
