// Decorations: the pieces placed on the stage maps (trees, cars, crates, barricades, lab
// tanks ...) and flat ground decals, drawn from the same tilted top-down view as the
// actors and packed into the map atlas "map/mapPic1" (plist + png).
#pragma once

#include <string>
#include <vector>

namespace tiles {

struct DecorationInfo {
    std::string frame;  // frame name in map/mapPic1.plist
    std::string theme;  // theme it belongs to ("any" for decals)
    bool flat;          // a ground decal: place it with "buh" >= 1
};

const std::vector<DecorationInfo>& decorationList();
// Writes <dir>/map/mapPic1.plist and <dir>/map/mapPic1.png.
bool writeDecorationAtlas(const std::string& resourcesDir);

}  // namespace tiles
