// Themes: the stage themes and the two ground surfaces of each (A: the main ground,
// B: paths, roads or debris laid over it).
#pragma once

#include <string>
#include <vector>

#include "GroundMaterials.h"

namespace tiles {

struct Theme {
    std::string name;  // file suffix: map/tiles_<name>.png
    GroundStyle a;
    GroundStyle b;
};

const std::vector<Theme>& themes();

}  // namespace tiles
