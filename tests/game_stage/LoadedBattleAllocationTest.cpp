// A real battle built by the loading screen, headless: the hero holds the fire stick with
// automatic aim on level 1-7 while its waves come, kills them and reloads as its clips run
// dry (paying coins for it) and takes the enemies' strikes (the test gives its hit points
// back every frame). Once the first two waves have grown the pools, the third wave runs from
// its start to its end without touching the heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/EnemyManager.h"
#include "sprite/EnemyWaveManager.h"
#include "sprite/Hero.h"

namespace {

constexpr int kCountedWave = 3;

void levelOneSevenWithThePistol(GameWorld* world)
{
    world->m_nCurDifficulty = 0;
    world->m_nCurBigLevel = 0;
    world->m_nCurSmallLevel = 6;
    world->m_nControlMode = 0;
    world->m_mapEquipGun.clear();
    world->m_mapEquipGun[0] = GUN_SHOUQIANG_1;
    MoneyData::shared()->alertCoinsNum(100000);
}

TEST(LoadedBattleAllocation, ASteadyWaveOfARealBattleAllocatesNothing)
{
    engine::setLogToConsole(false);
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("steadybattle");
    testsupport::purgeGameSingletons();  // nothing carried over from an earlier battle of this program

    engine::HeadlessOptions options;
    options.frames = 60 * 60 * 5;
    options.seed = 99;
    options.touches = engine::TouchScript::parse("150 2 began 709 90\n");
    uint64_t countedFrom = 0, allocations = 0;
    int countingFrom = -1, countedFrames = 0;
    long reloads = 0, reloadsAtStart = 0, reloadsCounted = 0, killsAtStart = 0, killsCounted = 0;
    int hitsAtStart = 0, hitsCounted = 0;
    bool wasReloading = false;
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        EnemyManager* enemies = stage ? stage->getm_pEnemyManager() : nullptr;
        Hero* hero = stage ? stage->getm_pHero() : nullptr;
        if (!enemies || !hero || !stage->getm_pHud() || !enemies->getm_pEnemyWaveManager()) return;
        // Struck every two seconds besides what the enemies land (the pistol keeps most
        // away), flash and shake counted, but never dying, so the battle lasts.
        if (frame % 120 == 0) hero->do_Hurt(1);
        hero->setm_fHP(hero->getm_fMaxHP());
        const bool reloading = stage->getm_pHud()->isGunReloading(0);
        if (reloading && !wasReloading) ++reloads;
        wasReloading = reloading;
        const long kills = PlayerData::shared()->getm_nKillEnemyNum();
        const int wave = enemies->getm_pEnemyWaveManager()->getm_nCurWave();
        const int state = stage->getm_nGameState();
        if (countingFrom < 0 && wave == kCountedWave && state == GAME_STATE_RUNNING) {
            countingFrom = frame;
            countedFrom = testsupport::allocationCount();
            reloadsAtStart = reloads;
            killsAtStart = kills;
            hitsAtStart = hero->getm_nHasGetHurtNum();
            return;
        }
        if (countingFrom < 0) return;
        // The whole wave, up to its last running frame: the next wave's start and the win's
        // records and dialog are not part of it.
        if (state == GAME_STATE_RUNNING && wave == kCountedWave) {
            allocations = testsupport::allocationCount() - countedFrom;
            countedFrames = frame - countingFrom;
            reloadsCounted = reloads - reloadsAtStart;
            killsCounted = kills - killsAtStart;
            hitsCounted = hero->getm_nHasGetHurtNum() - hitsAtStart;
        } else {
            engine::Director::getInstance()->end();
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(levelOneSevenWithThePistol));
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;

    ASSERT_GE(countingFrom, 0) << "the third wave came";
    ASSERT_GT(countedFrames, 600) << "at least ten seconds of the wave were counted";
    EXPECT_GT(killsCounted, 5) << "enemies died while counted";
    EXPECT_GT(reloadsCounted, 1) << "the hero reloaded while counted";
    EXPECT_GT(hitsCounted, 1) << "the hero was struck while counted";
    EXPECT_EQ(allocations, 0u);
    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

} // namespace
