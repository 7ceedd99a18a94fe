// Whole battles built by the loading screen, headless, with a fixed seed and a player made
// of scripted touches: on level 1-1 the player walks to the tutorial's ring, holds the fire
// stick (automatic aim) until the lesson's enemy falls, taps reload and keeps firing until
// the stage is won; on a late level the same player never leaves the start and loses. Each
// battle is run twice and must repeat frame for frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "scene/BattleDialogs.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

namespace {

constexpr int kFirstTouchFrame = 150;  // the battle is on screen from about frame 130

// What a run leaves behind: the hand-offs, the frame each game state was first seen, and one
// fingerprint per frame of everything that moves (hero, enemies, bullets, states).
struct BattleRun {
    int wins = 0;
    int defeats = 0;
    int lastState = GAME_STATE_NONE;
    int firstFrameOfState[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int mostEnemies = 0;
    bool tutorialDone = false;
    std::vector<uint64_t> frames;
};

int g_wins = 0;
int g_defeats = 0;

uint64_t mix(uint64_t hash, double value)
{
    const auto bits = static_cast<uint64_t>(static_cast<int64_t>(value * 1000.0));
    return (hash ^ bits) * 1099511628211ull;
}

uint64_t fingerprint(StageScene* stage)
{
    uint64_t hash = 1469598103934665603ull;
    hash = mix(hash, stage->getm_nGameState());
    if (Hero* hero = stage->getm_pHero()) {
        hash = mix(hash, hero->getPositionX());
        hash = mix(hash, hero->getPositionY());
        hash = mix(hash, hero->getm_fHP());
    }
    if (EnemyManager* enemies = stage->getm_pEnemyManager()) {
        for (Enemy* enemy : enemies->getm_pEnemys()) {
            hash = mix(hash, enemy->getPositionX());
            hash = mix(hash, enemy->getPositionY());
            hash = mix(hash, enemy->getm_nHP());
            hash = mix(hash, enemy->getm_eCurActionState());
        }
    }
    if (WeaponManager* weapons = stage->getm_pWeaponManager())
        hash = mix(hash, static_cast<double>(weapons->getBulletsMade()));
    return hash;
}

// Runs one battle of `maxFrames` at most; it ends a second after a win or a defeat.
BattleRun runBattle(void (*setUp)(GameWorld*), const std::string& touches, int maxFrames)
{
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("enemybattle");
    testsupport::purgeGameSingletons();  // nothing carried over from an earlier battle of this program
    g_wins = g_defeats = 0;
    HudLayer::dialogOpeners() = HudLayer::DialogOpeners();
    HudLayer::dialogOpeners().openWin = [](HudLayer*) { ++g_wins; };
    HudLayer::dialogOpeners().openFailed = [](HudLayer*) { ++g_defeats; };

    BattleRun run;
    int endFrame = -1;
    engine::HeadlessOptions options;
    options.frames = maxFrames;
    options.seed = 20261225;
    options.touches = engine::TouchScript::parse(touches);
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        if (!stage || !stage->getParent()) return;
        const int state = stage->getm_nGameState();
        if (state >= 0 && state < 10 && run.firstFrameOfState[state] < 0) run.firstFrameOfState[state] = frame;
        run.lastState = state;
        if (EnemyManager* enemies = stage->getm_pEnemyManager())
            run.mostEnemies = std::max(run.mostEnemies, enemies->stageEnemyCount());
        run.frames.push_back(fingerprint(stage));
        if (endFrame < 0 && (state == GAME_STATE_WIN || state == GAME_STATE_FAILED)) endFrame = frame + 60;
        if (frame == endFrame) engine::Director::getInstance()->end();
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(setUp));
    run.wins = g_wins;
    run.defeats = g_defeats;
    // The game's own openers again: a later battle of this program must open its dialogs.
    HudLayer::dialogOpeners() = battledialogs::openers();
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;
    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    return run;
}

// The fire stick held from `from` for the rest of the battle, and a tap on the reload
// button every second from `from` on (a tap does nothing while the clip is full or the
// lesson forbids it).
std::string holdFireAndTapReload(int from, int until)
{
    std::ostringstream script;
    script << from << " 2 began 709 90\n";
    for (int frame = from + 30; frame < until; frame += 60)
        script << frame << " 3 began 598 57\n" << frame + 2 << " 3 ended 598 57\n";
    return script.str();
}

using testsupport::firstLevelWithTheFirstGun;

void lateLevelWithTheFirstGun(GameWorld* world)
{
    firstLevelWithTheFirstGun(world);
    world->m_nCurBigLevel = 5;
    world->m_nCurSmallLevel = 7;
    world->doCompleteTeachingType(111);
    world->doCompleteTeachingType(112);
}

class EnemyBattleScenario : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogToConsole(false); }
    void TearDown() override { engine::setLogToConsole(true); }
};

