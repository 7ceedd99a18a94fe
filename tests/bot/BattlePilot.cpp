// The level bot's pilot: what a careful player does each frame. It steers the move stick
// (BotSteering.cpp), aims the fire stick (BotAim.cpp), reloads an empty gun, bombs or
// freezes a crowd or a boss, spends a full anger gauge when pressed, answers the battle's
// dialogs and tutorials, and keeps a fingerprint of every frame.
#include "BotSetUp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BotMap.h"
#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "game/advance/XSkillButton.h"
#include "scene/GamingDialogLayer.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

namespace levelbot {

namespace {

constexpr float kStickReach = 55.0f;  // how far from a stick's centre the finger holds it
constexpr int kLoadedColumn = 7;      // a slot's battle attribute: bullets in the clip

uint64_t mix(uint64_t hash, double value)
{
    const auto bits = static_cast<uint64_t>(static_cast<int64_t>(value * 1000.0));
    return (hash ^ bits) * 1099511628211ull;
}

} // namespace

bool BattlePilot::step(int frame)
{
    frame_ = frame;
    StageScene* stage = StageScene::stageScene;
    if (!stage || !stage->getParent() || !stage->getm_pHero() || !stage->getm_pHud()) return false;
    if (firstBattleFrame_ < 0) firstBattleFrame_ = frame;
    HudLayer* hud = stage->getm_pHud();
    record(stage);

    const int state = stage->getm_nGameState();
    if (state == GAME_STATE_WIN || state == GAME_STATE_FAILED) {
        release();
        return true;
    }
    answerDialogs(hud);
    if (state == GAME_STATE_PAUSE_HERO_ENEMY || state == GAME_STATE_NONE) return true;
    aim(stage);
    steer(stage);
    useButtons(stage, hud);
    return true;
}

void BattlePilot::record(StageScene* stage)
{
    Hero* hero = stage->getm_pHero();
    const float hp = hero->getm_fHP();
    if (lastHP_ >= 0 && hp < lastHP_) damageTaken_ += lastHP_ - hp;
    lastHP_ = hp;

    uint64_t hash = mix(fingerprint_, stage->getm_nGameState());
    hash = mix(hash, hero->getPositionX());
    hash = mix(hash, hero->getPositionY());
    hash = mix(hash, hp);
    if (EnemyManager* enemies = stage->getm_pEnemyManager())
        for (const Enemy* enemy : enemies->getm_pEnemys()) {
            hash = mix(hash, enemy->getPositionX());
            hash = mix(hash, enemy->getPositionY());
            hash = mix(hash, enemy->getm_nHP());
        }
    if (WeaponManager* weapons = stage->getm_pWeaponManager()) hash = mix(hash, static_cast<double>(weapons->getBulletsMade()));
    fingerprint_ = hash;
}

void BattlePilot::useButtons(StageScene* stage, HudLayer* hud)
{
    const int state = stage->getm_nGameState();
    WeaponManager* weapons = stage->getm_pWeaponManager();
    Hero* hero = stage->getm_pHero();

    // An empty gun is reloaded (the best gun is carried first, so the bot keeps to it); when
    // the coins cannot pay for a reload, the next carried gun with bullets is taken. The
    // reloading lesson wants its tap too.
    if (weapons && frame_ >= nextReloadTap_) {
        const int slot = weapons->getm_nCurGun();
        const bool empty = weapons->isCurIdBulletIsNULL() && !hud->isGunReloading(slot);
        if (state == GAME_STATE_TEACHING_FILL_DANJIA || (empty && !(reloadTapped_ && slot < 4))) {
            hud->onAndBulletBtnPressed(nullptr);
            reloadTapped_ = true;
            nextReloadTap_ = frame_ + 30;
        } else if (empty) {
            using Press = void (HudLayer::*)(engine::Ref*);
            static const Press kGunButtons[4] = {&HudLayer::onm_pFirstGunPressed, &HudLayer::onm_pSecondGunPressed,
                                                 &HudLayer::onm_pThirdGunPressed, &HudLayer::onm_pFourGunPressed};
            for (int step = 1; step < 4; ++step) {
                const int other = (slot + step) % 4;
                if (GameWorld::shared()->getGunTypeOfID(other) != GUN_NONE &&
                    weapons->getAttributeOfCurGunByID(other, kLoadedColumn) > 0) {
                    (hud->*kGunButtons[other])(nullptr);
                    break;
                }
            }
            reloadTapped_ = false;
            nextReloadTap_ = frame_ + 30;
        } else {
            reloadTapped_ = false;
        }
    }

    if (frame_ >= nextSkillTap_) {
        XSkillButton* bomb = hud->getBombButton();
        XSkillButton* freeze = hud->getFreezeButton();
        const bool hurt = hero->getm_fHP() < 0.5f * hero->getm_fMaxHP();
        if (state == GAME_STATE_TEACHING_BOMB_KILL) {
            if (bomb && bomb->isReady()) bomb->onBtnClickCallBack(nullptr);
            nextSkillTap_ = frame_ + 30;
        } else if (state == GAME_STATE_RUNNING) {
            if (bomb && bomb->isReady() && (crowd_ >= 7 || bossNear_ || (hurt && crowd_ >= 3))) {
                bomb->onBtnClickCallBack(nullptr);
                nextSkillTap_ = frame_ + 60;
            } else if (freeze && freeze->isReady() && (crowd_ >= 5 || (bossNear_ && hurt))) {
                freeze->onBtnClickCallBack(nullptr);
                nextSkillTap_ = frame_ + 60;
            }
        }
    }

    // Anger: spend a full gauge when pressed (the dialog is answered next frame).
    if (state == GAME_STATE_RUNNING && frame_ >= nextAngerTap_ && !hud->angerDialog() && GameWorld::shared()->m_nGamingMode != 1) {
        const int points = hero->getm_nSkillPointNum();
        const float segment = points > 0 ? hero->getm_fMaxAnger() / static_cast<float>(points) : 0;
        if (segment > 0 && hero->getm_fCurAnger() >= segment && (crowd_ >= 4 || bossNear_ ||
                                                                  hero->getm_fCurAnger() >= hero->getm_fMaxAnger())) {
            hud->onUseAngerPointCallBack(nullptr);
            nextAngerTap_ = frame_ + 120;
        }
    }
}

void BattlePilot::answerDialogs(HudLayer* hud)
{
    if (hud->angerDialog()) {
        chooseAngerBoons(hud);
        return;
    }
    // A gun gift: keep the carried guns.
    if (hud->getChildByTag(HudLayer::kGunGiftPromptTag) && frame_ >= nextDialogTap_) {
        hud->onKeepCarriedGunsPressed(nullptr);
        nextDialogTap_ = frame_ + 10;
    }
    // Story texts: turn the pages as a reader would, about three a second.
    if (frame_ < nextDialogTap_) return;
    for (engine::Node* child : hud->getChildren()) {
        auto* dialog = dynamic_cast<GamingDialogLayer*>(child);
        if (dialog && dialog->isShowingText() && !dialog->isClosing()) {
            dialog->onNextPage(nullptr);
            nextDialogTap_ = frame_ + 20;
            return;
        }
    }
}

void BattlePilot::chooseAngerBoons(HudLayer* hud)
{
    if (frame_ < nextDialogTap_) return;
    engine::UILayer* dialog = hud->angerDialog();
    // The health and damage boons first (the costly ones give more), then whatever is left.
    static const int kOrder[HudLayer::kAngerBoons] = {4, 5, 6, 7, 0, 1, 2, 3};
    char name[16];
    for (int choice : kOrder) {
        if (hud->isAngerBoonChosen(choice)) continue;
        std::snprintf(name, sizeof name, "btn_%d", choice);
        if (engine::UIWidget* button = dialog->getWidgetByName(name)) {
            hud->onAngerChooseSelectPressed(button);
            // Unaffordable boons stay unchosen; an affordable one needs no second press.
        }
    }
    hud->onAngerDialogYesPressed(nullptr);
    nextDialogTap_ = frame_ + 10;
}

void BattlePilot::holdMoveStick(bool hold, float radians)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    HudLayer* hud = StageScene::stageScene ? StageScene::stageScene->getm_pHud() : nullptr;
    // A finger a dialog took away is lifted and put down again.
    if (moveHeld_ && hud && hud->moveFingerCount() == 0) {
        touches->dispatchTouch(kMoveFinger, engine::TouchPhase::Ended, HudLayer::kMoveStickCentre);
        moveHeld_ = false;
    }
    const engine::Vec2 point = HudLayer::kMoveStickCentre + unit(radians) * kStickReach;
    if (hold && !moveHeld_) {
        touches->dispatchTouch(kMoveFinger, engine::TouchPhase::Began, point);
        moveHeld_ = true;
    } else if (hold && std::fabs(radians - moveRadians_) > 1e-4f) {
        touches->dispatchTouch(kMoveFinger, engine::TouchPhase::Moved, point);
    } else if (!hold && moveHeld_) {
        touches->dispatchTouch(kMoveFinger, engine::TouchPhase::Ended, point);
        moveHeld_ = false;
    }
    moveRadians_ = radians;
}

