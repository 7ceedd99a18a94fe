// The level bot's aim: the fire stick points at the nearest target it can hit, spawn doors
// and turrets first when they are in sight, and the pilot notes what it should walk to
// instead (a target behind a wall, or one its shots have not hurt for a while).
#include "BotSetUp.h"

#include <algorithm>
#include <cmath>

#include "BotMap.h"
#include "map/HTMXTiledMap.h"
#include "scene/StageScene.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/TempOutDoor.h"
#include "sprite/Turret.h"

namespace levelbot {

namespace {

constexpr int kStallFrames = 8 * 60;  // no hit points taken off for this long: the shots miss
constexpr int kStructureMissFrames = 5 * 60;  // aimed at a door or turret this long without harm
constexpr int kSkipMissedFrames = 30 * 60;    // then it is left alone this long
constexpr float kPointBlank = 70.0f;           // an enemy this close may stand behind the muzzle
constexpr int kPointBlankMissFrames = 45;      // aimed at that long without harm: back off

} // namespace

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
        const Enemy* who = nullptr;
    };
    auto consider = [&](Pick& pick, const Enemy& one) {
        const engine::Vec2 position = middleOf(one);
        float d = at.distance(position);
        if (d > 1400.0f) return;
        if (wallBetween(map, at, position, true, walls_)) d += kBehindWall;
        if (d < pick.score) pick = Pick{true, d, position, &one};
    };
    auto missed = [&](const Enemy* one) {
        for (const MissedStructure& entry : missedStructures_)
            if (entry.structure == one && frame_ < entry.untilFrame) return true;
        return false;
    };
    Pick enemy, structure;
    // Progress: the hit points left on the field fall. When they have not for a while the
    // shots do not land (a wall the map's answer misses, an enemy stuck out of reach).
    float left = 0;
    for (const Enemy* one : manager->getm_pEnemys())
        if (alive(one)) left += static_cast<float>(one->getm_nHP());
    for (const auto& entry : manager->getm_pTempOutDoors()) left += static_cast<float>(std::max(0, entry.second->getm_nHP()));
    for (const auto& entry : manager->getm_pPTEnemys()) left += static_cast<float>(std::max(0, entry.second->getm_nHP()));
    if (left < leastHPLeft_ - 0.5f || left == 0) {
        leastHPLeft_ = left;
        lastProgressFrame_ = frame_;
    } else if (left > leastHPLeft_) {
        leastHPLeft_ = left;  // newcomers are no progress, but count from here
    }
    stalled_ = frame_ - lastProgressFrame_ > kStallFrames;
    for (Enemy* one : manager->getm_pEnemys())
        if (alive(one) && !one->bCanNotHurt()) {
            consider(enemy, *one);
        }
    for (const auto& entry : manager->getm_pTempOutDoors())
        if (!entry.second->bCanNotHurtPT() && !missed(entry.second))
            consider(structure, *entry.second);
    for (const auto& entry : manager->getm_pPTEnemys())
        if (!entry.second->bCanNotHurtPT() && !missed(entry.second))
            consider(structure, *entry.second);

    // A door keeps sending and holds its wave open, a turret keeps shooting: they come first
    // when in sight, unless an enemy is at hand.
    const bool structureFirst = structure.found && structure.score < kBehindWall && (!enemy.found || enemy.score >= 90.0f);
    const Pick& chosen = structureFirst || !enemy.found ? structure : enemy;
    // A door or turret that the shots aimed at it have not hurt for a while is missed from
    // where the hero stands (the door's senders keep dying, so the progress above never
    // stalls): it is left alone for a while and the next structure is gone for instead.
    if (structure.who != watchedStructure_ || (structure.who && structure.who->getm_nHP() < watchedStructureHP_)) {
        watchedStructure_ = structure.who;
        watchedStructureHP_ = structure.who ? structure.who->getm_nHP() : 0;
        framesShotAtStructure_ = 0;
    }
    if (structureFirst && structure.who) ++framesShotAtStructure_;
    // A turret holds no wave open and is left; a door is walked right up to.
    const bool door = watchedStructure_ && watchedStructure_->getm_nClass_Id() == TempOutDoor::kClassId;
    if (watchedStructure_ && !door && framesShotAtStructure_ > kStructureMissFrames) {
        missedStructures_.erase(std::remove_if(missedStructures_.begin(), missedStructures_.end(),
                                               [&](const MissedStructure& entry) { return frame_ >= entry.untilFrame; }),
                                missedStructures_.end());
        missedStructures_.push_back({watchedStructure_, frame_ + kSkipMissedFrames});
        watchedStructure_ = nullptr;
    }
    walkUpToStructure_ = door && framesShotAtStructure_ > kStructureMissFrames;
    // An enemy right on the hero that the shots do not hurt stands behind the muzzle: the
    // hero backs off it.
    const Enemy* close = !structureFirst && enemy.found && at.distance(enemy.at) < kPointBlank ? enemy.who : nullptr;
    if (close != watchedEnemy_ || (close && close->getm_nHP() < watchedEnemyHP_)) {
        watchedEnemy_ = close;
        watchedEnemyHP_ = close ? close->getm_nHP() : 0;
        framesShotAtEnemy_ = 0;
    }
    if (close) ++framesShotAtEnemy_;
    backOff_ = close && framesShotAtEnemy_ > kPointBlankMissFrames;
    if (backOff_) backOffFrom_ = enemy.at;
    // Out of sight: a structure is walked to, an enemy only when nothing presses.
    goalIsStructure_ = structure.found && (structure.score >= kBehindWall || at.distance(structure.at) > 450.0f ||
                                           walkUpToStructure_ || (stalled_ && structureFirst));
    // A stall close by is a point-blank miss (the muzzle is past the target): stepping back
    // mends it, walking up would not.
    haveGoal_ = goalIsStructure_ ||
                (chosen.found && (chosen.score >= kBehindWall || (stalled_ && at.distance(chosen.at) > 150.0f)));
    if (goalIsStructure_) goal_ = structure.at;
    else if (haveGoal_) goal_ = chosen.at;
    if (!chosen.found) {
        holdFireStick(false, 0);
        return;
    }
    // The shots leave from the gun's muzzle, well off the hero's middle: a line from the
    // middle misses a narrow target for good. A target not clearly beyond the muzzle may be
    // past it, so the middle is aimed from.
    const engine::Vec2 target = chosen.at;
    engine::Vec2 from = at;
    const engine::Rect gun = hero->getm_rGunRedRect();
    const engine::Vec2 muzzle(gun.origin.x, gun.origin.y + gun.size.height);
    const bool haveMuzzle = gun.size.width > 0 || gun.size.height > 0;
    if (haveMuzzle && at.distance(target) > at.distance(muzzle) + 30.0f) from = muzzle;
    // A muzzle inside a bullet wall (the hero with its back to one, facing it) shoots only
    // the wall: the hero steps away from it.
    if (haveMuzzle && map->isPointInCollides_Bullet(muzzle, true)) {
        backOff_ = true;
        backOffFrom_ = muzzle;
    }
    const engine::Vec2 to = target - from;
    holdFireStick(true, std::atan2(to.y, to.x));
}

} // namespace levelbot
