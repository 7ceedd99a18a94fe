#include "MapTestSupport.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "extension/advance/CCShake.h"
#include "map/ENPoint.h"
#include "map/RayAlgorithm.h"

using engine::Rect;
using engine::Vec2;

namespace {

// A map whose only people wall is `wall` (the grid fixture with its walls replaced).
HTMXTiledMap* mapWithWall(const Rect& wall)
{
    HTMXTiledMap* map = HTMXTiledMap::create("bare.tmx");
    map->retain();
    map->setm_vCollidesPeople({wall});
    map->addCollidesToCell();
    return map;
}

} // namespace

TEST_F(MapTest, RayWithoutWallsReturnsTheGoal)
{
    HTMXTiledMap* map = mapWithWall(Rect(2000, 2000, 1, 1));
    RayAlgorithm ray(map);
    Vec2 next;
    EXPECT_EQ(ray.findPath(Vec2(100, 300), Vec2(600, 300), next, 0, 32), 0);
    EXPECT_EQ(next, Vec2(600, 300));
    EXPECT_EQ(ray.findPath(Vec2(100, 300), Vec2(120, 300), next, 0, 32), 0);  // 20 away: at once
    map->release();
}

TEST_F(MapTest, RayDetoursAroundTheNearerCornerAndTiesTakeTheSecondEnd)
{
    // The worked example moved onto the map: wall (40, -50, 20, 100) between (0, 0) and
    // (100, 0), shifted by (300, 300) so that it lies inside the map's cells.
    const Vec2 o(300, 300);
    HTMXTiledMap* map = mapWithWall(Rect(340, 250, 20, 100));
    RayAlgorithm ray(map);
    Vec2 next;
    EXPECT_EQ(ray.findPath(o, o + Vec2(100, 0), next, 0, 32), 1);
    EXPECT_EQ(next, o + Vec2(8, -82));  // left edge crossed, equal distances: bottom-left
    // A goal above the line makes the top-left corner the nearer end.
    EXPECT_EQ(ray.findPath(o, o + Vec2(100, 30), next, 0, 32), 1);
    EXPECT_EQ(next, o + Vec2(8, 82));
    // Bullet walls are separate; mode 2 finds no walls at all.
    EXPECT_EQ(ray.findPath(o, o + Vec2(100, 0), next, 1, 60), 0);
    EXPECT_EQ(ray.findPath(o, o + Vec2(100, 0), next, 2, 32), 0);
    map->release();
}

TEST_F(MapTest, DetourEdgesAreTestedTopBottomLeftRight)
{
    HTMXTiledMap* map = mapWithWall(Rect(0, 0, 1, 1));
    RayAlgorithm ray(map);
    ray.setm_pCurPos(Vec2(0, 0));
    ray.setm_pAnimPos(Vec2(100, 100));
    Vec2 next;
    ray.findPath(Vec2(0, 0), Vec2(100, 100), next, 2, 10);  // sets the goal and margin only
    // A diagonal through the top-left corner crosses the top edge first.
    EXPECT_TRUE(ray.getNextPointByRect(Vec2(100, 100), Rect(20, 20, 40, 40), next));
    EXPECT_EQ(next, Vec2(70, 70));  // top-right is nearer the goal
    EXPECT_FALSE(ray.getNextPointByRect(Vec2(10, 0), Rect(20, 20, 40, 40), next));
    map->release();
}

TEST_F(MapTest, ENPointOrderAndCopy)
{
    ENPoint a(1, 2), b(1, 3), c(0, 9999);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(c < a);
    ENPoint* copy = a.copyWithZone();
    EXPECT_TRUE(copy->equals(a));
    EXPECT_FALSE(copy->equals(b));
}

TEST_F(MapTest, ShakeStaysWithinItsStrengthAndReturnsExactly)
{
    engine::srand48(3);
    engine::Node* node = engine::Node::create();
    node->retain();
    node->setPosition(123.5f, 77.25f);
    node->onEnter();  // running, so its actions step
    node->runAction(CCShake::createWithStrength(0.6f, 3, 3));
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    float largest = 0;
    float first = -1;
    for (int frame = 0; frame < 60; ++frame) {
        actions->update(1.0f / 60);
        Vec2 offset = node->getPosition() - Vec2(123.5f, 77.25f);
        if (frame == 1) first = std::max(std::fabs(offset.x), std::fabs(offset.y));
        largest = std::max({largest, std::fabs(offset.x), std::fabs(offset.y)});
        if (node->getNumberOfRunningActions() == 0) break;
    }
    EXPECT_LE(largest, 3.0f);
    EXPECT_GT(largest, 0.5f);
    EXPECT_LT(first, 0.2f);  // the jitter grows from nothing
    EXPECT_EQ(node->getPosition(), Vec2(123.5f, 77.25f));

    // Removed early, it still puts the node back.
    node->runAction(CCShake::create(1.0f, 5));
    for (int frame = 0; frame < 20; ++frame) actions->update(1.0f / 60);
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), Vec2(123.5f, 77.25f));
    node->onExit();
    node->release();
}
