/*
 * Answers the hero's three interfaces by forwarding to the stage, its HUD and its weapon manager.
 * Nothing is cached here, so the hero sees the current values on each call. When the HUD or the
 * weapon manager is absent, commands are ignored and questions get a fixed fallback.
 */
#include "scene/StageHeroPorts.h"

#include "data/GameTypes.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/WeaponManager.h"

// The two held flags belong to the HudLayer class, so they can be read without a HUD object; the
// angles below need one.
bool StageHeroPorts::isMoveHeld() const { return HudLayer::m_bIsHeld; }
bool StageHeroPorts::isShooting() const { return HudLayer::m_bIsShooting; }
// Without a HUD, cosine 1 and sine 0 describe angle 0, so the pair is still a direction of length
// 1.
float StageHeroPorts::moveCos() const { return m_stage.getm_pHud() ? m_stage.getm_pHud()->getm_fMoveRadiansCos() : 1.0f; }
float StageHeroPorts::moveSin() const { return m_stage.getm_pHud() ? m_stage.getm_pHud()->getm_fMoveRadiansSin() : 0.0f; }

void StageHeroPorts::setMoveRadians(float radians)
{
    if (HudLayer* hud = m_stage.getm_pHud()) hud->setm_fMoveRadians(radians);
}

void StageHeroPorts::updateHPSprite()
{
    if (HudLayer* hud = m_stage.getm_pHud()) hud->updateHPSprite();
}

void StageHeroPorts::changeGun(int slot)
{
    if (HudLayer* hud = m_stage.getm_pHud()) hud->changeGun(slot);
}

int StageHeroPorts::curGunType() const
{
    WeaponManager* weapons = m_stage.getm_pWeaponManager();
    return weapons ? weapons->getCurGunType() : GUN_NONE;
}

int StageHeroPorts::curSlot() const
{
    WeaponManager* weapons = m_stage.getm_pWeaponManager();
    // -1 marks "no weapon manager", since 0 could be taken for a slot.
    return weapons ? weapons->getm_nCurGun() : -1;
}

// Sets the current slot only; the previous one is not derived from it, so the caller records that
// through setPreviousSlot.
void StageHeroPorts::setCurSlot(int slot)
{
    if (WeaponManager* weapons = m_stage.getm_pWeaponManager()) weapons->setm_nCurGun(slot);
}

void StageHeroPorts::setPreviousSlot(int slot)
{
    if (WeaponManager* weapons = m_stage.getm_pWeaponManager()) weapons->setm_nPreGun(slot);
}

void StageHeroPorts::topUpCurGun()
{
    if (WeaponManager* weapons = m_stage.getm_pWeaponManager()) weapons->topUpCurGunBullet();
}

int StageHeroPorts::gameState() const { return m_stage.getm_nGameState(); }
HTMXTiledMap* StageHeroPorts::map() const { return m_stage.getm_pHTMXTiledMap(); }
// The size comes from class-wide values of StageScene, so it can be asked for without going
// through map().
engine::Size StageHeroPorts::mapSize() const { return engine::Size(StageScene::m_FMapWidth, StageScene::m_FMapHeight); }
bool StageHeroPorts::isHasAutoSkill(int type) const { return m_stage.isHasAutoSkill(type); }

bool StageHeroPorts::findNearestEnemy(const engine::Vec2& from, float range, engine::Vec2& out) const
{
    // Both the verdict and `out` are left to the stage; nothing is written to `out` here
    // beforehand.
    return m_stage.findNearestEnemy(from, range, out);
}

void StageHeroPorts::addAutoSkill(int type) { m_stage.addAutoSkill(type); }
void StageHeroPorts::doZhengPing() { m_stage.doZhengPing(); }
void StageHeroPorts::do_GameFailed() { m_stage.do_GameFailed(); }
void StageHeroPorts::onTeachingRingReached() { m_stage.onTeachingRingReached(); }
// A const method can hand out the stage as a changeable node because the stage is held by
// reference.
engine::Node* StageHeroPorts::screenEffectsLayer() const { return &m_stage; }
