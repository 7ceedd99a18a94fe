// Gun attribute grades and skill grades: prices and limits from the tables, the counters
// the achievements read, and the skill tree.
#include "StoreTestSupport.h"

#include <vector>

#include "data/GameTask.h"
#include "game/advance/StoreRules.h"

namespace {

// The cost at index n is the price of going from grade n to n + 1. The six add up to 1 + 1 + 1 + 2
// + 2 + 3 = 10, so 100 diamonds end at 90. At the last grade the cost reads 0, which means there
// is nothing left to buy, not that an upgrade is free.
TEST_F(StoreTest, GunUpgradesCostTheTablesDiamondsUpToTheLastGrade)
{
    ownGun(GUN_JIQIANG_1);
    // The machine gun's damage: six grades costing the table's "xingxing" of each grade.
    ASSERT_EQ(StoreRules::gradesOf(GUN_JIQIANG_1, GUN_ATTR_HURT), 6);
    const std::vector<int> costs = {1, 1, 1, 2, 2, 3};
    setWallet(0, 100);
    GameWorld* world = GameWorld::shared();
    for (size_t grade = 0; grade < costs.size(); ++grade) {
        EXPECT_EQ(StoreRules::upgradeCostOf(GUN_JIQIANG_1, GUN_ATTR_HURT), costs[grade]) << grade;
        // Taken before each upgrade, so a wrong charge is found at its own grade and not just in
        // the final sum.
        const int before = diamonds();
        EXPECT_EQ(StoreRules::upgradeGunAttribute(GUN_JIQIANG_1, GUN_ATTR_HURT), StoreRules::UpgradeResult::Done);
        EXPECT_EQ(before - diamonds(), costs[grade]);
    }
    EXPECT_TRUE(StoreRules::isAtLastGrade(GUN_JIQIANG_1, GUN_ATTR_HURT));
    EXPECT_EQ(StoreRules::upgradeCostOf(GUN_JIQIANG_1, GUN_ATTR_HURT), 0);
    EXPECT_EQ(StoreRules::upgradeGunAttribute(GUN_JIQIANG_1, GUN_ATTR_HURT), StoreRules::UpgradeResult::AtLastGrade);
    EXPECT_EQ(diamonds(), 90);
    EXPECT_EQ(world->getGradeOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_HURT), 6);
    EXPECT_FLOAT_EQ(world->getValueOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_HURT, GUN_MODE_VALUE), 24.1f);

    restart();
    EXPECT_EQ(GameWorld::shared()->getGradeOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_HURT), 6);
    // The counter is saved with the purchases; the refused seventh attempt did not raise it.
    EXPECT_EQ(PlayerData::shared()->getm_nUpdateGunNum(), 6);
}

TEST_F(StoreTest, AGunUpgradeShortOfDiamondsOrOnAGunNotOwnedChangesNothing)
{
    ownGun(GUN_JIQIANG_1);
    GameWorld* world = GameWorld::shared();
    // Three cheap grades first, so the next one costs 2.
    setWallet(0, 3);
    // The three grades cost 1 diamond each and use up the 3 exactly.
    for (int i = 0; i < 3; ++i) StoreRules::upgradeGunAttribute(GUN_JIQIANG_1, GUN_ATTR_CAPACITY);
    // One diamond against a price of 2; the 500 coins are there to show that they are not taken in
    // its place.
    setWallet(500, 1);
    EXPECT_EQ(StoreRules::upgradeGunAttribute(GUN_JIQIANG_1, GUN_ATTR_CAPACITY),
              StoreRules::UpgradeResult::ShortOfDiamonds);
    EXPECT_EQ(world->getGradeOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_CAPACITY), 3);
    EXPECT_EQ(diamonds(), 1);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(PlayerData::shared()->getm_nUpdateGunNum(), 3);

    setWallet(0, 50);
    // Ownership is checked even with 50 diamonds at hand, and the answer differs from a shortage
    // so that the two can be told apart.
    EXPECT_EQ(StoreRules::upgradeGunAttribute(GUN_SANDAN_1, GUN_ATTR_HURT), StoreRules::UpgradeResult::NotOwned);
    EXPECT_EQ(world->getGradeOfGunAttribute(GUN_SANDAN_1, GUN_ATTR_HURT), 0);
    EXPECT_EQ(diamonds(), 50);
}

TEST_F(StoreTest, AnUpgradeOfAnEquippedGunReachesItsBattleSlot)
{
    ownGun(GUN_JIQIANG_1);
    ASSERT_TRUE(StoreRules::equipIntoSlot(2, GUN_JIQIANG_1));
    setWallet(0, 10);
    // The gun was equipped before the upgrade, so the slot's copy of its damage has to be
    // recomputed by the upgrade itself; a copy made at equipping would still hold the old value.
    StoreRules::upgradeGunAttribute(GUN_JIQIANG_1, GUN_ATTR_HURT);
    EXPECT_FLOAT_EQ(GameWorld::shared()->m_aSlotGunAttribute[2][0], 15.7f);
}

