// A long random game: a seeded random player taps its way through the menus, dialogs and
// battles of the real game for 100,000 frames, in two runs: from a first launch, then, on
// the saves that run left, as a player who has won the first level (the store opens only
// after that win, which chance alone does not bring). Every run must use every frame it was
// given, never stay stuck on one screen, write no line about a missing layout or widget
// and no failed assertion, and hold its memory flat after a warm-up.
//
// By hand, longer or with another seed (figures are printed either way):
//   SOAK_FRAMES=1000000 SOAK_SEED=7 build/bin/test_soak
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "BattleLaunch.h"
#include "ReturningPlayer.h"
#include "MemoryGauge.h"
#include "SoakRun.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "engine/Log.h"

namespace {

constexpr int kFrames = 100000;
constexpr uint32_t kSeed = 20261225;
// Ten minutes of game time with nothing on screen changing means the player cannot get out.
constexpr int kStuckFrames = 36000;
// Peak live heap may grow by this much between the halves of a run (pools and caches
// reaching their size: about 0.2 MiB here); a copy of a battle atlas left behind by one
// visit of a screen is 2 MiB or more.
constexpr int64_t kHeapGrowthBound = 2 << 20;
// Resident pages follow the heap, with the allocator's own slack on top. Under the
// sanitizer they follow its quarantine of freed blocks instead, so only its heap figure counts.
constexpr int64_t kResidentGrowthBound = 8 << 20;

int fromEnvironment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The saves of the first run, with the first level won.
void winTheFirstLevelInTheSaves()
{
    GameWorld::shared();
    GameRecord::readRMS();
    testsupport::saveFirstLevelWon();
    GameRecord::forgetReadRecords();
}

void expectSound(const soak::SoakReport& report, const char* run)
{
    std::printf("--- %s\n%s", run, report.summary().c_str());
    EXPECT_EQ(report.framesRun, report.framesAsked) << run << ": the run ended early";
    EXPECT_LT(report.longestStay, kStuckFrames) << run << ": stuck on \"" << report.longestStayScreen << "\"";
    EXPECT_EQ(report.badLogLineCount, 0) << run << ": first: " << (report.badLogLines.empty() ? "" : report.badLogLines.front());
    EXPECT_LT(report.heapPeakGrowth(), kHeapGrowthBound) << run;
    if (!soak::underAddressSanitizer()) EXPECT_LT(report.residentPeakGrowth(), kResidentGrowthBound) << run;
}

TEST(Soak, RandomPlayThroughMenusDialogsAndBattlesStaysSoundAndFlat)
{
    const int frames = fromEnvironment("SOAK_FRAMES", kFrames) / 2;
    const uint32_t seed = static_cast<uint32_t>(fromEnvironment("SOAK_SEED", static_cast<int>(kSeed)));
    engine::setLogToConsole(false);
    testsupport::useGameFilesAndFreshSaves("soak");

    const soak::SoakReport firstLaunch = soak::runSoak(frames, seed, frames / 5, frames / 50);
    winTheFirstLevelInTheSaves();
    const soak::SoakReport returning = soak::runSoak(frames, seed + 1, frames / 5, frames / 50);
    engine::setLogToConsole(true);
    expectSound(firstLaunch, "from a first launch");
    expectSound(returning, "after the first level is won");

    // The player got round the game: every one of these came up.
    std::map<std::string, int> seen = firstLaunch.framesOnLayer;
    for (const auto& [layer, count] : returning.framesOnLayer) seen[layer] += count;
    for (const char* layer : {"UIMainMenuLayer", "UIDifficultyChooseLayer", "NUIBigLevelLayer", "Turntable",
                              "NUIStoreLayer", "LoadingLayer", "StageScene", "HudLayer", "UIPause",
                              "GamingDialogLayer", "UISetDialog", "UICheckLayer"})
        EXPECT_GT(seen.count(layer), 0u) << layer << " never came up";
}

} // namespace
