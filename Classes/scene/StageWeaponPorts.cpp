/*
 * Passes the weapon manager's requests on to the HUD and the hero. The lookups hud() and hero()
 * give null while the stage or the object is absent; commands then do nothing and queries answer
 * false, zero or an empty rectangle, so callers need no test of their own.
 */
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

// This flag and the next are static members of HudLayer, so they can be read with no HUD present.
bool StageWeaponHudPort::isShooting() const { return HudLayer::m_bIsShooting; }
bool StageWeaponHudPort::isMoveHeld() const { return HudLayer::m_bIsHeld; }
bool StageWeaponHudPort::isGunReloading(int slot) const { return hud() && hud()->isGunReloading(slot); }
void StageWeaponHudPort::changeGun(int slot)
{
    if (HudLayer* h = hud()) h->changeGun(slot);
}
void StageWeaponHudPort::startReload()
{
    // Goes through the HUD's own button handler, with a null sender because no button was pressed.
    if (HudLayer* h = hud()) h->onAndBulletBtnPressed(nullptr);
}
void StageWeaponHudPort::updateGunCapacityValue(int slot)
{
    if (HudLayer* h = hud()) h->updateGunCapacityValue(slot);
}
void StageWeaponHudPort::updateCurAndBulletSpriteShow()
{
    if (HudLayer* h = hud()) h->updateCurAndBulletSpriteShow();
}
void StageWeaponHudPort::updateAllShow()
{
    if (HudLayer* h = hud()) h->updateAllShow();
}

void StageWeaponHeroPort::updateGunBoundingBox()
{
    if (Hero* h = hero()) h->updateGunBoundingBox();
}
engine::Rect StageWeaponHeroPort::getm_rGunRedRect() const { return hero() ? hero()->getm_rGunRedRect() : engine::Rect(); }
float StageWeaponHeroPort::getm_fRadians() const { return hero() ? hero()->getm_fRadians() : 0.0f; }
void StageWeaponHeroPort::showFirePose(int heroState)
{
    // The facing is worked out from the hero's current angle at each shot.
    if (Hero* h = hero()) h->changeAction(heroState, Hero::getDir_From_To_Point(h->getm_fRadians()), false);
}
engine::Rect StageWeaponHeroPort::getm_rBodyGreenRect() const
{
    return hero() ? hero()->getm_rBodyGreenRect() : engine::Rect();
}
void StageWeaponHeroPort::do_Hurt(float damage)
{
    if (Hero* h = hero()) h->do_Hurt(damage);
}

WeaponManager* createStageWeaponManager()
{
    auto* weapons = new WeaponManager();
    weapons->adoptHud(std::make_unique<StageWeaponHudPort>());
    weapons->adoptHero(std::make_unique<StageWeaponHeroPort>());
    // Read once, unlike the HUD and hero: a map the stage gets later does not reach the manager
    // through here.
    if (StageScene::stageScene) weapons->setMap(StageScene::stageScene->getm_pHTMXTiledMap());
    return weapons;
}
