// GameWorld's picture helpers: the gun icons on sprites and layout buttons and the grade
// picture of a small level. They live outside data/ because they work on sprites and
// frames; the frame names themselves come from the world's tables.
#include "data/GameWorld.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UIButton.h"
#include "engine/UIWidgetDescription.h"

namespace {

void showFrame(engine::Sprite* sprite, const char* frameName)
{
    if (!sprite || !frameName) return;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName))
        sprite->setDisplayFrame(frame);
}

} // namespace

void GameWorld::setSpriteGunTextureSmall(engine::Sprite* sprite, GunType gun)
{
    showFrame(sprite, getGunSmallIconFrame(gun));
}

void GameWorld::setSpriteGunTextureBig(engine::Sprite* sprite, GunType gun)
{
    showFrame(sprite, getGunBigIconFrame(gun));
}

void GameWorld::setButtonTextureSmall(engine::UIButton* button, GunType gun)
{
    const char* frame = getGunSmallIconFrame(gun);
    if (!button || !frame) return;
    button->loadTextures(frame, frame, frame, engine::TextureResType::Frame);
}

void GameWorld::setWinSpriteFromHeroHurt(engine::Sprite* sprite, int hurts)
{
    showFrame(sprite, getWinFrameFromHeroHurt(hurts));
}
