// The effects of the battle's repeated moments, a strike on the hero (red flash, screen
// shake) and a wave's banner: each plays its course, ends where it began, and played again
// touches the heap no more.
#include "EnemyTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Renderer.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "extension/advance/CCShake.h"
#include "scene/WaveComingBanner.h"
#include "sprite/HeroHurtFlash.h"

namespace enemytest {
namespace {

class StrikeEffectsTest : public EnemyTest {
protected:
    // Steps the director's main loop, so the effects advance through the running scene, n fixed
    // steps of kFrame at a time.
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
    // The first round may allocate whatever the effect keeps for later; only the second is held to
    // zero. Its count starts before play(), so starting the effect is measured too.
    for (int round = 0; round < 2; ++round) {
        const uint64_t before = testsupport::allocationCount();
        flash->play();
        EXPECT_TRUE(flash->isVisible());
        engineFrames(15);  // a quarter second: still shown, not yet fading
        EXPECT_TRUE(flash->isVisible());
        // With the 15 frames before, 35 have passed, by which time the flash must have ended and
        // hidden itself.
        engineFrames(20);
        EXPECT_FALSE(flash->isPlaying());
        EXPECT_FALSE(flash->isVisible());
        if (round == 1) {
            EXPECT_EQ(testsupport::allocationCount() - before, 0u);
        }
    }
}

// Sums the screen area of the quads it is handed that are blended.
struct BlendedAreaRenderer : engine::Renderer {
    // Reset by beginFrame, so one renderer can measure several nodes in turn, one frame each.
    double area = 0;
    void setDesignSize(const engine::Size&, const engine::Size&) override {}
    void beginFrame(const engine::Color4B&) override { area = 0; }
    // Single quads take the same path as batches, so both are measured alike.
    void drawQuad(engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad& q) override
    {
        drawQuads(t, b, &q, 1);
    }
    void drawQuads(engine::Texture2D*, const engine::BlendFunc& blend, const engine::Quad* quads, int count) override
    {
        // ONE with ZERO overwrites what lies beneath instead of mixing with it, so such quads are
        // not counted.
        if (blend.src == engine::blend::ONE && blend.dst == engine::blend::ZERO) return;
        for (int i = 0; i < count; ++i) {
            const engine::Vec2 a = quads[i].bl.position, b = quads[i].br.position, c = quads[i].tl.position;
            // The cross product of the bottom and left edges. Corners (0,0), (800,0) and (0,480)
            // give 800 * 480 = 384000. fabs keeps a mirrored quad, whose product is negative, from
            // reducing the sum.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));  // a parallelogram
        }
    }
    // Clipping is ignored: a quad counts with its full area even where a clip would cut it.
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return 0; }
    bool saveFrameAsPng(const char*) override { return false; }
};

// The flash draws only its tinted border, not the clear middle of its picture, and looks as
// the whole picture does.
TEST_F(StrikeEffectsTest, TheHurtFlashBlendsOnlyItsBorderAndLooksAsTheWholePicture)
{
    HeroHurtFlash* flash = HeroHurtFlash::create();
    ASSERT_NE(flash, nullptr);
    ASSERT_EQ(flash->pieceCount(), 4);
    // Makes the flash visible so that visiting it draws. No director frames run in this test, so
    // it stays at the very start of its course.
    flash->play();
    engine::Sprite* whole = engine::Sprite::createWithSpriteFrameName("fullScreen01.png");
    ASSERT_NE(whole, nullptr);
    whole->setPosition(engine::Vec2(400, 240));

    BlendedAreaRenderer counted;
    counted.beginFrame(engine::Color4B());
    whole->visit(counted, engine::AffineTransform::identity());
    // The whole picture must measure as the full screen first; this shows that the counting works
    // before the flash is judged by it.
    EXPECT_DOUBLE_EQ(counted.area, 800.0 * 480.0);
    counted.beginFrame(engine::Color4B());
    flash->visit(counted, engine::AffineTransform::identity());
    const double side = 2 * HeroHurtFlash::kClearHalfSide;
    // The exact sum also rules out overlapping pieces, since an area covered twice would be
    // counted twice. A half side of 100 would take 200 * 200 = 40000 off the total.
    EXPECT_DOUBLE_EQ(counted.area, 800.0 * 480.0 - side * side);

    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    // Only the pixel comparison is skipped without a renderer; the area checks above have already
    // run.
    if (!renderer) GTEST_SKIP() << "no off-screen renderer";
    renderer->setDesignSize(engine::Size(800, 480), engine::Size(800, 480));
    // Draws one node alone over a fixed opaque colour, so two pictures can differ only through the
    // nodes themselves.
    auto picture = [&renderer](engine::Node* node) {
        renderer->beginFrame(engine::Color4B(40, 90, 60, 255));
        node->visit(*renderer, engine::AffineTransform::identity());
        renderer->endFrame();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which a lambda
        // returning a value does not allow.
        EXPECT_TRUE(renderer->readFramePixels(rgba, w, h));
        return rgba;
    };
    const std::vector<uint8_t> expected = picture(whole);
    // The second, slightly larger scale checks that the pieces grow together as the whole picture
    // does, without gaps opening between them.
    for (float scale : {1.0f, 1.02f}) {
        flash->getChildren().front()->setScale(scale);
        whole->setScale(scale);
        const std::vector<uint8_t> expectedNow = scale == 1.0f ? expected : picture(whole);
        const std::vector<uint8_t> got = picture(flash);
        ASSERT_EQ(got.size(), expectedNow.size());
        int differing = 0, largest = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Compares single colour channels, not pixels. A difference of 2 is ignored, 5 adds to
            // the count, and 9 fails through the largest.
            const int d = std::abs(int(got[i]) - int(expectedNow[i]));
            largest = std::max(largest, d);
            if (d > 2) ++differing;
        }
        EXPECT_LE(largest, 8) << "scale " << scale;
        EXPECT_LE(differing, 800) << "scale " << scale;  // a seam at most
    }
}

