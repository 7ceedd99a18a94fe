// Shared set-up of the dialog tests: the built and committed assets with the atlases of
// both sides, a private save folder, fresh singletons, a running scene with a catch-all
// floor below everything, a stage in the failed state, fixed frames and scripted touches.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "TempFolder.h"
#include "TouchFloor.h"
#include "data/GameWorld.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "platform/MusicHelper.h"
#include "scene/StageScene.h"

namespace dialogtest {

using Floor = testsupport::TouchFloor;

// Base fixture of the dialog tests. A test adds its dialog to scene_ above the stage, drives it
// with tap() and frame(), and looks at floor_ to learn whether a touch got past it.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        saveDir_ = testsupport::useGameFilesAndFreshSaves("dialogs");
        testsupport::loadAtlasSet(GameWorld::gameAtlasSet());
        testsupport::loadAtlasSet(GameWorld::uiAtlasSet());
        // Singletons left by an earlier test go before the scene is built, so the stage starts
        // from fresh state.
        testsupport::purgeGameSingletons();
        engine::Director::purge();
        scene_ = engine::Scene::create();
        // The fixture's own reference keeps the scene alive through Director::purge in TearDown;
        // safeRelease then gives it back.
        scene_->retain();
        engine::Director::getInstance()->runWithScene(scene_);
        floor_ = Floor::createAt(50);
        scene_->addChild(floor_, -10);
        stage_ = StageScene::create();
        scene_->addChild(stage_, 0);
        stage_->setm_nGameState(GAME_STATE_FAILED);
        frame();
    }

    void TearDown() override
    {
        engine::Director::purge();
        engine::safeRelease(scene_);
        // Cleared so that the next test cannot reach this test's stage through the static pointer.
        StageScene::stageScene = nullptr;
        MusicHelper::purgeShared();
        testsupport::purgeGameSingletons();
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }

    static void frame(int n = 1)
    {
        // A fixed step of 1/60 s, not the wall clock, makes action timings the same on every run.
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame: 0.4 s gives 24 frames.
    static void seconds(float s) { frame(static_cast<int>(s * 60.0f + 0.5f)); }
    // Press and release are dispatched with no frame between them; one frame then runs.
    static void tap(float x, float y)
    {
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        touches->dispatchTouch(1, engine::TouchPhase::Began, engine::Vec2(x, y));
        touches->dispatchTouch(1, engine::TouchPhase::Ended, engine::Vec2(x, y));
        frame();
    }
    // A null sprite or an unknown frame name gives false, so a check fails instead of crashing.
    static bool hasFrame(const engine::Sprite* sprite, const char* frameName)
    {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
        return sprite && frame && sprite->isFrameDisplayed(frame);
    }

    std::string saveDir_;
    engine::Scene* scene_ = nullptr;
    Floor* floor_ = nullptr;
    StageScene* stage_ = nullptr;
};

} // namespace dialogtest
