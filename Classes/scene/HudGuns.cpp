// HudLayer: the four gun buttons with the selection frame, the gun change, and the reload
// (its bill, its per-frame filling and the tutorial step it ends).
#include "scene/HudLayer.h"

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "extension/advance/SpriteButton.h"
#include "game/utils/Tools.h"
#include "platform/MusicHelper.h"
#include "scene/HudLayerParts.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"
#include "sprite/PropManager.h"
#include "sprite/WeaponManager.h"

using namespace hudparts;

// Gives the lowest slot that holds a gun, or -1 when the map is empty or holds only GUN_NONE; with
// slot 0 at GUN_NONE and a gun in slot 2 it gives 2.
int HudLayer::getDefaultGunID(const std::map<int, GunType>& slotMap)
{
    for (const auto& entry : slotMap)  // ordered by slot
        if (entry.second != GUN_NONE) return entry.first;
    return -1;
}

SpriteButton* HudLayer::getGunButton(int slot) const
{
    switch (slot) {
    case 0: return m_pFirstGun;
    case 1: return m_pSecondGun;
    case 2: return m_pThirdGun;
    case 3: return m_pFourGun;
    default: return nullptr;
    }
}

void HudLayer::giveGunBtnSprite(GunType gun, SpriteButton* button)
{
    if (!button) return;
    if (engine::SpriteFrame* picture = frameNamed(gunPicture(gun))) button->setNormalFrame(picture);
}

// When two slots carry the same gun, the lower slot's button is returned.
SpriteButton* HudLayer::getBtnAsGunType(GunType gun) const
{
    for (int slot = 0; slot < 4; ++slot)
        if (GameWorld::shared()->getGunTypeOfID(slot) == gun) return getGunButton(slot);
    return nullptr;
}

void HudLayer::setGunZheDangPos(int slot)
{
    if (!m_pGunFrame || slot < 0 || slot > 3) return;
    // Ends a slide still running from a quick earlier press, so two moves do not pull at the frame
    // together.
    m_pGunFrame->stopAllActions();
    m_pGunFrame->runAction(engine::MoveTo::create(0.1f, engine::Vec2(kGunButtonPos[slot].x, 40)));
}

void HudLayer::replaceAGun(int slot)
{
    GameWorld* world = GameWorld::shared();
    world->m_mapEquipGun[slot] = m_eWillReplaceGunType;
    world->paddingGunAttribute();
    giveGunBtnSprite(m_eWillReplaceGunType, getGunButton(slot));
    Tools::resumeAllChildren(getParent());
    m_bNextPressGunIsReplace = false;
}

// The replacement comes first and the gun type is read afterwards, so a slot that was empty is
// judged by its new gun and selected by the same press.
void HudLayer::onGunButton(int slot)
{
    if (m_bNextPressGunIsReplace) {
        // A gun gift on offer goes through the drop manager (its saved state, the resume).
        PropManager* drops = StageScene::stageScene ? StageScene::stageScene->getm_pPropManager() : nullptr;
        if (drops && drops->isGunGiftOffered()) drops->putGiftIntoSlot(slot);
        else replaceAGun(slot);
    }
    const GunType gun = GameWorld::shared()->getGunTypeOfID(slot);
    if (gun < 0 || gun >= kGunCount) return;  // an empty slot
    changeGun(slot);
    setGunZheDangPos(slot);
}

void HudLayer::onm_pFirstGunPressed(engine::Ref*) { onGunButton(0); }
void HudLayer::onm_pSecondGunPressed(engine::Ref*)
{
    if (gameState() == GAME_STATE_TEACHING_BOMB_KILL) return;
    onGunButton(1);
}
void HudLayer::onm_pThirdGunPressed(engine::Ref*) { onGunButton(2); }
void HudLayer::onm_pFourGunPressed(engine::Ref*) { onGunButton(3); }

// Sets the slot through the hero, or directly on the weapon manager when there is no hero. Shoot
// attributes and read-outs come last because they depend on the slot just set.
void HudLayer::changeGun(int slot)
{
    if (Hero* hero = stageHero()) hero->changeGunType(slot);
    else if (WeaponManager* weapons = stageWeapons()) weapons->setm_nCurGun(slot);
    // The reload button ignores slots 4 and 5; their clip is filled here each time they are
    // selected.
    if (slot == 4 || slot == 5) {
        if (float* row = slotRow(slot)) row[kColLoaded] = row[kColCapacity];
    }
    if (WeaponManager* weapons = stageWeapons()) weapons->changeCurGunShootAttribute();
    updateAllShow();
}