TEST_F(StrikeEffectsTest, TheScreenShakeStaysWithinItsStrengthEndsInPlaceAndReplaysFree)
{
    engine::Node* target = engine::Node::create();
    scene_->addChild(target);
    // Both coordinates are exact in binary floating point, so the return to this place can be
    // tested for equality.
    target->setPosition(50.5f, 20.25f);
    int finished = 0;
    ScreenShake* shake = ScreenShake::create([&finished]() { ++finished; });
    scene_->addChild(shake);
    for (int round = 0; round < 2; ++round) {
        const uint64_t before = testsupport::allocationCount();
        shake->start(target, 0.6f, 3, 3);
        float largest = 0;
        // The shake lasts 0.6 seconds, about 36 frames, so 40 leave a small margin before it
        // counts as not ending.
        for (int f = 0; f < 40 && shake->isShaking(); ++f) {
            engineFrames(1);
            const engine::Vec2 offset = target->getPosition() - engine::Vec2(50.5f, 20.25f);
            largest = std::max({largest, std::fabs(offset.x), std::fabs(offset.y)});
        }
        EXPECT_FALSE(shake->isShaking());
        EXPECT_LE(largest, 3.0f);
        // The lower bound makes sure the target really moved; a shake that did nothing would pass
        // the other checks.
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
    // Ten frames are well short of the shake's end, so the removal itself has to restore the
    // position and call the callback.
    shake->removeFromParent();
    EXPECT_EQ(target->getPosition(), engine::Vec2(50.5f, 20.25f));
    // Two full rounds and the interrupted one each reported once.
    EXPECT_EQ(finished, 3);
}

TEST_F(StrikeEffectsTest, TheWaveBannerSlidesInHoldsLeavesAndAReplayAllocatesNothing)
{
    WaveComingBanner* banner = WaveComingBanner::create();
    ASSERT_NE(banner, nullptr);
    // The test holds its own reference so that the banner outlives the frames run below; the
    // release at the end balances it.
    banner->retain();
    const int before = scene_->getChildrenCount();
    for (int round = 0; round < 2; ++round) {
        // The measured span takes in play(), the checks and both runs of frames, so the departure
        // of the parts must not allocate either.
        const uint64_t allocations = testsupport::allocationCount();
        banner->play(scene_);
        EXPECT_EQ(scene_->getChildrenCount(), before + 3);
        engineFrames(60);  // one second in: the bars stand in the middle
        for (engine::Node* part : scene_->getChildren()) {
            // Picks the bars by their height on the screen, as the scene's other children are in
            // the same list.
            if (part && part->getPositionY() > 240 && part->getPositionY() < 330) {
                EXPECT_FLOAT_EQ(part->getPositionX(), 400.0f);
            }
        }
        // 210 frames in all since play(), enough for the banner to hold, leave and take its parts
        // out of the scene.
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
