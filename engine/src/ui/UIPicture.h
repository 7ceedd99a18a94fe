// Pictures for widgets: a frame of the frame registry or a whole picture file, as a
// retained sprite frame. A missing frame or file yields null and is logged once per name.
#pragma once

#include "engine/UIWidgetDescription.h"

#include <string>

namespace engine {

class SpriteFrame;

// A frame (autoreleased or owned by a cache) for the picture, or null.
SpriteFrame* uiPictureFrame(const std::string& name, TextureResType type);

} // namespace engine
