// Shared set-up of the map tests: the built and committed assets, the battle atlases.
#pragma once

#include <gtest/gtest.h>

#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

class MapTest : public ::testing::Test {
protected:
    // Runs once for the suite, not before each test, so the search paths and loaded atlases are
    // shared state that a test should leave as it found them. The paths come first because the
    // atlas files are looked up through them.
    static void SetUpTestSuite()
    {
        engine::setLogToConsole(false);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->addSearchPath(BUILD_RESOURCES_DIR);
        files->addSearchPath(SOURCE_RESOURCES_DIR);
        files->addSearchPath(TEST_FIXTURES_DIR "/game_map");
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (const std::string& atlas : GameWorld::gameAtlasSet()) frames->addSpriteFramesWithFile(atlas + ".plist", atlas + ".pvr.ccz");
    }
    // Restores console logging only; the search paths and sprite frames stay in place.
    static void TearDownTestSuite() { engine::setLogToConsole(true); }
};
