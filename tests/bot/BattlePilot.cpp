// The level bot's pilot: what a careful player does each frame. It walks away from the
// enemies near it (a field of danger sampled in sixteen directions, around walls, with a
// pull toward open ground and toward drops when nothing is close), aims the fire stick at
// the nearest enemy it can hit, reloads an empty gun, bombs or freezes a crowd or a boss,
// spends a full anger gauge when pressed, and answers the battle's dialogs and tutorials.
#include "BotSetUp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "game/advance/XSkillButton.h"
#include "map/HTMXTiledMap.h"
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

constexpr float kBehindWall = 700.0f;
constexpr int kStallFrames = 8 * 60;  // no hit points taken off for this long: the shots miss  // what a bullet wall adds to a target's distance
constexpr int kLoadedColumn = 7;  // a slot's battle attribute: bullets in the clip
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

// The middle of the box bullets hit (the node's place when it has none yet).
engine::Vec2 middleOf(const BulletTarget& target)
{
    const engine::Rect box = target.getm_rGreenRect();
    if (box.size.width <= 0 || box.size.height <= 0) {
        const auto* node = dynamic_cast<const engine::Node*>(&target);
        return node ? node->getPosition() : engine::Vec2();
    }
    return engine::Vec2(box.getMidX(), box.getMidY());
}

