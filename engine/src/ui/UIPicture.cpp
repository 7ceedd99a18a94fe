/*
 * Finds the sprite frame for a widget's picture by one of two routes: a lookup in the frame
 * registry, or a texture loaded from a file and wrapped in a frame that covers it whole. Null
 * tells the caller to show no picture.
 */
#include "UIPicture.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <set>

namespace engine {

SpriteFrame* uiPictureFrame(const std::string& name, TextureResType type)
{
    if (name.empty()) return nullptr;
    if (type == TextureResType::Frame) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
        if (!frame) {
            static std::set<std::string> reported;
            // insert().second is true just for a name not yet in the set, which lives as long as
            // the program.
            if (reported.insert(name).second)
                logAt(LogLevel::Warning, "UI: sprite frame \"%s\" not found, the widget shows nothing", name.c_str());
        }
        return frame;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(name);  // logs a missing file
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    return SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

} // namespace engine
