// The level bot's feet: each frame the pilot weighs sixteen ways to step against a field of
// danger (near enemies, hostile bullets, turret reach), the walls ahead and open ground,
// with a pull toward its goal (a drop while nothing is close, a target it cannot shoot from
// where it stands), and keeps a new way a moment so a following crowd cannot make it swing.
#include "BotSetUp.h"

#include <algorithm>
#include <cmath>

#include "BotMap.h"
#include "map/HTMXTiledMap.h"
#include "scene/StageScene.h"
#include "sprite/Bullet.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/Prop.h"
#include "sprite/PropManager.h"
#include "sprite/Turret.h"
#include "sprite/WeaponManager.h"

namespace levelbot {

namespace {

constexpr int kDirections = 16;
constexpr float kDangerRadius = 270.0f;  // enemies farther than this do not push the hero
constexpr int kRingTag = 1111;           // the walking lesson's target ring on the map

// What threatens the hero, gathered once a frame: the live enemies with their weight,
// bullets that hurt the hero (turrets', shooters'), and the turrets with their reach.
struct Threat {
    engine::Vec2 at;
    float weight;
};
std::vector<Threat> g_enemies;
std::vector<engine::Vec2> g_hostileBullets;
std::vector<Threat> g_turrets;  // weight: the turret's reach
float g_turretDanger = 2.5f;     // less while the hero rushes a structure

// How hard the threats press on a point: each near enemy adds up to its weight, more the
// closer it is; a hostile bullet close by adds up to 1.5; inside a turret's reach, 2.5.
float danger(const engine::Vec2& point)
{
    float sum = 0;
    // A turret's bullets are too fast to dodge: its reach is to be kept out of.
    for (const Threat& turret : g_turrets) {
        const float inside = turret.weight + 40.0f - point.distance(turret.at);
        if (inside > 0) sum += g_turretDanger * std::min(1.0f, inside / 120.0f);
    }
    for (const engine::Vec2& bullet : g_hostileBullets) {
        const float d = point.distance(bullet);
        if (d < 90.0f) sum += 1.5f * (90.0f - d) / 90.0f;
    }
    for (const Threat& enemy : g_enemies) {
        const float d = point.distance(enemy.at);
        if (d >= kDangerRadius) continue;
        const float near = (kDangerRadius - d) / kDangerRadius;
        sum += near * near * enemy.weight;
    }
    return sum;
}

} // namespace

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

    // A turret that cannot be shot from outside its reach has to be rushed while the hero is
    // well; otherwise its reach is kept out of.
    g_turretDanger = goalIsStructure_ && hero->getm_fHP() > 0.5f * hero->getm_fMaxHP() ? 0.4f : 2.5f;

    // An enemy with a wall between it and the hero presses less: it has to walk round.
    g_enemies.clear();
    crowd_ = 0;
    bossNear_ = false;
    for (const Enemy* enemy : manager->getm_pEnemys()) {
        if (!alive(enemy)) continue;
        const float d = at.distance(enemy->getPosition());
        if (d < 220.0f) ++crowd_;
        if (isBig(enemy) && d < 300.0f) bossNear_ = true;
        if (d >= kDangerRadius + 110.0f) continue;
        const bool walled = wallBetween(map, at, enemy->getPosition(), false, walls_);
        g_enemies.push_back({enemy->getPosition(), (isBig(enemy) ? 3.0f : 1.0f) * (walled ? 0.3f : 1.0f)});
    }
    const float here = danger(at);

    // Where to go besides away: a drop while nothing is close, a target that cannot be shot
    // from here (a door or a turret never comes to the hero; always), round walls.
    bool haveGoal = false, goalIsTarget = false;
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
                    if (d > 10.0f && d < best && danger(prop->getPosition()) < 0.3f) {
                        best = d;
                        goal = prop->getPosition();
                        haveGoal = true;
                        goalWeight = 0.8f;
                    }
                }
    }
    // A structure out of reach is walked to until it is in reach; an enemy behind a wall
    // until it is in sight (it may never find its way round).
    if (!haveGoal && haveGoal_ && (goalIsStructure_ ? at.distance(goal_) > 150.0f : here < 0.3f || stalled_)) {
        haveGoal = true;
        goalIsTarget = true;
        goal = goal_;
        // A door or turret is rushed while the hero is well (it outruns what the door sends).
        const bool well = hero->getm_fHP() > 0.5f * hero->getm_fMaxHP();
        goalWeight = goalIsStructure_ ? (well ? 1.2f : 0.3f) : 0.8f;
        if (stalled_ && !goalIsStructure_) goalWeight = 1.5f;
    }
    // An enemy the shots miss at point-blank range: away from it, before anything else.
    if (backOff_) {
        const engine::Vec2 away = at - backOffFrom_;
        goal = at + (away.length() > 1.0f ? away * (150.0f / away.length()) : unit(moveRadians_ + kPi) * 150.0f);
        haveGoal = true;
        goalIsTarget = false;
        goalWeight = 2.5f;
    }
    // A door the shots miss from here (its senders stand in the way): right up to it.
    if (haveGoal) goal = goalIsTarget && !walkUpToStructure_ ? waypointToFiringSpot(map, at, goal) : waypointToward(map, at, goal);
    if (!haveGoal && here < 0.05f) {
        holdMoveStick(false, 0);  // stand and shoot
        return;
    }

    // A new way is kept a fifth of a second unless a wall ends it: a crowd that follows the
    // hero would otherwise make it swing from side to side on the spot.
    if (moveHeld_ && frame_ < keepWayUntil_ && clearDistance(map, at, unit(moveRadians_), 30.0f) >= 18.0f) {
        holdMoveStick(true, moveRadians_);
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
        float score = -0.5f * danger(near) - danger(far);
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
    if (move && (!moveHeld_ || std::fabs(std::remainder(bestRadians - moveRadians_, 2 * kPi)) > 0.5f))
        keepWayUntil_ = frame_ + 12;
    holdMoveStick(move, bestRadians);
}

} // namespace levelbot
