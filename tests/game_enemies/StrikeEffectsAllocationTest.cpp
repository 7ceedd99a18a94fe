// The effects of the battle's repeated moments, a strike on the hero (red flash, screen
// shake) and a wave's banner: each plays its course, ends where it began, and played again
// touches the heap no more.
#include "EnemyTestSupport.h"

#include <algorithm>
#include <cmath>

#include "AllocationCounter.h"
#include "extension/advance/CCShake.h"
#include "scene/WaveComingBanner.h"
#include "sprite/HeroHurtFlash.h"

namespace enemytest {
namespace {

class StrikeEffectsTest : public EnemyTest {
protected:
    void engineFrames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    }
};

TEST_F(StrikeEffectsTest, TheHurtFlashSwellsFadesAndHidesAndAReplayAllocatesNothing)
{
    HeroHurtFlash* flash = HeroHurtFlash::create();
    ASSERT_NE(flash, nullptr);
    scene_->addChild(flash);
    for (int round = 0; round < 2; ++round) {
        const uint64_t before = testsupport::allocationCount();
        flash->play();
        EXPECT_TRUE(flash->isVisible());
        engineFrames(15);  // a quarter second: still shown, not yet fading
        EXPECT_TRUE(flash->isVisible());
        engineFrames(20);
        EXPECT_FALSE(flash->isPlaying());
        EXPECT_FALSE(flash->isVisible());
        if (round == 1) {
            EXPECT_EQ(testsupport::allocationCount() - before, 0u);
        }
    }
}

TEST_F(StrikeEffectsTest, TheScreenShakeStaysWithinItsStrengthEndsInPlaceAndReplaysFree)
{
    engine::Node* target = engine::Node::create();
    scene_->addChild(target);
    target->setPosition(50.5f, 20.25f);
    int finished = 0;
    ScreenShake* shake = ScreenShake::create([&finished]() { ++finished; });
    scene_->addChild(shake);
    for (int round = 0; round < 2; ++round) {
        const uint64_t before = testsupport::allocationCount();
        shake->start(target, 0.6f, 3, 3);
        float largest = 0;
        for (int f = 0; f < 40 && shake->isShaking(); ++f) {
            engineFrames(1);
            const engine::Vec2 offset = target->getPosition() - engine::Vec2(50.5f, 20.25f);
            largest = std::max({largest, std::fabs(offset.x), std::fabs(offset.y)});
        }
        EXPECT_FALSE(shake->isShaking());
        EXPECT_LE(largest, 3.0f);
        EXPECT_GT(largest, 0.5f);
        EXPECT_EQ(target->getPosition(), engine::Vec2(50.5f, 20.25f));
        EXPECT_EQ(finished, round + 1);
        if (round == 1) {
            EXPECT_EQ(testsupport::allocationCount() - before, 0u);
        }
    }
    // Leaving the scene mid-shake puts the target back and still reports the end.
    shake->start(target, 0.6f, 3, 3);
    engineFrames(10);
    shake->removeFromParent();
    EXPECT_EQ(target->getPosition(), engine::Vec2(50.5f, 20.25f));
    EXPECT_EQ(finished, 3);
}

TEST_F(StrikeEffectsTest, TheWaveBannerSlidesInHoldsLeavesAndAReplayAllocatesNothing)
{
    WaveComingBanner* banner = WaveComingBanner::create();
    ASSERT_NE(banner, nullptr);
    banner->retain();
    const int before = scene_->getChildrenCount();
    for (int round = 0; round < 2; ++round) {
        const uint64_t allocations = testsupport::allocationCount();
        banner->play(scene_);
        EXPECT_EQ(scene_->getChildrenCount(), before + 3);
        engineFrames(60);  // one second in: the bars stand in the middle
        for (engine::Node* part : scene_->getChildren()) {
            if (part && part->getPositionY() > 240 && part->getPositionY() < 330) {
                EXPECT_FLOAT_EQ(part->getPositionX(), 400.0f);
            }
        }
        engineFrames(150);
        EXPECT_FALSE(banner->isPlaying());
        EXPECT_EQ(scene_->getChildrenCount(), before) << "every part has left";
        if (round == 1) {
            EXPECT_EQ(testsupport::allocationCount() - allocations, 0u);
        }
    }
    banner->release();
}

} // namespace
} // namespace enemytest
