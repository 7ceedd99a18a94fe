/*
 * Places an arrow and a head icon on the border of the visible map area when no enemy is in sight.
 * Each call starts by hiding both sprites, gives up if an enemy is in view, then takes the first
 * suitable enemy in list order, not the closest, and intersects the line from it to the hero with
 * the four view edges. Nothing is remembered between calls except what the sprites themselves
 * hold.
 */
#include "scene/NearestEnemyIndicator.h"

#include <cmath>

#include "engine/Node.h"

engine::Rect NearestEnemyIndicator::heroViewRect(const engine::Vec2& hero, float mapWidth, float mapHeight)
{
    const float w = 800, h = 480;
    // On a map 2400 wide, hero.x 1000 gives a left edge of 600, 100 gives 0, and 2300 gives 1600.
    // The map must be at least 800 x 480 for the view to fit.
    float x = hero.x < w / 2 ? 0 : (hero.x > mapWidth - w / 2 ? mapWidth - w : hero.x - w / 2);
    float y = hero.y < h / 2 ? 0 : (hero.y > mapHeight - h / 2 ? mapHeight - h : hero.y - h / 2);
    return engine::Rect(x, y, w, h);
}

void NearestEnemyIndicator::update(const StageEnemySource& enemies, const engine::Vec2& hero, float mapWidth,
                                   float mapHeight, engine::Node* arrow, engine::Node* head)
{
    if (!arrow || !head) return;
    arrow->setVisible(false);
    head->setVisible(false);
    const engine::Rect view = heroViewRect(hero, mapWidth, mapHeight);

    const int count = enemies.stageEnemyCount();
    // A disappearing enemy in view still keeps the arrow hidden, although the loop below does not
    // accept it as a target.
    for (int i = 0; i < count; ++i)
        if (enemies.stageEnemyActionState(i) != kDeadState && view.containsPoint(enemies.stageEnemyPosition(i))) return;
    int target = -1;
    for (int i = 0; i < count && target < 0; ++i) {
        int state = enemies.stageEnemyActionState(i);
        if (state != kDeadState && state != kDisappearingState) target = i;
    }
    if (target < 0) return;

    // One point of slack on each side keeps a crossing that rounding puts just outside the edge.
    const engine::Rect grown(view.origin.x - 1, view.origin.y - 1, view.size.width + 2, view.size.height + 2);
    arrow->setVisible(true);
    head->setVisible(true);
    const engine::Vec2 enemy = enemies.stageEnemyPosition(target);
    const float distance = enemy.distance(hero);
    const float x = view.getMinX(), y = view.getMinY(), r = view.getMaxX(), t = view.getMaxY();
    const engine::Vec2 edges[4][2] = {
        {{x, t}, {x, y}},  // left
        {{x, t}, {r, t}},  // top
        {{r, t}, {r, y}},  // right
        {{x, y}, {r, y}},  // bottom
    };
    for (const auto& edge : edges) {
        engine::Vec2 p = engine::lineIntersectPoint(enemy, hero, edge[0], edge[1]);
        // The line also crosses an edge behind the hero, and the distance test rejects that one.
        // With the hero at x 1000, the enemy level with him at 2000 and the view from 600 to 1400,
        // the left crossing is 1400 from the enemy, beyond the hero's 1000; the right one is 600
        // and passes.
        if (p.x == 0 || p.y == 0 || !grown.containsPoint(p) || enemy.distance(p) >= distance) continue;
        float a = (enemy - hero).getAngle();
        arrow->setPosition(p);
        arrow->setRotation(-a * engine::kRadiansToDegrees);
        head->setPosition(p.x - kHeadDistance * std::cos(a), p.y - kHeadDistance * std::sin(a));
        return;
    }
    // No edge accepted: the sprites stay shown where they were.
}
