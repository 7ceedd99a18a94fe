// A walker whose corner waypoint does not see the hero: the straight line from the waypoint
// still clips the wall, and the detour from there leads back to the same waypoint. It must
// go on round the next corner instead of walking back and forth for ever.
#include "EnemyTestSupport.h"

namespace enemytest {
namespace {

class WallCornerWalkTest : public EnemyTest {
protected:
    void onlyWall(const engine::Rect& wall)
    {
        map_->setm_vCollidesPeople({wall});
        map_->addCollidesToCell();
    }
};

TEST_F(WallCornerWalkTest, AWalkerGoesOnRoundTheNextCornerWhenItsWaypointDoesNotSeeTheHero)
{
    // The wall x 400..432, y 200..600; the hero stands just behind it, below its middle, so
    // the way leads round the lower end, and the line from the lower-left waypoint (368, 168)
    // to the hero runs into the wall's left face.
    struct Case {
        engine::Vec2 enemy, hero;
    };
    const Case cases[] = {
        {{200, 400}, {460, 350}},
        {{200, 500}, {470, 300}},
        {{650, 420}, {370, 330}},  // the same from the right-hand side
    };
    const engine::Rect wall(400, 200, 32, 400);
    for (const Case& c : cases) {
        onlyWall(wall);
        stage_.hero = c.hero;
        Enemy* e = spawn("boy_1", c.enemy);
        int frame = 0;
        for (; frame < 60 * 30 && e->getPosition().distance(c.hero) > 60; ++frame) this->frame();
        EXPECT_LT(frame, 60 * 30) << "from " << c.enemy.x << ", " << c.enemy.y << " still at " << e->getPosition().x
                                  << ", " << e->getPosition().y;
        manager_->remvoeAEnemy(e);
    }
}

} // namespace
} // namespace enemytest
