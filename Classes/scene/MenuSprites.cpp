/*
 * Builds menu sprites and buttons from loaded atlas frames and plays the shared click sound; the
 * two builders differ in what a missing frame yields.
 */
#include "scene/MenuSprites.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "platform/MusicHelper.h"

namespace MenuSprites {

engine::Sprite* sprite(const std::string& frame, const engine::Vec2& position)
{
    engine::Sprite* node = engine::Sprite::createWithSpriteFrameName(frame);
    // Callers may use the result unchecked, as MenuSprites' users do when they read its size or
    // add children.
    if (!node) node = engine::Sprite::create();
    node->setPosition(position);
    return node;
}

SpriteButton* button(const std::string& frame, const engine::Vec2& position, engine::Ref* target,
                     SEL_MenuHandler pressedUp)
{
    engine::SpriteFrame* normal = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    if (!normal) {
        engine::logAt(engine::LogLevel::Warning, "menu button frame \"%s\" is missing", frame.c_str());
        return nullptr;
    }
    SpriteButton* button = SpriteButton::createWithFrame(normal, nullptr, nullptr);
    if (!button) return nullptr;
    // Only the normal frame is given, so the zoom is what shows the press.
    button->setZoomInOnHighlight(true);
    button->setPosition(position);
    button->setPressedUpHandler(target, pressedUp);
    return button;
}

void clickSound()
{
    MusicHelper::shared()->playEffect("raw/anjian.mp3");
}

} // namespace MenuSprites
