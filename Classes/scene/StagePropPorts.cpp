/*
 * Connects the drops on the map with the hero, the HUD, the saved gift states and the equipped
 * guns. Hero and HUD are looked up on each call and skipped when absent, while gift states and
 * equipped guns live in the shared GameWorld and change even without a HUD.
 */
#include "scene/StagePropPorts.h"

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "engine/Log.h"
#include "game/utils/Tools.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

namespace {
// Taken from the array itself, so the range checks below follow if its length changes; the
// elements must stay ints.
constexpr int kGiftSlots = static_cast<int>(sizeof(GameWorld::m_aReservedA) / sizeof(int));
}

engine::Vec2 StagePropWorld::heroPosition() const
{
    Hero* hero = m_stage.getm_pHero();
    return hero ? hero->getPosition() : engine::Vec2();
}

void StagePropWorld::heroHitProps(int kind, int value)
{
    if (Hero* hero = m_stage.getm_pHero()) hero->hitProps(kind, value);
}

void StagePropWorld::showDropGoodsTishi()
{
    if (HudLayer* hud = m_stage.getm_pHud()) hud->showDropGoodsTishi();
}

void StagePropWorld::showHasGotAZuanShi(const engine::Vec2& mapPoint)
{
    if (HudLayer* hud = m_stage.getm_pHud()) hud->showHasGotAZuanShi(mapPoint);
}

int StagePropWorld::gunGiftState(int giftId) const
{
    // Gift ids start at 1, so id 1 uses index 0. An id out of range reads as state 0, just like a
    // gift saved with 0.
    if (giftId < 1 || giftId > kGiftSlots) return 0;
    return GameWorld::shared()->m_aReservedA[giftId - 1];
}

void StagePropWorld::setGunGiftState(int giftId, int state)
{
    if (giftId < 1 || giftId > kGiftSlots) {
        engine::log("StagePropWorld: gift id %d has no saved state", giftId);
        return;
    }
    // The state must be stored before writeRMS, so that the record being written can include it.
    GameWorld::shared()->m_aReservedA[giftId - 1] = state;
    GameRecord::writeRMS();
}

void StagePropWorld::pauseBattle()
{
    // Starts from the stage's parent, so the stage's siblings stop as well; a stage without a
    // parent is its own start. resumeBattle picks its start the same way, so the parent must not
    // change in between.
    Tools::pauseAllChildren(m_stage.getParent() ? m_stage.getParent() : &m_stage);
}

void StagePropWorld::resumeBattle()
{
    Tools::resumeAllChildren(m_stage.getParent() ? m_stage.getParent() : &m_stage);
}

bool StagePropWorld::offerGunGift(GunType gun)
{
    HudLayer* hud = m_stage.getm_pHud();
    // False as well when there is no HUD to show the offer.
    return hud && hud->showGunGiftOffer(gun);
}

void StagePropWorld::closeGunGiftOffer()
{
    if (HudLayer* hud = m_stage.getm_pHud()) hud->hideGunGiftOffer();
}

void StagePropWorld::putGunIntoSlot(int slot, GunType gun)
{
    GameWorld* world = GameWorld::shared();
    // Replaces whatever gun the slot held. The table is changed before paddingGunAttribute runs
    // and before the button gets its new picture.
    world->m_mapEquipGun[slot] = gun;
    world->paddingGunAttribute();
    if (HudLayer* hud = m_stage.getm_pHud()) hud->giveGunBtnSprite(gun, hud->getGunButton(slot));
}

int StagePropWorld::slotInHand() const
{
    WeaponManager* weapons = m_stage.getm_pWeaponManager();
    return weapons ? weapons->getm_nCurGun() : -1;
}

void StagePropWorld::refreshGunInHand()
{
    // Asks the HUD to change to the slot already in hand; putGunIntoSlot makes no such request
    // itself.
    const int slot = slotInHand();
    if (HudLayer* hud = m_stage.getm_pHud()) hud->changeGun(slot);
}
