// A battle built by the loading screen, headless: a finger holds the move stick toward the
// right for 60 frames, the hero walks its speed in that second and shows "walk_right", and
// after the finger lifts it stands in "stand_right".
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BattleLaunch.h"
#include "GameScene.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "extension/animation/MigSprite.h"
#include "extension/animation/MigSpriteNode.h"
#include "scene/HudLayer.h"
#include "scene/LoadingLayer.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"

namespace {

// Straight into the loading screen of story level 1-3 (no tutorial there).
void setUpBattle(GameWorld* world)
{
    world->m_nCurDifficulty = 0;
    world->m_nCurBigLevel = 0;
    world->m_nCurSmallLevel = 2;
    world->m_nControlMode = 1;
}

std::string clipOf(MigSpriteNode* node)
{
    return node && node->getCurrentSprite() ? node->getCurrentSprite()->getName() : std::string();
}

TEST(HoldMoveStickScenario, HeroWalksRightForOneSecondThenStands)
{
    engine::setLogToConsole(false);
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("walk");

    // The battle is on screen from about frame 130; the finger lands on the stick's right
    // half before frame 150 runs and lifts before frame 210: frames 150 to 209 walk.
    const int landFrame = 150;
    engine::HeadlessOptions options;
    options.frames = 240;
    options.touches = engine::TouchScript::parse("150 1 began 120 95\n210 1 ended 150 95\n");

    engine::Vec2 before, after, afterRelease;
    std::string clipWhileHeld, clipAfterRelease;
    bool battleUp = false;
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        Hero* hero = stage ? stage->getm_pHero() : nullptr;
        if (!hero) return;
        if (frame == landFrame - 1) {
            battleUp = stage->getParent() && dynamic_cast<GameScene*>(stage->getParent()) &&
                       stage->getm_nGameState() == GAME_STATE_RUNNING;
            before = hero->getPosition();
        }
        if (frame == landFrame + 59) {
            after = hero->getPosition();
            clipWhileHeld = clipOf(hero->getm_pBodyAnim());
        }
        if (frame == landFrame + 70) {
            afterRelease = hero->getPosition();
            clipAfterRelease = clipOf(hero->getm_pBodyAnim());
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(setUpBattle));

    ASSERT_TRUE(battleUp) << "the battle scene is running before the finger lands";
    // 60 frames of 1/60 s at 155 points per second.
    EXPECT_NEAR(after.x - before.x, 155.0f, 0.05f);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_EQ(clipWhileHeld, "walk_right");
    EXPECT_EQ(clipAfterRelease, "stand_right");
    EXPECT_FLOAT_EQ(afterRelease.x, after.x) << "it stops when the finger lifts";

    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

} // namespace