// Whether the segment from a to b crosses the rectangle (Liang-Barsky clipping).
bool segmentCrosses(const engine::Vec2& a, const engine::Vec2& b, const engine::Rect& r)
{
    float t0 = 0, t1 = 1;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.x - r.getMinX(), r.getMaxX() - a.x, a.y - r.getMinY(), r.getMaxY() - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether a wall of the map's people walls (or bullet walls) stands between a and b; the
// map answers the walls of the tiles round the way, of which those the way crosses count.
bool wallBetween(const HTMXTiledMap* map, const engine::Vec2& a, const engine::Vec2& b, bool bulletWalls,
                 std::vector<engine::Rect>& scratch)
{
    if (bulletWalls) map->getFromPointToPointCollides_Bullet(a, b, scratch);
    else map->getFromPointToPointCollides_People(a, b, scratch);
    for (const engine::Rect& wall : scratch)
        if (segmentCrosses(a, b, wall)) return true;
    return false;
}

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
    if (haveGoal) goal = goalIsTarget ? waypointToFiringSpot(map, at, goal) : waypointToward(map, at, goal);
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

// The walk to a goal round every wall: a breadth-first search over the map's tiles (an open
// tile's centre is walkable) from the goal, redone a few times a second; the hero heads for
// the tile three steps down the search's distances from its own.
engine::Vec2 BattlePilot::waypointToward(const HTMXTiledMap* map, const engine::Vec2& at, const engine::Vec2& goal)
{
    const int columns = map->getColumns(), rows = map->getRows();
    const float tw = map->getTileSize().width, th = map->getTileSize().height;
    if (columns <= 0 || rows <= 0 || tw <= 0 || th <= 0) return goal;
    const int cells = columns * rows;
    if (static_cast<int>(openTiles_.size()) != cells) {
        openTiles_.assign(static_cast<size_t>(cells), 0);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                openTiles_[static_cast<size_t>(row * columns + column)] =
                    walkable(map, engine::Vec2((static_cast<float>(column) + 0.5f) * tw, (static_cast<float>(row) + 0.5f) * th));
    }
    auto cellOf = [&](const engine::Vec2& p) {
        const int column = std::clamp(static_cast<int>(p.x / tw), 0, columns - 1);
        const int row = std::clamp(static_cast<int>(p.y / th), 0, rows - 1);
        return row * columns + column;
    };
    const int goalCell = cellOf(goal);
    if (goalCell != searchedGoalCell_ || frame_ >= nextSearch_) {
        searchedGoalCell_ = goalCell;
        nextSearch_ = frame_ + 15;
        tileSteps_.assign(static_cast<size_t>(cells), -1);
        searchQueue_.clear();
        tileSteps_[static_cast<size_t>(goalCell)] = 0;
        searchQueue_.push_back(goalCell);
        for (size_t head = 0; head < searchQueue_.size(); ++head) {
            const int cell = searchQueue_[head];
            const int column = cell % columns, row = cell / columns;
            const int next[4][2] = {{column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= columns || n[1] >= rows) continue;
                const int other = n[1] * columns + n[0];
                if (tileSteps_[static_cast<size_t>(other)] >= 0 || !openTiles_[static_cast<size_t>(other)]) continue;
                tileSteps_[static_cast<size_t>(other)] = tileSteps_[static_cast<size_t>(cell)] + 1;
                searchQueue_.push_back(other);
            }
        }
    }
    int cell = cellOf(at);
    if (tileSteps_[static_cast<size_t>(cell)] < 0) return goal;  // no way known: straight on
    for (int step = 0; step < 3 && tileSteps_[static_cast<size_t>(cell)] > 0; ++step) {
        const int column = cell % columns, row = cell / columns;
        int best = cell;
        const int next[4][2] = {{column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= columns || n[1] >= rows) continue;
            const int other = n[1] * columns + n[0];
            const int steps = tileSteps_[static_cast<size_t>(other)];
            if (steps >= 0 && steps < tileSteps_[static_cast<size_t>(best)]) best = other;
        }
        if (best == cell) break;
        cell = best;
    }
    if (tileSteps_[static_cast<size_t>(cell)] == 0) return goal;
    return engine::Vec2((static_cast<float>(cell % columns) + 0.5f) * tw, (static_cast<float>(cell / columns) + 0.5f) * th);
}

// The walk to a place the target can be shot from: a breadth-first search over the open
// tiles from the hero's, to the nearest one with no bullet wall between it and the target
// (and not on top of it), redone a few times a second; the hero heads for the tile three
// steps along the way there.
engine::Vec2 BattlePilot::waypointToFiringSpot(const HTMXTiledMap* map, const engine::Vec2& at, const engine::Vec2& target)
{
    const int columns = map->getColumns(), rows = map->getRows();
    const float tw = map->getTileSize().width, th = map->getTileSize().height;
    if (columns <= 0 || rows <= 0 || tw <= 0 || th <= 0) return target;
    waypointToward(map, at, target);  // makes the open-tile grid when it is not there yet
    const int cells = columns * rows;
    auto centre = [&](int cell) {
        return engine::Vec2((static_cast<float>(cell % columns) + 0.5f) * tw, (static_cast<float>(cell / columns) + 0.5f) * th);
    };
    const int start = std::clamp(static_cast<int>(at.y / th), 0, rows - 1) * columns +
                      std::clamp(static_cast<int>(at.x / tw), 0, columns - 1);
    if (frame_ >= nextSpotSearch_) {
        nextSpotSearch_ = frame_ + 15;
        spotStep_ = -1;
        spotParent_.assign(static_cast<size_t>(cells), -1);
        searchQueue_.clear();
        spotParent_[static_cast<size_t>(start)] = start;
        searchQueue_.push_back(start);
        int spot = -1;
        for (size_t head = 0; head < searchQueue_.size() && head < 1500 && spot < 0; ++head) {
            const int cell = searchQueue_[head];
            const engine::Vec2 c = centre(cell);
            const float d = c.distance(target);
            if (cell != start && d > 70.0f && d < 600.0f && !wallBetween(map, c, target, true, walls_)) {
                spot = cell;
                break;
            }
            const int column = cell % columns, row = cell / columns;
            const int next[4][2] = {{column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= columns || n[1] >= rows) continue;
                const int other = n[1] * columns + n[0];
                if (spotParent_[static_cast<size_t>(other)] >= 0 || !openTiles_[static_cast<size_t>(other)]) continue;
                spotParent_[static_cast<size_t>(other)] = cell;
                searchQueue_.push_back(other);
            }
        }
        if (spot >= 0) {
            // Back from the spot to the tile three steps from the hero's.
            std::vector<int>& way = tileSteps_;
            way.clear();
            for (int cell = spot; cell != start; cell = spotParent_[static_cast<size_t>(cell)]) way.push_back(cell);
            spotStep_ = way[way.size() >= 3 ? way.size() - 3 : 0];
        }
        searchedGoalCell_ = -1;  // the tile steps were used as scratch
    }
    return spotStep_ >= 0 ? centre(spotStep_) : target;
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
        if (wallBetween(map, at, position, true, walls_)) d += kBehindWall;
        if (d < pick.score) pick = Pick{true, d, position};
    };
    Pick enemy, structure;
    // Progress: the hit points left on the field fall. When they have not for a while the
    // shots do not land (a wall the map's answer misses, an enemy stuck out of reach).
    float left = 0;
    for (const Enemy* one : manager->getm_pEnemys())
        if (alive(one)) left += static_cast<float>(one->getm_nHP());
    for (const auto& entry : manager->getm_pTempOutDoors()) left += static_cast<float>(std::max(0, entry.second->getm_nHP()));
    if (left < leastHPLeft_ - 0.5f || left == 0) {
        leastHPLeft_ = left;
        lastProgressFrame_ = frame_;
    } else if (left > leastHPLeft_) {
        leastHPLeft_ = left;  // newcomers are no progress, but count from here
    }
    stalled_ = frame_ - lastProgressFrame_ > kStallFrames;
    for (Enemy* one : manager->getm_pEnemys())
        if (alive(one) && !one->bCanNotHurt()) {
            consider(enemy, middleOf(*one));
        }
    for (const auto& entry : manager->getm_pTempOutDoors())
        if (!entry.second->bCanNotHurtPT()) consider(structure, middleOf(*entry.second));
    for (const auto& entry : manager->getm_pPTEnemys())
        if (!entry.second->bCanNotHurtPT()) consider(structure, middleOf(*entry.second));

    // A door keeps sending and holds its wave open, a turret keeps shooting: they come first
    // when in sight, unless an enemy is at hand.
    const bool structureFirst = structure.found && structure.score < kBehindWall && (!enemy.found || enemy.score >= 90.0f);
    const Pick& chosen = structureFirst || !enemy.found ? structure : enemy;
    // Out of sight: a structure is walked to, an enemy only when nothing presses.
    goalIsStructure_ = structure.found && (structure.score >= kBehindWall || at.distance(structure.at) > 450.0f);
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
    const engine::Vec2 target = chosen.at;
    const engine::Vec2 to = target - at;
    holdFireStick(true, std::atan2(to.y, to.x));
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
