// The end of a run: what the application saves when it ends, and what the game data purge
// takes down with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "extension/animation/MigAnimationCache.h"
#include "extension/animation/MigAnimationRecords.h"
#include "extension/io/RecordStore.h"

namespace {

std::vector<char> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class RunEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        saveDir_ = testsupport::useGameFilesAndFreshSaves("shutdown");
    }
    void TearDown() override
    {
        testsupport::purgeGameSingletons();
        engine::Director::purge();  // drains what the test made outside a frame
        (void)std::system(("rm -rf '" + saveDir_ + "'").c_str());
        engine::setLogToConsole(true);
    }
    std::string saveDir_;
};

// The start-up screen reads the saves on its third frame; a run that ends before then (the
// window could not open, a short headless run) has only the defaults in memory.
TEST_F(RunEnd, ARunEndedBeforeTheSavesWereReadLeavesThemByteForByte)
{
    for (int frames : {0, 1, 2}) {
        GameWorld::shared();
        MoneyData::shared()->setCoinsValue(98765);
        GameRecord::writeRMS();
        testsupport::purgeGameSingletons();
        const std::string main = RecordStore::pathOfRecord(MAIN_RECORD_NAME);
        const std::string second = RecordStore::pathOfRecord(SECOND_RECORD_NAME);
        std::vector<char> mainBefore = bytesOf(main), secondBefore = bytesOf(second);

        engine::HeadlessOptions options;
        options.frames = frames;
        engine::HeadlessPlatform platform(options);
        platform.run(createGameApplication());

        EXPECT_EQ(bytesOf(main), mainBefore) << frames << " frames";
        EXPECT_EQ(bytesOf(second), secondBefore) << frames << " frames";
    }
}

TEST_F(RunEnd, ARunThatReadTheSavesWritesThemAtItsEnd)
{
    GameWorld::shared();
    MoneyData::shared()->setCoinsValue(98765);
    GameRecord::writeRMS();
    testsupport::purgeGameSingletons();

    engine::HeadlessOptions options;
    options.frames = 4;
    options.onFrame = [](int frame) {
        if (frame == 3) MoneyData::shared()->alertCoinsNum(5);  // earned after the read, not saved yet
    };
    engine::HeadlessPlatform platform(options);
    platform.run(createGameApplication());

    GameWorld::shared();
    GameRecord::readRMS();
    EXPECT_EQ(MoneyData::shared()->getCoinsNum(), 98770);
}

TEST_F(RunEnd, PurgingTheGameDataEmptiesTheAnimationCache)
{
    AnimationCache* record = AnimationCache::create();
    record->xmlName = "anim/purge_probe.xml";
    MigAnimationCache::getShared()->addAnimationCache(record);
    ASSERT_NE(MigAnimationCache::getShared()->getAnimationCache("anim/purge_probe.xml"), nullptr);

    GameWorld::purgeGameData();
    EXPECT_TRUE(MigAnimationCache::getShared()->getAnimations().empty());
}

} // namespace
