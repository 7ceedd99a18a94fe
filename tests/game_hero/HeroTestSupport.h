// Shared set-up of the hero tests: the built and committed assets with the battle atlases, a
// private save folder, fresh singletons, and a running battle scene holding a stage on the
// walled yard of tests/fixtures/game_hero/walls.tmx with the hero and the HUD.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "data/HeroData.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "map/HTMXTiledMap.h"
#include "scene/BattleDialogs.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"

namespace herotest {

class HeroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        // These tests drive the HUD alone: no dialog opens over it unless a test installs one.
        HudLayer::dialogOpeners() = HudLayer::DialogOpeners();
        saveDir_ = testsupport::makeTempFolder("hero");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->addSearchPath(BUILD_RESOURCES_DIR);
        files->addSearchPath(SOURCE_RESOURCES_DIR);
        files->addSearchPath(TEST_FIXTURES_DIR "/game_hero");
        files->setWritablePath(saveDir_);
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (const std::string& atlas : GameWorld::gameAtlasSet())
            frames->addSpriteFramesWithFile(atlas + ".plist", atlas + ".pvr.ccz");
        resetSingletons();
        HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;
        engine::srand48(11);
        engine::Director::purge();
        scene_ = engine::Scene::create();
        scene_->retain();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }

    void TearDown() override
    {
        engine::Director::purge();
        engine::safeRelease(scene_);
        HudLayer::dialogOpeners() = battledialogs::openers();
        resetSingletons();
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }

    static void resetSingletons() { testsupport::purgeGameSingletons(); }

    // The stage (running state) on the walled yard, the hero at `start`, and the HUD.
    void buildStage(const engine::Vec2& start, int gameState = GAME_STATE_RUNNING)
    {
        stage_ = StageScene::create();
        scene_->addChild(stage_, 0);
        stage_->setm_nGameState(gameState);
        map_ = HTMXTiledMap::create("walls.tmx");
        ASSERT_NE(map_, nullptr);
        stage_->setm_pHTMXTiledMap(map_);
        stage_->addChild(map_, -1);
        StageScene::m_FMapWidth = 640;
        StageScene::m_FMapHeight = 480;
        hero_ = Hero::create();
        ASSERT_NE(hero_, nullptr);
        hero_->setPosition(start);
        map_->addChild(hero_, 1);
        map_->setm_pHero(hero_);
        stage_->setm_pHero(hero_);
        hud_ = HudLayer::create();
        hud_->setm_pDelegate(stage_);
        stage_->setm_pHud(hud_);
        scene_->addChild(hud_, 1);
        frame();
    }

    static void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    std::string saveDir_;
    engine::Scene* scene_ = nullptr;
    StageScene* stage_ = nullptr;
    HTMXTiledMap* map_ = nullptr;
    Hero* hero_ = nullptr;
    HudLayer* hud_ = nullptr;
};

} // namespace herotest
