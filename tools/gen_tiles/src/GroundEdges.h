// GroundEdges: the pixels of the tiles where two looks of the ground meet: the transitions
// from ground A to ground B or C (in the theme's edge styles) and the worn patches of one ground.
// Both are decided by the tile's four corners, and a border pixel depends only on the two
// corners at the ends of its edge, so tiles that agree on shared corners join seamlessly.
#pragma once

#include "Themes.h"

namespace tiles {

// Corner bits: 1 NW, 2 NE, 4 SW, 8 SE.
// Pixel (x, y) of the A-to-B transition tile whose set bits are the corners of ground B.
artkit::Rgba transitionPixel(const Theme& theme, int corners, int x, int y);
// Pixel (x, y) of the A-to-C tile whose set bits are the corners of ground C (beds, planters).
artkit::Rgba featurePixel(const Theme& theme, int corners, int x, int y);
// Pixel (x, y) of a tile of one ground whose set bits are the corners of its worn look.
artkit::Rgba wornPatchPixel(const GroundStyle& plain, const GroundStyle& worn, double seam, int corners, int x, int y);

}  // namespace tiles
