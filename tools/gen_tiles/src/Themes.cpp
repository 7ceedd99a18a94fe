#include "Themes.h"

namespace tiles {

namespace {
using artkit::hex;
GroundStyle style(Ground kind, uint32_t dark, uint32_t base, uint32_t light)
{
    return {kind, hex(base), hex(dark), hex(light)};
}
}  // namespace

const std::vector<Theme>& themes()
{
    static const std::vector<Theme> all = {
        {"campus", style(Ground::Grass, 0x3f7a2c, 0x5c9c3c, 0x80bb55),
         style(Ground::Paving, 0x9c8a70, 0xc9b796, 0xe2d4b6)},
        {"street", style(Ground::Sidewalk, 0x8c9096, 0xb4b8bd, 0xd2d5d8),
         style(Ground::Asphalt, 0x34373c, 0x4a4e54, 0x5e636a)},
        {"residential", style(Ground::Grass, 0x4c7a30, 0x6a9a42, 0x8eb860),
         style(Ground::Dirt, 0x6e5236, 0x957252, 0xb08e6a)},
        {"police", style(Ground::Concrete, 0x7a7c78, 0x9c9e9a, 0xb6b8b2),
         style(Ground::Asphalt, 0x2e3136, 0x43474e, 0x575c64)},
        {"factory", style(Ground::MetalPlate, 0x50565e, 0x6e757e, 0x8c949c),
         style(Ground::Concrete, 0x6a665e, 0x8a857a, 0xa29d90)},
        {"lab", style(Ground::LabTile, 0x4f7c78, 0x78a59e, 0xa3cbc3),
         style(Ground::Rubble, 0x4a4440, 0x6a625a, 0x8a8076)},
        {"endless", style(Ground::Sand, 0x9c7c4c, 0xc09e68, 0xd8bc88),
         style(Ground::CrackedEarth, 0x6e5238, 0x8e6e4c, 0xa88a64)},
    };
    return all;
}

}  // namespace tiles
