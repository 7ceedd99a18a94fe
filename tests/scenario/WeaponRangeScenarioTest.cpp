// A battle built by the loading screen, headless: a bullet wall is raised to the hero's right,
// a finger holds the fire stick toward it for 120 frames with the first pistol in hand, and
// every bullet made either flies towards the wall or has hit it and been taken off the map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BattleLaunch.h"
#include "data/GameWorld.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "sprite/BulletPool.h"
#include "map/HTMXTiledMap.h"
#include "scene/LoadingLayer.h"
#include "scene/StageScene.h"
#include "sprite/Bullet.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

namespace {

// Straight into the loading screen of story level 1-3 (no tutorial there).
void setUpBattle(GameWorld* world)
{
    world->m_nCurDifficulty = 0;
    world->m_nCurBigLevel = 0;
    world->m_nCurSmallLevel = 2;
    world->m_nControlMode = 1;
}

TEST(WeaponRangeScenario, TheFirstPistolFiresAtAWallFor120Frames)
{
    engine::setLogToConsole(false);
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("range");

    // The battle runs from about frame 130; the finger holds the fire stick, aiming right,
    // from frame 150 to frame 270.
    const int pressFrame = 150;
    engine::HeadlessOptions options;
    options.frames = 300;
    options.touches = engine::TouchScript::parse("150 2 began 760 90\n270 2 ended 760 90\n");

    float wallX = 0;
    long madeAtRelease = -1, removedAtRelease = -1, liveAtRelease = -1, poolSize = 0;
    GunType gun = GUN_NONE;
    bool passedWall = false;
    int hitWallStates = 0;
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        WeaponManager* weapons = stage ? stage->getm_pWeaponManager() : nullptr;
        HTMXTiledMap* map = stage ? stage->getm_pHTMXTiledMap() : nullptr;
        if (!weapons || !map || !stage->getm_pHero()) return;
        if (frame == pressFrame - 1) {
            // A tall bullet wall 150 points to the hero's right.
            const engine::Vec2 hero = stage->getm_pHero()->getPosition();
            wallX = hero.x + 150.0f;
            HTMXTiledMap::RectList walls = map->getm_vCollidesBullet();
            walls.push_back(engine::Rect(wallX, hero.y - 300.0f, 40.0f, 600.0f));
            map->setm_vCollidesBullet(walls);
            map->addCollidesToCell();
            gun = weapons->getCurGunType();
        }
        if (frame >= pressFrame && frame <= pressFrame + 120) {
            for (engine::Ref* r : *weapons->getm_pBullets()) {
                auto* b = static_cast<Bullet*>(r);
                if (b->getPositionX() > wallX + 40.0f) passedWall = true;
                if (b->getm_eCurActionState() == BULLET_HIT_WALL) ++hitWallStates;
            }
        }
        if (frame == pressFrame + 120) {
            madeAtRelease = weapons->getBulletsMade();
            removedAtRelease = weapons->getBulletsRemoved();
            liveAtRelease = weapons->getm_pBullets()->count();
            poolSize = BulletPool::shared()->getArray()->count();
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(setUpBattle));

    ::testing::Test::RecordProperty("bullets_made", static_cast<int>(madeAtRelease));
    ::testing::Test::RecordProperty("bullets_removed", static_cast<int>(removedAtRelease));
    EXPECT_EQ(gun, GUN_SHOUQIANG_1) << "the first pistol is in hand";
    EXPECT_GE(madeAtRelease, 3) << "the held stick kept firing";
    EXPECT_GE(removedAtRelease, 1);
    EXPECT_EQ(madeAtRelease, removedAtRelease + liveAtRelease) << "every bullet is either live or removed";
    EXPECT_GT(hitWallStates, 0) << "bullets end at the wall";
    EXPECT_FALSE(passedWall) << "no bullet flies through the wall";
    EXPECT_EQ(poolSize, 512) << "the pool never had to grow";

    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

} // namespace
