// Shared set-up of the store tests: the committed tables, a private save folder and fresh
// singletons, with a wallet the test fills.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameSingletons.h"
#include "TempFolder.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        saveDir_ = testsupport::makeTempFolder("store");
        auto* files = engine::FileUtils::getInstance();
        files->reset();
        files->addSearchPath(SOURCE_RESOURCES_DIR);
        files->setWritablePath(saveDir_);
        testsupport::purgeGameSingletons();
        GameWorld::shared();
    }

    void TearDown() override
    {
        testsupport::purgeGameSingletons();
        engine::AutoreleasePool::shared().drain();  // no frame loop drains it here
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }

    static void setWallet(int coins, int diamonds)
    {
        MoneyData::shared()->setCoinsValue(coins);
        MoneyData::shared()->setZuanValue(diamonds);
    }
    static int coins() { return MoneyData::shared()->getCoinsNum(); }
    static int diamonds() { return MoneyData::shared()->getZuanNum(); }

    // Forgets everything in memory and reads the saves back, as a restart would.
    static void restart()
    {
        testsupport::purgeGameSingletons();
        GameWorld::shared();
        GameRecord::readRMS();
    }

    static void ownGun(GunType gun)
    {
        PlayerData::shared()->doUnClockAGun(gun);
        PlayerData::shared()->doBuyAGun(gun);
    }

    std::string saveDir_;
};
