// Draw calls of a crowded battle frame: two hundred ordinary enemies round the firing hero
// on the largest map, drawn off screen through the SDL renderer. Each enemy's body is one run
// of its class's atlas; the bars of all of them share one run above the crowd, so a crowd
// costs about one call per enemy, not three.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"

namespace {

constexpr int kSpawnFrame = 140;  // the battle is on screen from about frame 130
constexpr int kCountFrame = 150;
constexpr int kCrowd = 200;

void levelSixEightWithTheMachineGun(GameWorld* world)
{
    world->m_nCurDifficulty = 0;
    world->m_nCurBigLevel = 5;
    world->m_nCurSmallLevel = 7;
    world->m_nControlMode = 0;
    world->m_mapEquipGun[1] = GUN_JIQIANG_2;
    world->doCompleteTeachingType(111);
    world->doCompleteTeachingType(112);
    MoneyData::shared()->alertCoinsNum(5000);
}

TEST(CrowdedBattleDrawCalls, TwoHundredEnemiesCostAboutOneCallEach)
{
    engine::setLogToConsole(false);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("crowdcalls");
    testsupport::purgeGameSingletons();

    const char* classes[] = {"boy_1", "girl_1", "chef_1", "police_1", "worker_1", "zombie_1", "dog_1"};
    engine::HeadlessOptions options;
    options.frames = kCountFrame + 1;
    options.seed = 7;
    options.renderer = renderer.get();
    int enemiesOnMap = 0, drawCalls = 0;
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        EnemyManager* enemies = stage ? stage->getm_pEnemyManager() : nullptr;
        if (!enemies || !stage->getm_pHero()) return;
        if (frame == kSpawnFrame) {
            // A close ring, every enemy on screen.
            const engine::Vec2 hero = stage->getm_pHero()->getPosition();
            for (int i = 0; i < kCrowd; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / kCrowd;
                const float r = 120.0f + 10.0f * static_cast<float>(i % 10);
                enemies->createAEnemy(nullptr, 0, classes[i % 7], 0, hero + engine::Vec2(r * std::cos(a), r * std::sin(a) * 0.8f));
            }
        }
        if (frame == kCountFrame) {
            enemiesOnMap = enemies->stageEnemyCount();
            drawCalls = renderer->drawCallsLastFrame();
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(levelSixEightWithTheMachineGun));
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;

    EXPECT_GE(enemiesOnMap, kCrowd * 9 / 10);
    // The map, the hero and the HUD take a few dozen calls; three per enemy were 600 more.
    EXPECT_LT(drawCalls, kCrowd + 120) << enemiesOnMap << " enemies";
    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

} // namespace
