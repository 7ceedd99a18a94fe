// GroundMaterials: the ground surfaces of the stage themes, as pixel functions that repeat
// every tile (so any two tiles of one surface meet without a seam) plus details painted
// only inside a tile (so variants differ without breaking the seams).
#pragma once

#include <cairo.h>

#include <cstdint>

#include "artkit/Palette.h"

namespace tiles {

enum class Ground {
    Grass, Paving, Asphalt, Sidewalk, Concrete, MetalPlate, Dirt, LabTile, Rubble, Sand, CrackedEarth, CrackedAsphalt,
    FlowerBed
};

struct GroundStyle {
    Ground kind;
    artkit::Rgba base;
    artkit::Rgba dark;
    artkit::Rgba light;
    uint32_t seed = 17;  // of the surface's texture: another seed, another random pattern
};

// The colour of pixel (x, y) of a tile (0..31): the same in every tile of the surface.
artkit::Rgba groundPixel(const GroundStyle& style, int x, int y);
// Details of variant 1..7 (cracks, stains, pebbles, flowers...) on the tile at (ox, oy);
// variant 0 is the plain surface. Nothing is painted within 3 pixels of the edges.
void paintGroundDetails(cairo_t* cr, const GroundStyle& style, int variant, double ox, double oy);

}  // namespace tiles
