// The file names a layout holds (its atlases, picture files, digit strips and font files)
// obey the asset rule of every name found inside an asset file: one that leaves the assets
// is logged with the layout's name and treated as missing.
#pragma once

#include "engine/UIWidgetDescription.h"

#include <string>

namespace engine {

void keepLayoutReferencesInsideAssets(LayoutDescription& layout, const std::string& layoutFile);

} // namespace engine
