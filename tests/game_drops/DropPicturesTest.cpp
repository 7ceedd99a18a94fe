// An off-screen picture of a drop shower on a real map, written to build/drop-previews/ for
// people to look at: coins in flight and on the ground, diamonds, every supply box's goods,
// the gun gifts, a ring of the bomb skill's falling bombs (some still falling, some bursting)
// and the hero's pick-up sparkle.
// The test checks that every drop is still lying or falling when the picture is taken.
#include "DropsTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/ParticleSystem.h"
#include "engine/SdlRenderer.h"
#include "sprite/Enemy.h"

namespace dropstest {
namespace {

constexpr int kWidth = 800, kHeight = 480;

class DropPicturesTest : public DropsTest {
protected:
    void render(engine::SdlRenderer& renderer, const std::string& file)
    {
        renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
        scene_->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        ASSERT_TRUE(renderer.saveFrameAsPng(file.c_str()));
    }
};

TEST_F(DropPicturesTest, DropShower)
{
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer";
    renderer->setDesignSize(engine::Size(kWidth, kHeight), engine::Size(kWidth, kHeight));
    const std::string folder = std::string(BUILD_RESOURCES_DIR) + "/../drop-previews/";
    std::system(("mkdir -p '" + folder + "'").c_str());

    // A real map in place of the test arena; the view centred on its gift point.
    map_->setVisible(false);
    HTMXTiledMap* ground = HTMXTiledMap::create("map/level13.tmx");
    ASSERT_NE(ground, nullptr);
    ASSERT_FALSE(ground->giftPoints().empty());
    scene_->addChild(ground);
    const engine::Vec2 c = ground->giftPoints()[0].position + engine::Vec2(-60, -60);
    ground->setViewpointCenter(c);
    frame();
    render(*renderer, folder + "ground.png");

    PropManager shower(ground, &world_);
    world_.hero = engine::Vec2(-1000, -1000);  // nobody picks anything up
    shower.placeGunGifts();
    // Two more gifts beside the map's own.
    for (int k = 0; k < 2; ++k) {
        Prop* gift = Prop::create(Prop::kFirstGunGift + 3 + k, c + engine::Vec2(-300.0f + 90 * k, 150), c, 0, &shower);
        ASSERT_NE(gift, nullptr);
        ground->addChild(gift, 10);
    }
    // The seven supply boxes' goods in a row below the centre.
    for (int kind = 0; kind <= Prop::kLastSupplyBox; ++kind)
        shower.createSupplyBox(kind, c + engine::Vec2(-270.0f + 90.0f * kind, -100), 0);
    // Three kills' coins and diamonds.
    const engine::Vec2 kills[] = {c + engine::Vec2(-200, 20), c + engine::Vec2(30, 60), c + engine::Vec2(230, -10)};
    for (const engine::Vec2& kill : kills) {
        for (int i = 0; i < 5; ++i) shower.createCoins(kill, Enemy::randomPointInCircle(kill, 60, 15));
        shower.createSunShine(kill + engine::Vec2(10, -20), kill);
    }
    for (int f = 0; f < 60; ++f) {
        shower.update(kFrame);
        frame();
    }
    // More coins still in the air, and a ring of falling bombs: half landed and bursting.
    for (int i = 0; i < 4; ++i) shower.createCoins(kills[1], kills[1] + engine::Vec2(-50.0f + 30 * i, -40));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        const engine::Vec2 target = c + engine::Vec2(180 * std::cos(a), 140 * std::sin(a));
        shower.createFullScreenBomb2(target + engine::Vec2(0, 300), target);
        if (i % 2 == 1) {  // a pair every 14 frames: the first pairs have burst into flame
            for (int f = 0; f < 14; ++f) {
                shower.update(kFrame);
                frame();
            }
        }
    }
    // The hero's pick-up sparkle where a box was just taken (the hero turns it by -90 degrees).
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("particle/heroAddDropGoods.plist");
    ASSERT_NE(sparkle, nullptr);
    sparkle->setAutoRemoveOnFinish(true);
    sparkle->setRotation(-90.0f);
    sparkle->setPosition(c + engine::Vec2(150, -40));
    ground->addChild(sparkle, 2147483647);
    for (int f = 0; f < 8; ++f) {
        shower.update(kFrame);
        frame();
    }
    render(*renderer, folder + "drop_shower.png");
    // Every drop is still there: the map's gift, seven boxes, nineteen coins, three diamonds, eight bombs.
    EXPECT_EQ(shower.getm_pProps()->count(), 1u + 7u + 19u + 3u + 8u);
    EXPECT_TRUE(world_.hits.empty());
}

} // namespace
} // namespace dropstest
