// Once the pools have grown, a battle's drops come and go without touching the heap: coins
// fly and are picked, diamonds lie and fade, boxes burst and are taken, bombs rain.
#include "DropsTestSupport.h"

#include "AllocationCounter.h"

namespace dropstest {
namespace {

class SteadyDropsTest : public DropsTest {
protected:
    // One second of battle: a kill's drops near the hero, a ring of falling bombs, and the
    // hero walking over last second's drops.
    void second(int n)
    {
        const engine::Vec2 kill(300.0f + 40.0f * static_cast<float>(n % 5), 300.0f);
        for (int i = 0; i < 3; ++i) drops_->createCoins(kill, kill + engine::Vec2(20.0f * i, -15));
        drops_->createSunShine(kill, kill);
        drops_->createSupplyBox(n % 7, kill + engine::Vec2(0, 30), 5);
        for (int i = 0; i < 8; ++i)
            drops_->createFullScreenBomb2(engine::Vec2(200.0f + 30 * i, 800), engine::Vec2(200.0f + 30 * i, 500));
        world_.hero = engine::Vec2(900, 700);
        frames(50);
        world_.hero = kill;
        frames(10);
    }
};

TEST_F(SteadyDropsTest, LaterSecondsAllocateNothing)
{
    for (int n = 0; n < 10; ++n) second(n);  // the pools grow
    const size_t taken = world_.hits.size();
    const uint64_t before = testsupport::allocationCount();
    for (int n = 10; n < 30; ++n) second(n);
    const uint64_t during = testsupport::allocationCount() - before;
    EXPECT_GE(world_.hits.size(), taken + 20 * 5);  // three coins, a diamond and a box each second
    EXPECT_EQ(during, 0u);
}

} // namespace
} // namespace dropstest