TEST_F(EnemyBattleScenario, PlayerWinsTheFirstLevelThroughItsTutorialWithTheFirstGun)
{
    // Walk right to the ring 400 points away (155 points a second), then fire and reload.
    constexpr int kMaxFrames = 60 * 60 * 6;
    const int walkEnd = kFirstTouchFrame + 152;
    std::ostringstream script;
    script << kFirstTouchFrame << " 1 began 160 95\n" << walkEnd << " 1 ended 160 95\n"
           << holdFireAndTapReload(walkEnd + 5, kMaxFrames);

    const BattleRun run = runBattle(firstLevelWithTheFirstGun, script.str(), kMaxFrames);
    const int* seen = run.firstFrameOfState;
    ASSERT_GE(seen[GAME_STATE_TEACHING_MOVE], 0) << "the battle starts with the walking lesson";
    ASSERT_GT(seen[GAME_STATE_TEACHING_KILL_ENEMY], seen[GAME_STATE_TEACHING_MOVE]) << "the ring is reached";
    ASSERT_GT(seen[GAME_STATE_TEACHING_FILL_DANJIA], seen[GAME_STATE_TEACHING_KILL_ENEMY]) << "its enemy is killed";
    ASSERT_GT(seen[GAME_STATE_RUNNING], seen[GAME_STATE_TEACHING_FILL_DANJIA]) << "the reload ends the lesson";
    EXPECT_GT(run.mostEnemies, 1) << "the waves came";
    EXPECT_EQ(run.lastState, GAME_STATE_WIN);
    EXPECT_EQ(run.wins, 1) << "the win hand-off is called once";
    EXPECT_EQ(run.defeats, 0);
    EXPECT_EQ(seen[GAME_STATE_FAILED], -1);

    const BattleRun again = runBattle(firstLevelWithTheFirstGun, script.str(), kMaxFrames);
    ASSERT_EQ(again.frames.size(), run.frames.size());
    EXPECT_TRUE(again.frames == run.frames) << "the battle repeats frame for frame";
}

TEST_F(EnemyBattleScenario, PlayerWhoNeverMovesLosesALateLevel)
{
    constexpr int kMaxFrames = 60 * 60 * 6;
    const std::string script = holdFireAndTapReload(kFirstTouchFrame, kMaxFrames);
    const BattleRun run = runBattle(lateLevelWithTheFirstGun, script, kMaxFrames);
    EXPECT_EQ(run.firstFrameOfState[GAME_STATE_TEACHING_MOVE], -1);
    EXPECT_EQ(run.lastState, GAME_STATE_FAILED);
    EXPECT_EQ(run.defeats, 1);
    EXPECT_EQ(run.wins, 0);

    const BattleRun again = runBattle(lateLevelWithTheFirstGun, script, kMaxFrames);
    ASSERT_EQ(again.frames.size(), run.frames.size());
    EXPECT_TRUE(again.frames == run.frames) << "the battle repeats frame for frame";
}

} // namespace