// ---------------------------------------------------------------- reload

void HudLayer::onAndBulletBtnPressed(engine::Ref*)
{
    const int state = gameState();
    if (state == GAME_STATE_TEACHING_MOVE || state == GAME_STATE_TEACHING_KILL_ENEMY) return;
    const int slot = slotInHand();
    float* row = slotRow(slot);
    // The null test stands before the index into m_aGunReloading. A slot already filling is
    // refused, so a second tap is not billed again.
    if (!row || slot == 4 || slot == 5 || m_aGunReloading[slot]) return;
    const float loaded = row[kColLoaded], capacity = row[kColCapacity];
    GameWorld* world = GameWorld::shared();
    const float perBullet = world->getValueOfGunAttribute(world->getGunTypeOfID(slot), GUN_ATTR_BULLET_MONEY, GUN_MODE_VALUE);
    float missing = 0, bill = 0;
    const float coins = static_cast<float>(MoneyData::shared()->getCoinsNum());
    if (!WeaponManager::planReload(loaded, capacity, coins, perBullet, missing, bill)) {
        // The reloading lesson's clip may be full (its enemy's step refills an empty gun) and
        // its fire stick is off: the tap itself ends the lesson, or it could never end.
        if (state == GAME_STATE_TEACHING_FILL_DANJIA && loaded >= capacity) finishReload(slot);
        return;
    }
    // The cast drops the fraction: a bill of 12.7 takes 12 coins, and one below 1 takes none but
    // still reloads.
    const int cost = static_cast<int>(bill);
    if (cost > 0) {
        MoneyData::shared()->alertCoinsNum(-cost);
        if (Hero* hero = stageHero()) hero->showPromptOnBody(ActionSprite::PROMPT_COST, cost);
    }
    // The whole bill is paid by now; advanceReload only fills. The target can lie below the
    // capacity: 5 loaded and 10 missing give 15, even in a clip of 30.
    row[SLOT_ATTR_RELOAD_TARGET] = loaded + missing;
    m_aGunReloading[slot] = 1;
    MusicHelper::shared()->playEffect("raw/reload.mp3");
}

// Clears the flag after any reload, but removes the hints, sets the stage running and records the
// step only in the reloading lesson. That state change keeps a later call from doing it again.
void HudLayer::finishReload(int slot)
{
    m_aGunReloading[slot] = 0;
    if (gameState() != GAME_STATE_TEACHING_FILL_DANJIA) return;
    removeChildByTag(kTeachTags[2], true);
    removeChildByTag(kTeachTags[3], true);
    if (StageScene::stageScene) StageScene::stageScene->setm_nGameState(GAME_STATE_RUNNING);
    GameWorld::shared()->doCompleteTeachingType(111);
}

// Fills only the slot in hand; changeGun leaves the flag and target of the slot it leaves alone,
// so that reload waits until the gun is back.
void HudLayer::advanceReload()
{
    const int slot = slotInHand();
    float* row = slotRow(slot);
    Hero* hero = stageHero();
    engine::Node* ring = hero ? hero->getm_pAndBulletProgressTimer() : nullptr;
    if (row && m_aGunReloading[slot]) {
        if (ring) ring->setVisible(true);
        if (hero && row[kColCapacity] > 0) hero->updateAndBulletProgress(row[kColLoaded] / row[kColCapacity]);
        // The step is added per call, not per second. With 28 of 30 loaded and a target of 30, a
        // step of 3 reaches 31, is cut to 30 and finishes in the same frame; a step of 2 lands on
        // 30 and finishes in the next.
        if (row[kColLoaded] < row[SLOT_ATTR_RELOAD_TARGET]) row[kColLoaded] += row[kColReloadStep];
        else finishReload(slot);
        if (row[kColLoaded] > row[kColCapacity]) {
            row[kColLoaded] = row[kColCapacity];
            if (m_aGunReloading[slot]) finishReload(slot);
        }
        updateAllShow();
    } else if (ring) {
        ring->setVisible(false);
    }
}
