// Inside the level bot: the map and actor reads of BotMap.h.
#include "BotMap.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "map/HTMXTiledMap.h"
#include "sprite/BulletTarget.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyKinds.h"

namespace levelbot {

namespace {

constexpr int kEnemyDead = 4;
constexpr int kEnemyGone = 5;

float mapWidth(const HTMXTiledMap* map)
{
    return map->getTileSize().width * static_cast<float>(map->getColumns());
}

float mapHeight(const HTMXTiledMap* map)
{
    return map->getTileSize().height * static_cast<float>(map->getRows());
}

} // namespace

bool alive(const Enemy* enemy)
{
    const int state = enemy->getm_eCurActionState();
    return state != kEnemyDead && state != kEnemyGone && !enemy->getm_bRemove();
}

bool isBig(const Enemy* enemy)
{
    return EnemyKinds::isBoss(enemy->getm_nClass_Id());
}

engine::Vec2 unit(float radians)
{
    return engine::Vec2(std::cos(radians), std::sin(radians));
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

// Share of eight probes 110 points around a point that are walkable: corners and walls
// are traps.
float openness(const HTMXTiledMap* map, const engine::Vec2& point)
{
    int open = 0;
    for (int i = 0; i < 8; ++i)
        if (walkable(map, point + unit(static_cast<float>(i) * kPi / 4) * 110.0f)) ++open;
    return static_cast<float>(open) / 8.0f;
}

} // namespace levelbot
