// For battle tests without the stage (enemies, drops): a private folder for the test's own
// assets, the built and committed resources with the battle atlases, a fixed clock and
// seed, fresh game singletons, and a test map running in a scene.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "TempFolder.h"
#include "data/GameWorld.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "extension/animation/MigAnimationCache.h"
#include "map/HTMXTiledMap.h"

namespace testsupport {

class ArenaTest : public ::testing::Test {
protected:
    static constexpr float kArenaFrame = 1.0f / 60.0f;

    // A new folder /tmp/ashgrove-<tag>-*, filled by `writeFiles`, first in the search paths
    // (then `extraPath` when given, the built and the source resources), saves in its save/
    // folder, the battle atlases loaded, the clock at a fixed time and the random generator
    // seeded.
    void useArenaFiles(const char* tag, const std::function<void(const std::string&)>& writeFiles,
                       const char* extraPath, long seed)
    {
        engine::setLogToConsole(false);
        engine::Director::purge();
        folder_ = makeTempFolder(tag);
        writeFiles(folder_);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->addSearchPath(folder_);
        if (extraPath) files->addSearchPath(extraPath);
        files->addSearchPath(BUILD_RESOURCES_DIR);
        files->addSearchPath(SOURCE_RESOURCES_DIR);
        files->setWritablePath(folder_ + "/save/");
        loadAtlasSet(GameWorld::gameAtlasSet());
        engine::Clock::useManualTime(1000000000);
        engine::srand48(seed);
        purgeGameSingletons();
    }

    // The map file (found through the search paths) in a scene that runs one frame.
    void runArenaMap(const char* mapFile)
    {
        scene_ = engine::Scene::create();
        scene_->retain();
        map_ = HTMXTiledMap::create(mapFile);
        ASSERT_NE(map_, nullptr);
        map_->retain();
        scene_->addChild(map_);
        engine::Director::getInstance()->runWithScene(scene_);
        engine::Director::getInstance()->mainLoop(kArenaFrame);
    }

    // The scene and its map go; what the test made on the map must be gone before.
    void releaseArenaScene()
    {
        engine::Director::purge();
        engine::safeRelease(map_);
        engine::safeRelease(scene_);
    }

    // Everything else useArenaFiles set up, the folder included.
    void forgetArenaFiles()
    {
        MigAnimationCache::purgeAll();
        engine::AutoreleasePool::shared().drain();
        purgeGameSingletons();
        engine::Clock::useSystemTime();
        engine::setLogToConsole(true);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string folder_;
    engine::Scene* scene_ = nullptr;
    HTMXTiledMap* map_ = nullptr;
};

} // namespace testsupport
