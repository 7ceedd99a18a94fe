// Shared set-up of the tile-map tests: fixture search path, quiet log, drained pool.
#pragma once

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <string>

// Points file lookup at one fixture directory before a test and afterwards clears pooled objects,
// the texture cache and the search paths, so a test does not inherit them from the one before.
inline const std::string& tmxFixtures()
{
    static const std::string dir = std::string(TEST_FIXTURES_DIR) + "/engine_tmx/";
    return dir;
}

class TmxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(tmxFixtures());
    }
    void TearDown() override
    {
        // Pending releases run while the texture cache still exists; swapping these two lines
        // would run them after it is destroyed.
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::getInstance()->reset();
        engine::setLogToConsole(true);
    }
};
