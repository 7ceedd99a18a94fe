// The second level's bomb lesson in a battle built by the loading screen: eight enemies
// stand in a ring round the hero and do not move; the first one removed ends the lesson
// (running state, lesson done, its finger and text gone). The battle also starts with no
// finger on either stick, whatever the battle before left in the class-wide flags.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "map/HTMXTiledMap.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"

namespace {

void secondLevelAfterTheFirstLesson(GameWorld* world)
{
    world->m_nCurDifficulty = 0;
    world->m_nCurBigLevel = 0;
    world->m_nCurSmallLevel = 1;
    world->doCompleteTeachingType(111);
}

TEST(BombTutorialScenario, EightStillEnemiesAndTheFirstRemovedEndsTheLesson)
{
    engine::setLogToConsole(false);
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("bomblesson");
    testsupport::purgeGameSingletons();
    HudLayer::m_bIsShooting = HudLayer::m_bIsHeld = true;  // as a battle left while firing would

    engine::HeadlessOptions options;
    options.frames = 800;
    options.seed = 5;
    constexpr int kLook = 200, kStrike = 320;
    int ringed = 0, stateAtLook = GAME_STATE_NONE, stateAfter = GAME_STATE_NONE;
    int enemiesAtLook = 0;
    bool firstStillTagged = true;
    bool sticksFree = false, hintsAfter = true, lessonDone = false;
    float moved = -1;
    engine::Vec2 firstAt;
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        EnemyManager* enemies = stage ? stage->getm_pEnemyManager() : nullptr;
        HTMXTiledMap* map = stage ? stage->getm_pHTMXTiledMap() : nullptr;
        if (!enemies || !map || !stage->getm_pHero() || !stage->getm_pHud()) return;
        auto* first = dynamic_cast<Enemy*>(map->getChildByTag(StageScene::kBombTutorialFirstTag));
        if (frame == kLook - 60 && first) firstAt = first->getPosition();
        if (frame == kLook) {
            sticksFree = !HudLayer::m_bIsShooting && !HudLayer::m_bIsHeld;
            stateAtLook = stage->getm_nGameState();
            enemiesAtLook = enemies->stageEnemyCount();
            const engine::Vec2 hero = stage->getm_pHero()->getPosition();
            for (int i = 0; i < StageScene::kBombTutorialEnemies; ++i) {
                engine::Node* enemy = map->getChildByTag(StageScene::kBombTutorialFirstTag + i);
                if (enemy && std::fabs(enemy->getPosition().distance(hero) - 120.0f) < 1.0f) ++ringed;
            }
            if (first) moved = first->getPosition().distance(firstAt);
        }
        // A strike kills the first of the ring (the bomb skill is another screen's work).
        if (frame == kStrike && first)
            for (int i = 0; i < 1000 && !first->bCanNotHurt(); ++i) first->changeToHurt(0);
        if (frame == options.frames - 1) {
            stateAfter = stage->getm_nGameState();
            firstStillTagged = map->getChildByTag(StageScene::kBombTutorialFirstTag) != nullptr;
            hintsAfter = stage->getm_pHud()->getChildByTag(1118) || stage->getm_pHud()->getChildByTag(1119);
            lessonDone = GameWorld::shared()->isThisTeachingComplete(112);
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(secondLevelAfterTheFirstLesson));
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;

    EXPECT_TRUE(sticksFree) << "a new battle starts with no finger on either stick";
    EXPECT_EQ(stateAtLook, GAME_STATE_TEACHING_BOMB_KILL);
    EXPECT_EQ(enemiesAtLook, StageScene::kBombTutorialEnemies);
    EXPECT_EQ(ringed, StageScene::kBombTutorialEnemies) << "all eight 120 points from the hero";
    EXPECT_FLOAT_EQ(moved, 0.0f) << "the lesson's enemies stand still";
    EXPECT_EQ(stateAfter, GAME_STATE_RUNNING);
    EXPECT_TRUE(lessonDone);
    EXPECT_FALSE(hintsAfter);
    EXPECT_FALSE(firstStillTagged) << "the removed one is off the map";
    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

} // namespace
