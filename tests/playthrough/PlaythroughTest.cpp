// The whole game played headless and deterministically, as a new player would: from a first
// launch the level bot plays the story through big level 1 into big level 2, the shopper
// spends the money in the store between battles, and then an endless battle runs for some
// waves. Half way the game is shut down and started again on the same saves, which must
// bring back everything. Money, unlocks, grades and the saves are checked at every step.
//
// PLAYTHROUGH_WHOLE_STORY=1 build/bin/test_playthrough --gtest_filter='*WholeStory*' plays
// the whole story instead, by hand, and prints how far the bot gets.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BattleLaunch.h"
#include "BotSetUp.h"
#include "Playthrough.h"
#include "data/GameWorld.h"
#include "engine/Log.h"
#include "scene/GeneralDialog.h"

namespace {

using playthrough::BattleRecord;
using playthrough::SessionPlan;
using playthrough::SessionReport;

// The level bot at the sticks; it aims by hand, as the settings' control switch allows.
playthrough::Pilot levelBot()
{
    auto pilot = std::make_shared<levelbot::BattlePilot>();
    playthrough::Pilot p;
    p.step = [pilot](int frame) {
        GameWorld::shared()->m_nControlMode = 1;
        pilot->step(frame);
    };
    p.release = [pilot] { pilot->release(); };
    return p;
}

std::vector<std::string> wonLevels(const SessionReport& report)
{
    std::vector<std::string> levels;
    for (const BattleRecord& battle : report.battles)
        if (battle.won) levels.push_back(battle.level());
    return levels;
}

std::string logOf(const SessionReport& report)
{
    std::string text;
    for (const std::string& line : report.log) text += "  " + line + "\n";
    return text;
}

void printLog(const char* title, const SessionReport& report)
{
    std::printf("%s (%d frames)\n%s", title, report.frames, logOf(report).c_str());
}

constexpr int64_t kHour = 3600LL * 1000000LL;
constexpr int64_t kFirstDay = 1600000000LL * 1000000LL;

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        saveDir_ = testsupport::useGameFilesAndFreshSaves("playthrough");
    }
    void TearDown() override { engine::setLogToConsole(true); }
    std::string saveDir_;
};

TEST_F(Playthrough, StoryIntoTheSecondBigLevelThenEndlessWithARestartOnTheSameSaves)
{
    playthrough::Shopper shopper;

    // First launch: the first four levels, then the game is closed at the store.
    SessionPlan first;
    first.storyWins = 4;
    first.triesPerLevel = 6;  // the bot loses now and then; the rules are what is checked here
    first.clockStartMicros = kFirstDay;
    const SessionReport one = playthrough::runSession(saveDir_, first, levelBot, shopper);
    if (std::getenv("PLAYTHROUGH_LOG")) printLog("first session", one);
    ASSERT_TRUE(one.finished) << logOf(one);
    EXPECT_TRUE(one.faults.empty()) << logOf(one);
    EXPECT_TRUE(one.atFirstMenu.firstStart);
    EXPECT_EQ(wonLevels(one), (std::vector<std::string>{"1-1", "1-2", "1-3", "1-4"}));
    EXPECT_FALSE(one.atEnd.firstStart);
    EXPECT_FALSE(one.purchases.empty()) << "the shopper bought nothing";
    EXPECT_GE(one.atEnd.owned.size(), 2u) << "the machine gun opened by 1-1 was bought";

    // The next morning: the same saves bring everything back, and the story goes on from 1-5
    // into big level 2; then the endless mode that winning 1-8 opened.
    SessionPlan second;
    second.storyWins = 6;
    second.triesPerLevel = 6;
    second.endlessWaves = 4;
    second.clockStartMicros = kFirstDay + 12 * kHour;
    const SessionReport two = playthrough::runSession(saveDir_, second, levelBot, shopper);
    if (std::getenv("PLAYTHROUGH_LOG")) printLog("second session", two);
    EXPECT_EQ(two.atFirstMenu.differenceFrom(one.atEnd), "") << "progress lost over the restart";
    ASSERT_TRUE(two.finished) << logOf(two);
    EXPECT_TRUE(two.faults.empty()) << logOf(two);
    EXPECT_EQ(wonLevels(two), (std::vector<std::string>{"1-5", "1-6", "1-7", "1-8", "2-1", "2-2"}));
    for (const BattleRecord& battle : two.battles) {
        if (!battle.won) continue;
        EXPECT_EQ(battle.coinsPaid, GeneralDialog::coinRewardForBigLevel(battle.big)) << battle.level();
    }
    EXPECT_GE(two.endlessWaves, second.endlessWaves);
    EXPECT_EQ(two.endlessCoinsPaid, two.endlessWaves * 100);
    EXPECT_EQ(two.endlessDiamondsPaid, two.endlessWaves / 5);
    EXPECT_GT(two.atEnd.playerLevel + static_cast<int>(two.atEnd.owned.size()), one.atEnd.playerLevel + 2)
        << "the shopper kept spending what the battles paid";
}

// By hand: the whole story of the first difficulty. The player comes back half a day later
// whenever the strength runs out; each return is a new launch on the same saves.
TEST_F(Playthrough, WholeStoryByHand)
{
    if (!std::getenv("PLAYTHROUGH_WHOLE_STORY")) GTEST_SKIP() << "set PLAYTHROUGH_WHOLE_STORY=1 to run";
    playthrough::Shopper shopper;
    const int levels = GameWorld::kBigLevels * GameWorld::kSmallLevels;
    std::vector<std::string> won, faults;
    playthrough::Progress lastEnd;
    for (int session = 0; session < 20 && static_cast<int>(won.size()) < levels; ++session) {
        SessionPlan plan;
        plan.storyWins = levels - static_cast<int>(won.size());
        plan.triesPerLevel = 6;
        plan.clockStartMicros = kFirstDay + session * 12 * kHour;
        plan.maxFrames = 60 * 60 * 60 * 6;
        plan.battleFrameLimit = 60 * 60 * 15;  // a boss may take long
        const SessionReport report = playthrough::runSession(saveDir_, plan, levelBot, shopper);
        printLog(("session " + std::to_string(session + 1)).c_str(), report);
        if (session > 0 && !report.atFirstMenu.differenceFrom(lastEnd).empty())
            faults.push_back("progress lost over a restart: " + report.atFirstMenu.differenceFrom(lastEnd));
        lastEnd = report.atEnd;
        for (const std::string& level : wonLevels(report)) won.push_back(level);
        faults.insert(faults.end(), report.faults.begin(), report.faults.end());
        if (!report.outOfStrength) break;
    }
    std::printf("won %zu of %d story levels%s%s\n", won.size(), levels, won.empty() ? "" : ", the last ",
                won.empty() ? "" : won.back().c_str());
    for (const std::string& fault : faults) std::printf("fault: %s\n", fault.c_str());
    EXPECT_TRUE(faults.empty());
}

} // namespace
