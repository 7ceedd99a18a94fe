// The bullets of all eighteen guns in flight over the ground of every theme, drawn off
// screen: each must stand out from the ground under it, with a dark rim that shows on light
// ground or a bright core that shows on dark ground. The pictures are written to
// bullets_<theme>.png in the build folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "WeaponTestSupport.h"
#include "engine/SdlRenderer.h"
#include "engine/TMXTiledMap.h"
#include "sprite/MuzzleFlash.h"

namespace {

using namespace weapontest;

int bulletKindOfGun(int gun)
{
    if (gun == GUN_JIATELING) return BULLET_KIND_MACHINE_GUN;
    if (gun == GUN_HUOJIANTONG) return BULLET_KIND_ROCKET;
    static const int byClass[4] = {BULLET_KIND_PISTOL, BULLET_KIND_MACHINE_GUN, BULLET_KIND_PELLET, BULLET_KIND_SNIPER};
    return byClass[gun % 4];
}

int luminance(const uint8_t* p) { return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000; }

class BulletPictures : public WeaponTest {
protected:
    std::vector<uint8_t> draw(engine::Node* root)
    {
        renderer_->beginFrame(engine::Color4B(0, 0, 0, 255));
        root->visit(*renderer_, engine::AffineTransform::identity());
        renderer_->endFrame();
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer_->readFramePixels(pixels, w, h));
        return pixels;
    }
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_F(BulletPictures, EveryGunsBulletStandsOutOnEveryGround)
{
    renderer_ = engine::SdlRenderer::createOffscreen(800, 480);
    if (!renderer_) GTEST_SKIP() << "no off-screen renderer here";
    const struct {
        const char* theme;
        const char* map;
    } grounds[] = {{"campus", "map/level11.tmx"},  {"street", "map/level21.tmx"},  {"residential", "map/level31.tmx"},
                   {"police", "map/level41.tmx"},  {"factory", "map/level51.tmx"}, {"lab", "map/level61.tmx"},
                   {"endless", "map/infinitemap_1.tmx"}};
    constexpr int kGuns = 18, kFlightFrames = 8;
    constexpr float kSpeed = 14.0f;
    const BulletWorld nothing;  // no walls, no targets: the bullets only fly

    for (const auto& ground : grounds) {
        engine::Node* root = engine::Node::create();
        engine::TMXTiledMap* map = engine::TMXTiledMap::create(ground.map);
        ASSERT_NE(map, nullptr) << ground.map;
        root->addChild(map);
        const std::vector<uint8_t> bare = draw(root);

        // Three columns of six lanes; every bullet flies right for a few frames, so the
        // trails have grown as they do in a battle.
        std::vector<Bullet*> bullets;
        std::vector<engine::Vec2> starts;
        for (int gun = 0; gun < kGuns; ++gun) {
            Bullet* bullet = Bullet::createPooled(gun);
            ASSERT_NE(bullet, nullptr);
            const engine::Vec2 start(120.0f + 260.0f * (gun / 6), 420.0f - 70.0f * (gun % 6));
            bullet->setWorld(&nothing);
            bullet->setTint(MuzzleFlash::tintOfGun(gun));
            bullet->init(bulletKindOfGun(gun), start, 0.0f, 0, kSpeed, 0);
            root->addChild(bullet);
            for (int f = 0; f < kFlightFrames; ++f) bullet->update();
            bullets.push_back(bullet);
            starts.push_back(start);
        }
        const std::vector<uint8_t> shot = draw(root);
        renderer_->saveFrameAsPng((std::string(BUILD_RESOURCES_DIR "/../bullets_") + ground.theme + ".png").c_str());

        for (int gun = 0; gun < kGuns; ++gun) {
            // The bullet's lane: from its start to a little past where it is now.
            const engine::Vec2 at = bullets[gun]->getPosition();
            const int x0 = std::max(0, static_cast<int>(starts[gun].x) - 40);
            const int x1 = std::min(800, static_cast<int>(at.x) + 40);
            const int y0 = std::max(0, 480 - static_cast<int>(at.y) - 20), y1 = std::min(480, y0 + 40);
            int changed = 0, darker = 0, brighter = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const uint8_t* before = &bare[(static_cast<size_t>(y) * 800 + x) * 4];
                    const uint8_t* after = &shot[(static_cast<size_t>(y) * 800 + x) * 4];
                    int most = 0;
                    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(after[c] - before[c]));
                    const int lift = luminance(after) - luminance(before);
                    if (most >= 64 || std::abs(lift) >= 40) ++changed;
                    if (lift <= -40) ++darker;
                    if (lift >= 40) ++brighter;
                }
            }
            const std::string what = std::string(ground.theme) + ", gun " + std::to_string(gun);
            EXPECT_GE(changed, 120) << what;
            EXPECT_GE(darker + brighter, 80) << what;
        }
        for (Bullet* bullet : bullets) {
            bullet->destroy();
            bullet->release();
        }
        root->removeAllChildrenWithCleanup(true);
        engine::AutoreleasePool::shared().drain();
    }
}

} // namespace
