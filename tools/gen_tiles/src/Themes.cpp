/*
 * Holds a fixed table that gives each stage theme its surfaces, colours, seam strengths and edge
 * kinds. Two small helpers turn a surface kind and three hex colours into a GroundStyle, one with
 * the default texture seed and one with a different seed. The tile renderer takes one row of the
 * table at a time, and main loops over all rows, building each output file name from the row's
 * name.
 */
#include "Themes.h"

namespace tiles {

namespace {
using artkit::hex;
GroundStyle style(Ground kind, uint32_t dark, uint32_t base, uint32_t light)
{
    // The arguments run from dark to light, but the struct stores base first, so they are
    // reordered here. For the campus grass, 0x5c9c3c, the middle argument, lands in base. The seed
    // is left out and keeps its default of 17.
    return {kind, hex(base), hex(dark), hex(light)};
}
// The worn look has its own texture too, so patches also break the tiles' repeat.
GroundStyle worn(Ground kind, uint32_t dark, uint32_t base, uint32_t light)
{
    // Seed 29 instead of the default 17; with the same seed a worn surface would differ from the
    // plain one of its kind in colour only.
    return {kind, hex(base), hex(dark), hex(light), 29};
}
}  // namespace

const std::vector<Theme>& themes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Rows are positional and must follow the field order of Theme: in "street", 0.0 and
    // 0.12 are aSeam and bSeam, and the last two values are ground C and its edge.
    static const std::vector<Theme> all = {
        {"campus", style(Ground::Grass, 0x3f7a2c, 0x5c9c3c, 0x80bb55),
         style(Ground::Paving, 0x9c8a70, 0xc9b796, 0xe2d4b6),
         worn(Ground::Grass, 0x4f7a2c, 0x6f9b41, 0x93b95f),      // dry, trodden grass
         worn(Ground::Paving, 0x8a8568, 0xb5ae8e, 0xd0c9aa),     // mossy slabs
         0.0, 0.0, Edge::GrassEdge,
         style(Ground::FlowerBed, 0x4a3424, 0x6a4a32, 0x866044), Edge::GrassEdge},  // flower beds
        {"street", style(Ground::Sidewalk, 0x8c9096, 0xb4b8bd, 0xd2d5d8),
         style(Ground::Asphalt, 0x34373c, 0x4a4e54, 0x5e636a),
         worn(Ground::Sidewalk, 0x84868b, 0xa9acaf, 0xc5c7ca),   // grimy flags
         worn(Ground::CrackedAsphalt, 0x3a3d41, 0x52555a, 0x666b70),
         0.0, 0.12, Edge::Kerb,
         style(Ground::Grass, 0x3f7a2c, 0x5c9c3c, 0x80bb55), Edge::Kerb},  // planted verges
        {"residential", style(Ground::Grass, 0x4c7a30, 0x6a9a42, 0x8eb860),
         style(Ground::Dirt, 0x6e5236, 0x957252, 0xb08e6a),
         worn(Ground::Grass, 0x42702b, 0x5d903c, 0x81ae56),      // lush clover
         worn(Ground::Dirt, 0x624832, 0x856548, 0x9f8060),       // damp mud
         0.0, 0.0, Edge::GrassEdge,
         style(Ground::Rubble, 0x8a867c, 0xaaa69a, 0xc8c4b8), Edge::GrassEdge},  // gravel
        {"police", style(Ground::Concrete, 0x7a7c78, 0x9c9e9a, 0xb6b8b2),
         style(Ground::Asphalt, 0x2e3136, 0x43474e, 0x575c64),
         worn(Ground::Concrete, 0x73746e, 0x92938e, 0xabaca5),   // stained slabs
         worn(Ground::CrackedAsphalt, 0x34373c, 0x4b4f55, 0x60646b),
         0.0, 0.12, Edge::Kerb,
         style(Ground::Grass, 0x4a7030, 0x628c40, 0x84aa5a), Edge::Kerb},  // planted verges
        {"factory", style(Ground::MetalPlate, 0x50565e, 0x6e757e, 0x8c949c),
         style(Ground::Concrete, 0x6a665e, 0x8a857a, 0xa29d90),
         worn(Ground::MetalPlate, 0x585251, 0x78706b, 0x948c85), // rusty plates
         worn(Ground::Concrete, 0x605c56, 0x7e7a70, 0x969286),   // oil-soaked concrete
         0.15, 0.0, Edge::Painted,
         style(Ground::Rubble, 0x4a463e, 0x66615a, 0x827c72), Edge::Painted},  // gravel pits
        {"lab", style(Ground::LabTile, 0x4f7c78, 0x78a59e, 0xa3cbc3),
         style(Ground::Rubble, 0x4a4440, 0x6a625a, 0x8a8076),
         worn(Ground::LabTile, 0x4a6260, 0x6a8682, 0x8ea8a2),    // soot-stained tiles
         worn(Ground::Rubble, 0x433e3b, 0x605a54, 0x7f766f),
         0.1, 0.0, Edge::Broken,
         style(Ground::Grass, 0x34502a, 0x4a6a36, 0x68884c), Edge::GrassInside},  // moss
        {"endless", style(Ground::Sand, 0x9c7c4c, 0xc09e68, 0xd8bc88),
         style(Ground::CrackedEarth, 0x6e5238, 0x8e6e4c, 0xa88a64),
         worn(Ground::Sand, 0xa78858, 0xcaaa75, 0xe0c796),       // pale drifts
         worn(Ground::CrackedEarth, 0x624a33, 0x806245, 0x987c5a),
         0.0, 0.0, Edge::Soft,
         style(Ground::Grass, 0x6a6a34, 0x8a8a48, 0xa8a862), Edge::GrassInside},  // dry scrub
    };
    return all;
}

}  // namespace tiles
