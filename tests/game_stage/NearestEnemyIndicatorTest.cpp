/*
 * Checks where the arrow to an off-screen enemy and its head are placed, and when both are hidden,
 * without building a stage. A plain list of positions and action states stands in for the stage's
 * enemies, and the fixture passes it with two bare nodes to the indicator's update, for a map of
 * 2000 by 1200. The nodes live through a whole test, so a second update works on what the first
 * one left on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "scene/NearestEnemyIndicator.h"

using engine::Vec2;

namespace {

struct Enemies : StageEnemySource {
    struct One {
        Vec2 at;
        int state;
    };
    std::vector<One> list;
    int stageEnemyCount() const override { return static_cast<int>(list.size()); }
    Vec2 stageEnemyPosition(int i) const override { return list[i].at; }
    int stageEnemyActionState(int i) const override { return list[i].state; }
};

class Indicator : public ::testing::Test {
protected:
    // The nodes are retained before the pool is drained; the drain drops the reference create()
    // left there and would otherwise free them.
    void SetUp() override
    {
        arrow = engine::Node::create();
        head = engine::Node::create();
        arrow->retain();
        head->retain();
        engine::AutoreleasePool::shared().drain();  // no frame runs here to drain it
    }
    void TearDown() override
    {
        arrow->release();
        head->release();
    }
    void run(const Vec2& hero) { NearestEnemyIndicator::update(enemies, hero, 2000, 1200, arrow, head); }

    Enemies enemies;
    engine::Node* arrow = nullptr;
    engine::Node* head = nullptr;
};

} // namespace

TEST_F(Indicator, ViewRectangleKeepsInsideTheMap)
{
    // The view is centred on the hero, then held inside the map: 100 - 400 = -300 becomes 0, and
    // 1900 - 400 = 1500 becomes 2000 - 800 = 1200.
    EXPECT_EQ(NearestEnemyIndicator::heroViewRect(Vec2(100, 100), 2000, 1200), engine::Rect(0, 0, 800, 480));
    EXPECT_EQ(NearestEnemyIndicator::heroViewRect(Vec2(1900, 1100), 2000, 1200), engine::Rect(1200, 720, 800, 480));
    EXPECT_EQ(NearestEnemyIndicator::heroViewRect(Vec2(1000, 600), 2000, 1200), engine::Rect(600, 360, 800, 480));
}

TEST_F(Indicator, AnEnemyStraightAboveGetsTheArrowOnTheTopEdgePointingUp)
{
    enemies.list = {{Vec2(1000, 1150), 1}};
    run(Vec2(1000, 600));  // view (600, 360, 800, 480): top edge at y = 840
    ASSERT_TRUE(arrow->isVisible());
    EXPECT_NEAR(arrow->getPositionX(), 1000, 1e-3);
    EXPECT_NEAR(arrow->getPositionY(), 840, 1e-3);
    EXPECT_NEAR(arrow->getRotation(), -90, 1e-3);
    EXPECT_NEAR(head->getPositionY(), 840 - 84, 1e-3);
}

TEST_F(Indicator, AnEnemyOnScreenKeepsItHiddenEvenWhileDisappearing)
{
    enemies.list = {{Vec2(1900, 1100), 1}, {Vec2(1000, 650), 5}};
    run(Vec2(1000, 600));
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(head->isVisible());
    // A dead enemy on screen does not count.
    enemies.list[1].state = 4;
    run(Vec2(1000, 600));
    EXPECT_TRUE(arrow->isVisible());
}

TEST_F(Indicator, DisappearingAndDeadEnemiesNeverGetTheArrow)
{
    enemies.list = {{Vec2(1900, 1100), 5}, {Vec2(1950, 100), 4}};
    run(Vec2(1000, 600));
    EXPECT_FALSE(arrow->isVisible());
    enemies.list.push_back({Vec2(100, 600), 1});  // straight left
    run(Vec2(1000, 600));
    ASSERT_TRUE(arrow->isVisible());
    EXPECT_NEAR(arrow->getPositionX(), 600, 1e-3);  // the left edge
    EXPECT_NEAR(arrow->getPositionY(), 600, 1e-3);
    // The absolute value accepts 180 and -180, which both point left.
    EXPECT_NEAR(std::fabs(arrow->getRotation()), 180, 1e-3);
}
