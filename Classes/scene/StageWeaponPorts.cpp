#include "scene/StageWeaponPorts.h"

#include <memory>

#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

namespace {

HudLayer* hud() { return StageScene::stageScene ? StageScene::stageScene->getm_pHud() : nullptr; }
Hero* hero() { return StageScene::stageScene ? StageScene::stageScene->getm_pHero() : nullptr; }

} // namespace

bool StageHudPort::isShooting() const { return HudLayer::m_bIsShooting; }
bool StageHudPort::isMoveHeld() const { return HudLayer::m_bIsHeld; }
bool StageHudPort::isGunReloading(int slot) const { return hud() && hud()->isGunReloading(slot); }
void StageHudPort::changeGun(int slot)
{
    if (HudLayer* h = hud()) h->changeGun(slot);
}
void StageHudPort::startReload()
{
    if (HudLayer* h = hud()) h->onAndBulletBtnPressed(nullptr);
}
void StageHudPort::updateGunCapacityValue(int slot)
{
    if (HudLayer* h = hud()) h->updateGunCapacityValue(slot);
}
void StageHudPort::updateCurAndBulletSpriteShow()
{
    if (HudLayer* h = hud()) h->updateCurAndBulletSpriteShow();
}
void StageHudPort::updateAllShow()
{
    if (HudLayer* h = hud()) h->updateAllShow();
}

void StageHeroPort::updateGunBoundingBox()
{
    if (Hero* h = hero()) h->updateGunBoundingBox();
}
engine::Rect StageHeroPort::getm_rGunRedRect() const { return hero() ? hero()->getm_rGunRedRect() : engine::Rect(); }
float StageHeroPort::getm_fRadians() const { return hero() ? hero()->getm_fRadians() : 0.0f; }
void StageHeroPort::showFirePose(int heroState)
{
    if (Hero* h = hero()) h->changeAction(heroState, Hero::getDir_From_To_Point(h->getm_fRadians()), false);
}
engine::Rect StageHeroPort::getm_rBodyGreenRect() const
{
    return hero() ? hero()->getm_rBodyGreenRect() : engine::Rect();
}
void StageHeroPort::do_Hurt(float damage)
{
    if (Hero* h = hero()) h->do_Hurt(damage);
}

WeaponManager* createStageWeaponManager()
{
    auto* weapons = new WeaponManager();
    weapons->adoptHud(std::make_unique<StageHudPort>());
    weapons->adoptHero(std::make_unique<StageHeroPort>());
    if (StageScene::stageScene) weapons->setMap(StageScene::stageScene->getm_pHTMXTiledMap());
    return weapons;
}
