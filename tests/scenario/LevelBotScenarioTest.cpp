// The level bot plays real battles headless: it wins the first level through its tutorial
// without upgrades and the same seed repeats the battle frame for frame; the last level is
// lost without upgrades, and a revival is taken only when allowed; every battle ends within
// its frame limit, and an endless run stops at the waves asked for. Every kit grades its guns
// only as far as the weapon table does, so their bullets fly.
#include <gtest/gtest.h>

#include "BotSetUp.h"
#include "LevelBot.h"
#include "data/GameWorld.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

class LevelBotScenario : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogToConsole(false); }
    void TearDown() override { engine::setLogToConsole(true); }
};

levelbot::Options level(int big, int small)
{
    levelbot::Options options;
    options.big = big;
    options.small = small;
    return options;
}

TEST_F(LevelBotScenario, WinsTheFirstLevelWithoutUpgradesTheSameWayEachTime)
{
    const levelbot::Result first = levelbot::playLevel(level(1, 1));
    EXPECT_TRUE(first.won()) << levelbot::outcomeName(first.outcome);
    EXPECT_GT(first.kills, 10) << "the waves came and fell";
    EXPECT_GT(first.shots, first.kills);
    EXPECT_GT(first.seconds, 20.0);

    const levelbot::Result again = levelbot::playLevel(level(1, 1));
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.fingerprint, first.fingerprint) << "the battle repeats frame for frame";
    EXPECT_EQ(again.kills, first.kills);
    EXPECT_EQ(again.damageTaken, first.damageTaken);
}

TEST_F(LevelBotScenario, LosesTheLastLevelWithoutUpgradesAndFightsOnOnlyWhenARevivalIsAllowed)
{
    levelbot::Options options = level(6, 8);
    options.maxFrames = 60 * 60 * 12;
    const levelbot::Result lost = levelbot::playLevel(options);
    EXPECT_EQ(lost.outcome, levelbot::Outcome::Lost);
    EXPECT_GT(lost.damageTaken, 0.0f);
    EXPECT_EQ(lost.revivalsUsed, 0) << "no revival unless asked";

    options.revivals = 1;
    const levelbot::Result revived = levelbot::playLevel(options);
    EXPECT_EQ(revived.revivalsUsed, 1);
    EXPECT_GT(revived.seconds, lost.seconds) << "the revived hero fights on";
}

TEST_F(LevelBotScenario, ABattleEndsAtItsFrameLimit)
{
    levelbot::Options options = level(3, 4);
    options.maxFrames = 1500;
    const levelbot::Result cut = levelbot::playLevel(options);
    EXPECT_EQ(cut.outcome, levelbot::Outcome::OutOfTime);
    EXPECT_EQ(cut.frames, 1500);
}

TEST_F(LevelBotScenario, AnEndlessRunStopsAtTheWavesAskedFor)
{
    levelbot::Options options;
    options.endless = true;
    options.endlessWaves = 2;
    options.kit = levelbot::Kit::upgraded();
    const levelbot::Result result = levelbot::playLevel(options);
    EXPECT_TRUE(result.won()) << levelbot::outcomeName(result.outcome);
    EXPECT_EQ(result.wavesReached, 2);
}

TEST_F(LevelBotScenario, EveryKitGradesItsGunsOnlyAsFarAsTheWeaponTableAndTheirBulletsFly)
{
    engine::FileUtils::getInstance()->addSearchPath(BUILD_RESOURCES_DIR);
    engine::FileUtils::getInstance()->addSearchPath(SOURCE_RESOURCES_DIR);
    GameWorld::purgeShared();  // a world made before the search paths has empty tables
    GameWorld* world = GameWorld::shared();
    for (const levelbot::Kit& kit : {levelbot::Kit::none(), levelbot::Kit::upgraded(), levelbot::Kit::maxed()}) {
        levelbot::applyKit(kit, world);
        world->paddingGunAttribute();
        for (int slot = 0; slot < 4; ++slot) {
            const GunType gun = world->getGunTypeOfID(slot);
            if (gun == GUN_NONE) continue;
            for (int attribute = 0; attribute < kGunGradeAttributeCount; ++attribute)
                EXPECT_LE(world->m_aGunGrade[gun][attribute],
                          static_cast<int>(world->getValueOfGunAttribute(gun, attribute, GUN_MODE_GRADE_NUM)))
                    << kit.describe() << ", gun " << gun << ", attribute " << attribute;
            EXPECT_GT(world->m_aSlotGunAttribute[slot][GUN_ATTR_SHOOT_SPEED], 0.0f) << kit.describe() << ", gun " << gun;
            EXPECT_GT(world->m_aSlotGunAttribute[slot][GUN_ATTR_HURT], 0.0f) << kit.describe() << ", gun " << gun;
        }
    }
    GameWorld::purgeShared();
}

} // namespace
