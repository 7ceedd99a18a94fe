// The level bot's pilot: what a careful player does each frame. It walks away from the
// enemies near it (a field of danger sampled in sixteen directions, around walls, with a
// pull toward open ground and toward drops when nothing is close), aims the fire stick at
// the nearest enemy it can hit, reloads an empty gun, bombs or freezes a crowd or a boss,
// spends a full anger gauge when pressed, and answers the battle's dialogs and tutorials.
#include "BotSetUp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "game/advance/XSkillButton.h"
#include "map/HTMXTiledMap.h"
#include "map/RayAlgorithm.h"
#include "scene/GamingDialogLayer.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/Bullet.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyKinds.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/Prop.h"
#include "sprite/PropManager.h"
#include "sprite/Turret.h"
#include "sprite/TempOutDoor.h"
#include "sprite/WeaponManager.h"

namespace levelbot {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kDirections = 16;
constexpr float kDangerRadius = 270.0f;  // enemies farther than this do not push the hero
constexpr float kStickReach = 55.0f;     // how far from a stick's centre the finger holds it
constexpr int kRingTag = 1111;           // the walking lesson's target ring on the map

constexpr float kBehindWall = 700.0f;  // what a bullet wall adds to a target's distance
constexpr int kEnemyDead = 4;
constexpr int kEnemyGone = 5;

bool alive(const Enemy* enemy)
{
    const int state = enemy->getm_eCurActionState();
    return state != kEnemyDead && state != kEnemyGone && !enemy->getm_bRemove();
}

bool isBig(const Enemy* enemy)
{
    return EnemyKinds::isBoss(enemy->getm_nClass_Id());
}

uint64_t mix(uint64_t hash, double value)
{
    const auto bits = static_cast<uint64_t>(static_cast<int64_t>(value * 1000.0));
    return (hash ^ bits) * 1099511628211ull;
}

engine::Vec2 unit(float radians)
{
    return engine::Vec2(std::cos(radians), std::sin(radians));
}

float mapWidth(const HTMXTiledMap* map)
{
    return map->getTileSize().width * static_cast<float>(map->getColumns());
}

float mapHeight(const HTMXTiledMap* map)
{
    return map->getTileSize().height * static_cast<float>(map->getRows());
}

bool walkable(const HTMXTiledMap* map, const engine::Vec2& point)
{
    const float margin = 24.0f;
    if (point.x < margin || point.y < margin || point.x > mapWidth(map) - margin || point.y > mapHeight(map) - margin)
        return false;
    return !map->isPointInCollides_People(point, true);
}

// How far the hero can walk from `from` along `dir` (up to `reach`) before a wall: the
// hero's own step tests points, so thin walls count as much as thick ones.
float clearDistance(const HTMXTiledMap* map, const engine::Vec2& from, const engine::Vec2& dir, float reach)
{
    for (float d = 6.0f; d <= reach; d += 6.0f)
        if (!walkable(map, from + dir * d)) return d - 6.0f;
    return reach;
}

// Bullets that hurt the hero (turrets', shooters'), and the turrets with their reach,
// gathered once a frame.
std::vector<engine::Vec2> g_hostileBullets;
struct TurretReach {
    engine::Vec2 at;
    float reach;
};
std::vector<TurretReach> g_turrets;

// How hard the enemies press on a point: each near live enemy adds up to 1 (a boss 3),
// more the closer it is; a hostile bullet close by adds up to 1.5.
float danger(const std::vector<Enemy*>& enemies, const engine::Vec2& point)
{
    float sum = 0;
    // A turret's bullets are too fast to dodge: its reach is to be kept out of.
    for (const TurretReach& turret : g_turrets) {
        const float inside = turret.reach + 40.0f - point.distance(turret.at);
        if (inside > 0) sum += 2.5f * std::min(1.0f, inside / 120.0f);
    }
    for (const engine::Vec2& bullet : g_hostileBullets) {
        const float d = point.distance(bullet);
        if (d < 90.0f) sum += 1.5f * (90.0f - d) / 90.0f;
    }
    for (const Enemy* enemy : enemies) {
        if (!alive(enemy)) continue;
        const float d = point.distance(enemy->getPosition());
        if (d >= kDangerRadius) continue;
        const float near = (kDangerRadius - d) / kDangerRadius;
        sum += near * near * (isBig(enemy) ? 3.0f : 1.0f);
    }
    return sum;
}

// Share of eight probes 110 points around a point that are walkable: corners and walls
// are traps.
float openness(const HTMXTiledMap* map, const engine::Vec2& point)
{
    int open = 0;
    for (int i = 0; i < 8; ++i)
        if (walkable(map, point + unit(static_cast<float>(i) * kPi / 4) * 110.0f)) ++open;
    return static_cast<float>(open) / 8.0f;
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

void BattlePilot::steer(StageScene* stage)
{
    Hero* hero = stage->getm_pHero();
    HTMXTiledMap* map = stage->getm_pHTMXTiledMap();
    EnemyManager* manager = stage->getm_pEnemyManager();
    if (!map || !manager) return;
    const engine::Vec2 at = hero->getPosition();
    const int state = stage->getm_nGameState();

    // The walking lesson: straight to its ring.
    if (state == GAME_STATE_TEACHING_MOVE) {
        if (engine::Node* ring = map->getChildByTag(kRingTag)) {
            const engine::Vec2 to = ring->getPosition() - at;
            holdMoveStick(to.length() > 8.0f, std::atan2(to.y, to.x));
        } else {
            holdMoveStick(false, 0);
        }
        return;
    }
    if (state == GAME_STATE_TEACHING_BOMB_KILL) {
        holdMoveStick(false, 0);
        return;
    }

    g_hostileBullets.clear();
    if (WeaponManager* weapons = stage->getm_pWeaponManager())
        if (engine::Array* bullets = weapons->getm_pBullets())
            for (engine::Ref* object : *bullets) {
                auto* bullet = static_cast<Bullet*>(object);
                if (bullet->getm_fHurtToHero() > 0 && at.distance(bullet->getPosition()) < 300.0f)
                    g_hostileBullets.push_back(bullet->getPosition());
            }

    g_turrets.clear();
    for (const auto& entry : manager->getm_pPTEnemys())
        if (!entry.second->bCanNotHurtPT())
            g_turrets.push_back({entry.second->getPosition(), static_cast<float>(entry.second->getAttackDistance())});

    const std::vector<Enemy*>& enemies = manager->getm_pEnemys();
    crowd_ = 0;
    bossNear_ = false;
    for (const Enemy* enemy : enemies) {
        if (!alive(enemy)) continue;
        const float d = at.distance(enemy->getPosition());
        if (d < 220.0f) ++crowd_;
        if (isBig(enemy) && d < 300.0f) bossNear_ = true;
    }
    const float here = danger(enemies, at);

    // Where to go besides away: a drop while nothing is close, a target that cannot be shot
    // from here (a door or a turret never comes to the hero; always), round walls.
    bool haveGoal = false;
    float goalWeight = 0;
    engine::Vec2 goal;
    if (here < 0.25f) {
        float best = 500.0f;
        if (PropManager* drops = stage->getm_pPropManager())
            if (engine::Array* props = drops->getm_pProps())
                for (engine::Ref* object : *props) {
                    auto* prop = dynamic_cast<Prop*>(object);
                    if (!prop || prop->getm_bRemove()) continue;
                    const float d = at.distance(prop->getPosition());
                    if (d > 10.0f && d < best && danger(enemies, prop->getPosition()) < 0.3f) {
                        best = d;
                        goal = prop->getPosition();
                        haveGoal = true;
                        goalWeight = 0.8f;
                    }
                }
    }
    if (!haveGoal && haveGoal_ && at.distance(goal_) > 150.0f && (here < 0.05f || goalIsStructure_)) {
        haveGoal = true;
        goal = goal_;
        goalWeight = goalIsStructure_ && here > 0.05f ? std::max(0.0f, 0.6f - 0.8f * here) : 0.8f;
    }
    if (haveGoal) {
        if (!paths_) paths_.reset(new RayAlgorithm(map));
        engine::Vec2 next;
        paths_->findPath(at, goal, next, 0, 24);
        goal = next;
    }
    if (!haveGoal && here < 0.05f) {
        holdMoveStick(false, 0);  // stand and shoot
        return;
    }

    float bestScore = -1e9f;
    float bestRadians = 0;
    bool move = false;
    // Standing still is a choice too, scored like a step.
    if (!haveGoal) bestScore = -here * 1.6f + 0.3f * openness(map, at);
    for (int i = 0; i < kDirections; ++i) {
        const float radians = static_cast<float>(i) * 2 * kPi / kDirections - kPi;
        const engine::Vec2 dir = unit(radians);
        const float clear = clearDistance(map, at, dir, 100.0f);
        if (clear < 18.0f) continue;
        const engine::Vec2 near = at + dir * std::min(clear, 40.0f);
        const engine::Vec2 far = at + dir * clear;
        float score = -0.5f * danger(enemies, near) - danger(enemies, far);
        score += 0.5f * openness(map, far) - 0.6f * (1.0f - clear / 100.0f);
        if (haveGoal) {
            const engine::Vec2 to = goal - at;
            score += goalWeight * (dir.x * to.x + dir.y * to.y) / std::max(1.0f, to.length());
        }
        // Keep going the same way unless another way is clearly better (no dithering).
        if (moveHeld_) score += 0.15f * std::cos(radians - moveRadians_);
        if (score > bestScore) {
            bestScore = score;
            bestRadians = radians;
            move = true;
        }
    }
    holdMoveStick(move, bestRadians);
}

void BattlePilot::aim(StageScene* stage)
{
    const int state = stage->getm_nGameState();
    if (state == GAME_STATE_TEACHING_MOVE || state == GAME_STATE_TEACHING_FILL_DANJIA ||
        state == GAME_STATE_TEACHING_BOMB_KILL) {
        holdFireStick(false, 0);
        return;
    }
    Hero* hero = stage->getm_pHero();
    HTMXTiledMap* map = stage->getm_pHTMXTiledMap();
    EnemyManager* manager = stage->getm_pEnemyManager();
    if (!map || !manager) return;
    const engine::Vec2 at = hero->getPosition();

    // Targets behind a bullet wall count as much farther.
    struct Pick {
        bool found = false;
        float score = 1e9f;
        engine::Vec2 at;
    };
    auto consider = [&](Pick& pick, const engine::Vec2& position) {
        float d = at.distance(position);
        if (d > 1400.0f) return;
        if (!map->getFromPointToPointCollides_Bullet(at, position).empty()) d += kBehindWall;
        if (d < pick.score) pick = Pick{true, d, position};
    };
    Pick enemy, structure;
    for (Enemy* one : manager->getm_pEnemys())
        if (alive(one) && !one->bCanNotHurt()) {
            // The middle of the box bullets hit.
            const engine::Rect box = one->getm_rGreenRect();
            consider(enemy, box.size.width > 0 ? engine::Vec2(box.getMidX(), box.getMidY()) : one->getPosition());
        }
    for (const auto& entry : manager->getm_pTempOutDoors())
        if (!entry.second->bCanNotHurtPT()) consider(structure, entry.second->getPosition());
    for (const auto& entry : manager->getm_pPTEnemys())
        if (!entry.second->bCanNotHurtPT()) consider(structure, entry.second->getPosition());

    // A door keeps sending and holds its wave open, a turret keeps shooting: they come first
    // when in sight, unless an enemy is at hand.
    const bool structureFirst = structure.found && structure.score < kBehindWall && (!enemy.found || enemy.score >= 90.0f);
    const Pick& chosen = structureFirst || !enemy.found ? structure : enemy;
    // Out of sight: a structure is walked to, an enemy only when nothing presses.
    goalIsStructure_ = structure.found && (structure.score >= kBehindWall || at.distance(structure.at) > 450.0f);
    haveGoal_ = goalIsStructure_ || (chosen.found && chosen.score >= kBehindWall);
    if (goalIsStructure_) goal_ = structure.at;
    else if (haveGoal_) goal_ = chosen.at;
    if (!chosen.found) {
        holdFireStick(false, 0);
        return;
    }
    const engine::Vec2 target = chosen.at;
    const engine::Vec2 to = target - at;
    holdFireStick(true, std::atan2(to.y, to.x));
}

void BattlePilot::useButtons(StageScene* stage, HudLayer* hud)
{
    const int state = stage->getm_nGameState();
    WeaponManager* weapons = stage->getm_pWeaponManager();
    Hero* hero = stage->getm_pHero();

    // An empty gun is reloaded (the best gun is carried first, so the bot keeps to it); the
    // reloading lesson wants its tap too.
    if (weapons && frame_ >= nextReloadTap_) {
        const int slot = weapons->getm_nCurGun();
        if (state == GAME_STATE_TEACHING_FILL_DANJIA || (weapons->isCurIdBulletIsNULL() && !hud->isGunReloading(slot))) {
            hud->onAndBulletBtnPressed(nullptr);
            nextReloadTap_ = frame_ + 30;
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
    paths_.reset();
    holdMoveStick(false, moveRadians_);
    holdFireStick(false, fireRadians_);
}

} // namespace levelbot