void BattlePilot::holdFireStick(bool hold, float radians)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    HudLayer* hud = StageScene::stageScene ? StageScene::stageScene->getm_pHud() : nullptr;
    if (fireHeld_ && hud && hud->fireFingerCount() == 0) {
        touches->dispatchTouch(kFireFinger, engine::TouchPhase::Ended, HudLayer::kFireStickCentre);
        fireHeld_ = false;
    }
    const engine::Vec2 point = HudLayer::kFireStickCentre + unit(radians) * kStickReach;
    if (hold && !fireHeld_) {
        touches->dispatchTouch(kFireFinger, engine::TouchPhase::Began, point);
        fireHeld_ = true;
    } else if (hold && std::fabs(radians - fireRadians_) > 1e-4f) {
        touches->dispatchTouch(kFireFinger, engine::TouchPhase::Moved, point);
    } else if (!hold && fireHeld_) {
        touches->dispatchTouch(kFireFinger, engine::TouchPhase::Ended, point);
        fireHeld_ = false;
    }
    fireRadians_ = radians;
}

BattlePilot::BattlePilot() = default;
BattlePilot::~BattlePilot() = default;

void BattlePilot::release()
{
    holdMoveStick(false, moveRadians_);
    holdFireStick(false, fireRadians_);
}

} // namespace levelbot