TEST_F(StoreTest, SkillsOpenDownTheTreeAtGradeFive)
{
    GameWorld* world = GameWorld::shared();
    // Skill 1 waits for 8, which waits for 5, which waits for 0.
    const int chain[] = {0, 5, 8, 1, 3};
    // In a new game everything after skill 0 in the chain is locked.
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(StoreRules::isSkillUnlocked(chain[i])) << chain[i];
    EXPECT_TRUE(StoreRules::isSkillUnlocked(0));
    // Goes down the chain one link at a time: grade 4 in a skill still keeps the next one shut,
    // grade 5 opens it. The loop leaves 0, 5, 8 and 1 at grade 5, while 3 is open but not yet
    // raised.
    for (int i = 0; i + 1 < 5; ++i) {
        world->m_aSkillGrade[chain[i]] = 4;
        EXPECT_FALSE(StoreRules::isSkillUnlocked(chain[i + 1])) << chain[i + 1];
        world->m_aSkillGrade[chain[i]] = 5;
        EXPECT_TRUE(StoreRules::isSkillUnlocked(chain[i + 1])) << chain[i + 1];
    }
    // The other branches: 2 after 0, 4 and 7 after 3, 6 after 7.
    world->m_aSkillGrade[3] = 5;
    EXPECT_TRUE(StoreRules::isSkillUnlocked(2));
    EXPECT_TRUE(StoreRules::isSkillUnlocked(4));
    EXPECT_TRUE(StoreRules::isSkillUnlocked(7));
    // Skill 7 is open by now but still below grade 5, so 6 has to wait.
    EXPECT_FALSE(StoreRules::isSkillUnlocked(6));
    world->m_aSkillGrade[7] = 5;
    EXPECT_TRUE(StoreRules::isSkillUnlocked(6));
    // Numbers outside the tree, 9 and -1, count as locked.
    EXPECT_FALSE(StoreRules::isSkillUnlocked(9));
    EXPECT_FALSE(StoreRules::isSkillUnlocked(-1));
}

TEST_F(StoreTest, RaisingSkillsChargesTheTablePriceAndStopsAtTheTopAndAtLocks)
{
    GameWorld* world = GameWorld::shared();
    // Skill 0 at grade 1 costs 600 coins; at grade 7 it costs 2300 coins and 1 diamond.
    setWallet(600, 0);
    EXPECT_EQ(StoreRules::raiseSkill(0), StoreRules::RaiseResult::Done);
    EXPECT_EQ(coins(), 0);
    // Skills start at grade 1, unlike gun attributes, which start at 0.
    EXPECT_EQ(world->getGradeOfSkillUpdate(0), 2);

    world->m_aSkillGrade[0] = 7;
    // The coins cover the 2300 and the single diamond is missing, so nothing may be taken.
    setWallet(5000, 0);
    Shortfall shortfall = Shortfall::None;
    EXPECT_EQ(StoreRules::raiseSkill(0, &shortfall), StoreRules::RaiseResult::Short);
    EXPECT_EQ(shortfall, Shortfall::Diamonds);
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(world->getGradeOfSkillUpdate(0), 7);

    world->m_aSkillGrade[0] = StoreRules::skillGrades(0);
    ASSERT_EQ(world->getGradeOfSkillUpdate(0), 15);
    setWallet(100000, 100);
    EXPECT_EQ(StoreRules::raiseSkill(0), StoreRules::RaiseResult::AtTop);
    // Skill 6 is locked because 7 is still at its first grade, and the full wallet does not help.
    EXPECT_EQ(StoreRules::raiseSkill(6), StoreRules::RaiseResult::Locked);
    EXPECT_EQ(coins(), 100000);
    EXPECT_EQ(world->getGradeOfSkillUpdate(6), 1);

    restart();
    // Counts the one raise that was paid for; the grades written straight into the table and the
    // refused raises add nothing.
    EXPECT_EQ(PlayerData::shared()->getm_nUpdateSkillNum(), 1);
}

// The daily tasks' count of upgrades goes into the save the purchase makes, so closing the
// game right after a purchase keeps it.
TEST_F(StoreTest, AnUpgradesDailyTaskProgressIsSavedWithThePurchase)
{
    GameWorld* world = GameWorld::shared();
    // Today's draw has to be done before two of its tasks are replaced, so that the ones set below
    // are those in place when the upgrades are made.
    GameTask::shared();  // today's tasks drawn
    world->fillTaskInfo(0, 10);  // two gun upgrades
    world->fillTaskInfo(1, 16);  // two skill raises
    ownGun(GUN_SHOUQIANG_1);
    setWallet(5000, 10);
    ASSERT_EQ(StoreRules::upgradeGunAttribute(GUN_SHOUQIANG_1, GUN_ATTR_HURT), StoreRules::UpgradeResult::Done);
    ASSERT_EQ(StoreRules::raiseSkill(0), StoreRules::RaiseResult::Done);
    // Follows the two purchases directly, with no save in between, so the progress read back, 1 of
    // 2 in both tasks, can only come from the purchases' own saves.
    restart();
    world = GameWorld::shared();
    EXPECT_EQ(world->m_aTasks[0].progress, 1);
    EXPECT_EQ(world->m_aTasks[1].progress, 1);
}

} // namespace
