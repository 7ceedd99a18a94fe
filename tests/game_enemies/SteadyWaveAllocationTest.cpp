// Once the pools have grown, waves run without touching the heap: enemies come out of their
// pools, walk, strike the hero double, die under the bomb, go back, and the next wave starts.
#include "EnemyTestSupport.h"

#include "AllocationCounter.h"

namespace enemytest {
namespace {

class SteadyWaveAllocationTest : public EnemyTest {
protected:
    // Frames until the wave driver has started `wave`, bombing everything in reach once a
    // second; false when it never comes.
    bool runUntilWave(int wave, int maxFrames)
    {
        for (int f = 0; f < maxFrames; ++f) {
            if (f % 60 == 59) manager_->hurtEnemy_from_fullScreenBomb(stage_.hero, 2000);
            frame();
            if (manager_->getm_pEnemyWaveManager()->getm_nCurWave() >= wave || stage_.cleared) return true;
        }
        return false;
    }
};

TEST_F(SteadyWaveAllocationTest, LaterWavesAllocateNothing)
{
    GameWorld::shared()->m_aSkillGrade[0] = 1;
    stage_.tasks.reserve(1000);  // the double's own record must not count
    stage_.hero = map_->entries()[0] + engine::Vec2(60, 0);  // the kids of outlet 1 reach and strike
    ASSERT_TRUE(manager_->initEnemysWithFile("out/steady.plist"));
    // The first two waves grow the pools and warm the damage numbers (each number's label
    // and schedule entry are made on its first showing).
    ASSERT_TRUE(runUntilWave(3, 6000));
    EXPECT_GT(stage_.tasks.size(), 15u);

    const uint64_t before = testsupport::allocationCount();
    const size_t kills = stage_.tasks.size();
    ASSERT_TRUE(runUntilWave(8, 12000));
    const uint64_t during = testsupport::allocationCount() - before;
    EXPECT_GT(stage_.tasks.size(), kills + 39);  // five more waves of eight were killed
    EXPECT_GT(stage_.strikes, 0);
    EXPECT_EQ(during, 0u);
}

} // namespace
} // namespace enemytest
