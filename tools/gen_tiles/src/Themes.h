// Themes: the stage themes and the two ground surfaces of each (A: the main ground,
// B: paths, roads or debris laid over it), each with a second, worn look that the maps lay
// in patches, the way the two grounds meet, and a third ground (C) for small patches in A.
#pragma once

#include <string>
#include <vector>

#include "GroundMaterials.h"

namespace tiles {

// How ground A meets ground B on the transition tiles.
enum class Edge {
    Soft,       // a wavy border with a dark rim (lawn and dirt, sand and earth)
    GrassEdge,    // ground A is grass overhanging the other ground, a shadow under the blades
    GrassInside,  // the same with the grass on the other ground (a verge, a mossy patch)
    Kerb,       // a raised kerb stone between pavement and road, a gutter below it
    Painted,    // a steel lip and hazard stripes where plates end on concrete
    Broken,     // floor tiles broken off jaggedly into rubble
};

struct Theme {
    std::string name;  // file suffix: map/tiles_<name>.png
    GroundStyle a;
    GroundStyle b;
    GroundStyle aWorn;  // the second look of A (dry grass, grimy slabs, rusty plates...)
    GroundStyle bWorn;  // the second look of B (cracked, patched asphalt; damp mud...)
    double aSeam;       // how dark the rim round a worn patch is (a tarmac patch: clear)
    double bSeam;
    Edge edge;
    GroundStyle c;      // small patches inside ground A: flower beds, verges, gravel, moss
    Edge cEdge;         // how A meets C
};

const std::vector<Theme>& themes();

}  // namespace tiles
