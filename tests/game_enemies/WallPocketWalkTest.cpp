// Walkers caught where the shipped maps' walls make pockets and edges: each must come out and
// reach the hero, also while the hero moves about (a hero that keeps moving must not keep
// excusing a walker that has not moved at all). One left in a pocket, out of the hero's and
// the bullets' reach, would hold its wave and the battle for ever.
#include "EnemyTestSupport.h"

namespace enemytest {
namespace {

constexpr float kReach = 90.0f;
constexpr int kLimitFrames = 60 * 60;

struct Spot {
    int big, small;
    const char* enemy;
    engine::Vec2 at;
};

// Where walkers were seen stuck: a pocket at the left edge of 1-6, the wall x 1672..1686
// of 6-5.
const Spot kSpots[] = {
    {1, 6, "girl_1", {24, 514}},
    {6, 5, "zombie_max_6", {1686, 181}},
};

class WallPocketWalkTest : public EnemyTest {
protected:
    // Frames until the walker is within reach of the hero (or the limit); `roam` moves the
    // hero 100 points one way and back every second, round its start.
    int framesToReach(Enemy* e, bool roam)
    {
        const engine::Vec2 start = stage_.hero;
        int frame = 0;
        for (; frame < kLimitFrames && e->getPosition().distance(stage_.hero) > kReach; ++frame) {
            if (roam) stage_.hero = start + engine::Vec2((frame / 60) % 2 ? 100.0f : 0.0f, 0);
            this->frame();
        }
        return frame;
    }
};

TEST_F(WallPocketWalkTest, AWalkerLeavesTheWallPocketsOfTheStoryMapsAndReachesTheHero)
{
    for (const Spot& s : kSpots) {
        for (bool roam : {false, true}) {
            ASSERT_TRUE(useStoryMap(s.big, s.small));
            Enemy* e = spawn(s.enemy, s.at);
            ASSERT_NE(e, nullptr);
            const int frames = framesToReach(e, roam);
            EXPECT_LT(frames, kLimitFrames) << s.big << "-" << s.small << (roam ? " roaming hero" : " standing hero")
                                            << ": still at " << e->getPosition().x << ", " << e->getPosition().y
                                            << ", hero at " << stage_.hero.x << ", " << stage_.hero.y;
            manager_->remvoeAEnemy(e);
        }
    }
}

TEST_F(WallPocketWalkTest, AWalkerHeldInAPocketComesOutAlsoWhileTheHeroKeepsMoving)
{
    // A walker come out of its outlet into a closed pocket, 80 x 80 inside, far from the hero.
    map_->setm_vCollidesPeople({engine::Rect(240, 340, 120, 20), engine::Rect(240, 440, 120, 20),
                                engine::Rect(240, 360, 20, 80), engine::Rect(340, 360, 20, 80)});
    map_->addCollidesToCell();
    for (bool roam : {false, true}) {
        stage_.hero = engine::Vec2(900, 400);
        Enemy* e = spawn("boy_1", engine::Vec2(300, 400));
        ASSERT_NE(e, nullptr);
        const int frames = framesToReach(e, roam);
        EXPECT_LT(frames, kLimitFrames) << (roam ? "roaming hero" : "standing hero") << ": still at "
                                        << e->getPosition().x << ", " << e->getPosition().y;
        manager_->remvoeAEnemy(e);
    }
}

} // namespace
} // namespace enemytest
