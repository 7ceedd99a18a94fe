/*
 * Gives the HUD its lookups into the running battle: hero, weapon manager, a slot's attribute row,
 * gun pictures and frame sprites. The stage pointer is read again at each call, so without a stage
 * the answer is null or -1, and callers test for that.
 */
#include "scene/HudLayerParts.h"

#include "data/GameWorld.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "scene/StageScene.h"
#include "sprite/WeaponManager.h"

namespace hudparts {

Hero* stageHero()
{
    return StageScene::stageScene ? StageScene::stageScene->getm_pHero() : nullptr;
}

WeaponManager* stageWeapons()
{
    return StageScene::stageScene ? StageScene::stageScene->getm_pWeaponManager() : nullptr;
}

int slotInHand()
{
    WeaponManager* weapons = stageWeapons();
    return weapons ? weapons->getm_nCurGun() : -1;
}

float* slotRow(int slot)
{
    // The -1 of slotInHand fails this test, so slotRow(slotInHand()) may be called without a check
    // between.
    return slot >= 0 && slot < kEquipSlotCount ? GameWorld::shared()->m_aSlotGunAttribute[slot] : nullptr;
}

const char* gunPicture(GunType gun)
{
    // Indexed by the gun's number, so the order must follow GunType; a kGunCount above the names
    // listed would leave null entries.
    static const char* const pictures[kGunCount] = {
        "shouqiangxiao1.png", "jiqiangx1.png", "sandanx1.png", "jujix1.png", "shouqiangxiao2.png", "jiqiangx2.png",
        "sandanx2.png", "jujix2.png", "shouqiangxiao3.png", "jiqiangx3.png", "sandanx3.png", "jujix3.png",
        "shouqiangxiao4.png", "jiqiangx4.png", "sandanx4.png", "jujix4.png", "jiatlx.png", "rpgx.png"};
    return gun >= 0 && gun < kGunCount ? pictures[gun] : "kuang_zhuangbei.png";
}

engine::SpriteFrame* frameNamed(const char* name)
{
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

engine::Sprite* frameSprite(const char* name, const engine::Vec2& position)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    sprite->setPosition(position);
    return sprite;
}

} // namespace hudparts
