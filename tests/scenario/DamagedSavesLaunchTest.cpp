// The real game started on damaged saves, headless: a main record cut short, emptied or
// overwritten with noise, or missing altogether, starts the game with the last good progress
// (its backup); a first launch and saves that are all damaged start a new game; the start never crashes and the menu comes up.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleLaunch.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "extension/io/RecordStore.h"
#include "scene/UIMainMenuLayer.h"

namespace {

std::vector<char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Saves of a player with 4321 coins and the first level won, written as the game writes them.
void saveProgress()
{
    GameWorld* world = GameWorld::shared();
    world->m_bFirstEnterGame = false;
    world->openLevelsAfterWin(2);
    MoneyData::shared()->setCoinsValue(4321);
    GameRecord::writeRMS();
    GameWorld::purgeGameData();
}

bool menuOnShow()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<UIMainMenuLayer*>(child)) return true;
    return false;
}

struct Start {
    bool menuShown = false;
    int coins = -1;
    bool secondLevelOpen = false;
};

// Launches the game for a few frames and reads the progress once the main menu is up.
Start launch()
{
    GameRecord::forgetReadRecords();
    Start start;
    engine::HeadlessOptions options;
    options.frames = 12;
    options.onFrame = [&start](int) {
        if (start.menuShown || !menuOnShow()) return;
        start.menuShown = true;
        start.coins = MoneyData::shared()->getCoinsNum();
        start.secondLevelOpen = GameWorld::shared()->isLittleLevelUnClock(0, 0, 1);
    };
    engine::HeadlessPlatform platform(options);
    platform.run(createGameApplication());
    return start;
}

TEST(DamagedSavesLaunch, ADamagedMainRecordStartsWithTheLastGoodProgress)
{
    engine::setLogToConsole(false);
    testsupport::useGameFilesAndFreshSaves("damaged-launch");
    saveProgress();
    const std::string mainPath = RecordStore::pathOfRecord(MAIN_RECORD_NAME);
    const std::vector<char> good = readBytes(mainPath);
    ASSERT_GT(good.size(), 100u);

    std::mt19937 random(11);
    std::vector<char> noise(good.size());
    for (char& byte : noise) byte = static_cast<char>(random());
    std::vector<char> flipped = good;
    flipped[good.size() / 2] ^= 0x5a;  // a list count or value thrown off: may still read
    struct Case {
        const char* what;
        std::vector<char> bytes;
    };
    const std::vector<Case> cases = {
        {"intact", good},
        {"empty", {}},
        {"one byte", {good.begin(), good.begin() + 1}},
        {"cut in the middle", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"cut before the last byte", {good.begin(), good.end() - 1}},
        {"noise", noise},
    };
    for (const Case& c : cases) {
        writeBytes(mainPath, c.bytes);
        const Start start = launch();
        EXPECT_TRUE(start.menuShown) << c.what;
        EXPECT_EQ(start.coins, 4321) << c.what;
        EXPECT_TRUE(start.secondLevelOpen) << c.what;
        // The run saved again at its end: the main record is whole once more.
        EXPECT_EQ(readBytes(mainPath), good) << c.what;
    }
    writeBytes(mainPath, flipped);
    EXPECT_TRUE(launch().menuShown) << "one byte changed";
    engine::setLogToConsole(true);
}

TEST(DamagedSavesLaunch, AMissingMainRecordStartsWithTheProgressInItsBackup)
{
    engine::setLogToConsole(false);
    testsupport::useGameFilesAndFreshSaves("damaged-launch");
    saveProgress();
    const std::string mainPath = RecordStore::pathOfRecord(MAIN_RECORD_NAME);
    const std::vector<char> good = readBytes(mainPath);
    ASSERT_EQ(std::remove(mainPath.c_str()), 0);

    engine::LogCapture log;
    const Start start = launch();
    EXPECT_TRUE(start.menuShown);
    EXPECT_EQ(start.coins, 4321);
    EXPECT_TRUE(start.secondLevelOpen);
    EXPECT_TRUE(log.contains("is missing; restoring it from its backup"));
    EXPECT_EQ(readBytes(mainPath), good);
    EXPECT_EQ(readBytes(GameRecord::backupPathOf(mainPath)), good);
    engine::setLogToConsole(true);
}

TEST(DamagedSavesLaunch, AFirstLaunchStartsANewGame)
{
    engine::setLogToConsole(false);
    testsupport::useGameFilesAndFreshSaves("damaged-launch");
    const std::string mainPath = RecordStore::pathOfRecord(MAIN_RECORD_NAME);
    engine::LogCapture log;
    const Start start = launch();
    EXPECT_TRUE(start.menuShown);
    EXPECT_EQ(start.coins, 2000);
    EXPECT_FALSE(start.secondLevelOpen);
    EXPECT_FALSE(log.contains("save:"));
    EXPECT_FALSE(readBytes(mainPath).empty());
    engine::setLogToConsole(true);
}

TEST(DamagedSavesLaunch, SavesDamagedThroughoutStartANewGame)
{
    engine::setLogToConsole(false);
    testsupport::useGameFilesAndFreshSaves("damaged-launch");
    saveProgress();
    const std::string mainPath = RecordStore::pathOfRecord(MAIN_RECORD_NAME);
    const std::string secondPath = RecordStore::pathOfRecord(SECOND_RECORD_NAME);
    const std::vector<char> good = readBytes(mainPath);
    for (const std::string& path : {mainPath, GameRecord::backupPathOf(mainPath), secondPath, GameRecord::backupPathOf(secondPath)})
        writeBytes(path, {good.begin(), good.begin() + 7});

    engine::LogCapture log;
    const Start start = launch();
    EXPECT_TRUE(start.menuShown);
    EXPECT_EQ(start.coins, 2000);
    EXPECT_FALSE(start.secondLevelOpen);
    EXPECT_TRUE(log.contains("and its backup are damaged"));
    engine::setLogToConsole(true);
}

} // namespace
