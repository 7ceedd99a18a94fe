// Loaded battles drawn off screen with enemies round the hero while it fires: a crowded wave
// of every ordinary class on three themes, and each boss (and the suicide attacker's pack)
// on its own. The pictures go to the build folder (enemies_*.png) for a look; the test
// checks that the enemies stood on the map when the picture was taken and that it is not
// one flat colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"

namespace {

constexpr int kSpawnFrame = 140;  // the battle is on screen from about frame 130
constexpr int kShotFrame = 200;

struct Shot {
    const char* file;
    int bigLevel;
    int smallLevel;
    std::vector<const char*> enemies;  // spawned on a ring round the hero
    float ring;                        // its radius
};

int g_bigLevel = 0;
int g_smallLevel = 0;

void setUpBattle(GameWorld* world)
{
    world->m_nCurDifficulty = 0;
    world->m_nCurBigLevel = g_bigLevel;
    world->m_nCurSmallLevel = g_smallLevel;
    world->m_nControlMode = 0;
    world->m_mapEquipGun[1] = GUN_JIQIANG_2;
    world->doCompleteTeachingType(111);
    world->doCompleteTeachingType(112);
    MoneyData::shared()->alertCoinsNum(5000);
}

int distinctCoarseColours(const std::vector<uint8_t>& pixels)
{
    std::vector<bool> seen(4096, false);
    int distinct = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7) {
        const int key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4);
        if (!seen[key]) seen[key] = true, ++distinct;
    }
    return distinct;
}

class EnemyScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(EnemyScreenshot, EnemiesRoundTheFiringHero)
{
    const Shot& shot = GetParam();
    engine::setLogToConsole(false);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("enemyshot");
    testsupport::purgeGameSingletons();  // nothing carried over from an earlier battle of this program
    g_bigLevel = shot.bigLevel;
    g_smallLevel = shot.smallLevel;

    engine::HeadlessOptions options;
    options.frames = kShotFrame + 1;
    options.seed = 7;
    options.renderer = renderer.get();
    // The fire stick held from the moment the enemies arrive.
    options.touches = engine::TouchScript::parse(std::to_string(kSpawnFrame + 20) + " 2 began 709 90\n");
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, enemiesOnMap = 0;
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        EnemyManager* enemies = stage ? stage->getm_pEnemyManager() : nullptr;
        if (!enemies || !stage->getm_pHero()) return;
        if (frame == kSpawnFrame) {
            const engine::Vec2 hero = stage->getm_pHero()->getPosition();
            const size_t n = shot.enemies.size();
            for (size_t i = 0; i < n; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n) + 0.3f;
                const float r = shot.ring * (0.7f + 0.3f * static_cast<float>(i % 3) / 2.0f);
                enemies->createAEnemy(nullptr, 0, shot.enemies[i], 0, hero + engine::Vec2(r * std::cos(a), r * std::sin(a)));
            }
        }
        if (frame == kShotFrame) {
            enemiesOnMap = enemies->stageEnemyCount();
            renderer->saveFrameAsPng((std::string(BUILD_RESOURCES_DIR "/../") + shot.file).c_str());
            renderer->readFramePixels(pixels, width, height);
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(setUpBattle));
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;

    EXPECT_GE(enemiesOnMap, static_cast<int>(shot.enemies.size()) / 2) << shot.file;
    ASSERT_EQ(width, 800);
    EXPECT_GT(distinctCoarseColours(pixels), 60) << shot.file;
    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

const std::vector<const char*> kCrowd = {
    "boy_1",   "girl_1",      "chef_1",   "police_1", "worker_1",     "zombie_1",   "dog_1",
    "boy_max_1", "police_max_1", "zombie_max_1", "worker_max_1", "zhizhu_1", "boy_2", "girl_2",
    "chef_2",  "police_2",    "worker_2", "zombie_2", "dog_2",        "boy_3",      "girl_3",
    "zombie_3", "police_3",   "worker_3", "chef_3",   "boy_max_2",    "zombie_max_2", "dog_3",
};

INSTANTIATE_TEST_SUITE_P(
    WavesAndBosses, EnemyScreenshot,
    ::testing::Values(Shot{"enemies_crowd_theme1.png", 0, 3, kCrowd, 260.0f},
                      Shot{"enemies_crowd_theme3.png", 2, 3, kCrowd, 260.0f},
                      Shot{"enemies_crowd_theme5.png", 4, 3, kCrowd, 260.0f},
                      Shot{"enemies_boss01.png", 0, 7, {"boss01_1"}, 220.0f},
                      Shot{"enemies_boss2.png", 1, 7, {"boss2_1"}, 220.0f},
                      Shot{"enemies_boss03.png", 2, 7, {"boss03_1"}, 220.0f},
                      Shot{"enemies_suicide_attackers.png", 3, 3,
                           {"dama_1", "dama_2", "dama_3", "dama_1", "dama_2", "dama_3"}, 200.0f}),
    [](const ::testing::TestParamInfo<Shot>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (c == '_') c = 'X';
        return name;
    });

} // namespace
