/*
 * Checks the rules of player progress in memory: which levels a new player and a winner may enter,
 * how hurt counts become grade pictures, how guns fill the slots, and how tutorials, tasks and
 * clicks are noted. The tests act through the shared GameWorld, setting its current level or
 * calling its methods, then ask it what changed. Because that object is shared, the test that
 * tries several wins resets it before each one and fetches the pointer again.
 */
#include "DataTestSupport.h"

#include <set>

TEST_F(DataTest, NewPlayerHasOnlyTheFirstLevelOpen)
{
    GameWorld* w = GameWorld::shared();
    EXPECT_TRUE(w->isDifficultLevelUnClock(0));
    EXPECT_FALSE(w->isDifficultLevelUnClock(1));
    EXPECT_TRUE(w->isBigLevelUnClock(0, 0));
    EXPECT_FALSE(w->isBigLevelUnClock(0, 1));
    EXPECT_TRUE(w->isLittleLevelUnClock(0, 0, 0));
    EXPECT_FALSE(w->isLittleLevelUnClock(0, 0, 1));
    EXPECT_EQ(w->getHeroHurtNumOfLittleLevel(0, 0, 0), -1);
    EXPECT_EQ(w->getUnClockGunFromLevel(0, 0, 0), GUN_JIQIANG_1);
    EXPECT_FALSE(PlayerData::shared()->isGunHasUnClock(GUN_JIQIANG_1));
}

TEST_F(DataTest, WinsOpenTheNextLevelBigLevelAndDifficulty)
{
    // The level won is d, b, s; the one it must open is opensD, opensB, opensS. Small levels run 0
    // to 7 and big levels 0 to 5, so {0, 2, 7} carries over to {0, 3, 0}, and {0, 5, 7} to {1, 0,
    // 0}.
    struct Case { int d, b, s; int opensD, opensB, opensS; bool opensDifficulty; };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1, false},
        {0, 2, 7, 0, 3, 0, false},
        {0, 5, 7, 1, 0, 0, true},
        {1, 5, 7, 2, 0, 0, true},
    };
    for (const Case& c : cases) {
        resetSingletons();
        GameWorld* w = GameWorld::shared();
        w->m_nCurDifficulty = c.d;
        w->m_nCurBigLevel = c.b;
        w->m_nCurSmallLevel = c.s;
        w->openLevelsAfterWin(3);
        EXPECT_TRUE(w->isLittleLevelUnClock(c.opensD, c.opensB, c.opensS)) << c.d << c.b << c.s;
        EXPECT_TRUE(w->isBigLevelUnClock(c.opensD, c.opensB));
        // Difficulty 0 is open from the start, so rows that stay in it expect true although the
        // win opens no difficulty.
        EXPECT_EQ(w->isDifficultLevelUnClock(c.opensD), c.opensDifficulty || c.opensD == 0);
    }
    // The last level of the last difficulty opens nothing more.
    resetSingletons();
    GameWorld* w = GameWorld::shared();
    w->m_nCurDifficulty = 2;
    w->m_nCurBigLevel = 5;
    w->m_nCurSmallLevel = 7;
    w->openLevelsAfterWin(0);
    EXPECT_FALSE(w->isLittleLevelUnClock(0, 0, 1));
}

TEST_F(DataTest, HurtCountsOnlyImproveAndPickTheGradePicture)
{
    GameWorld* w = GameWorld::shared();
    w->setLettleLevelHeroHurtNum(0, 1, 2, 3);
    w->setLettleLevelHeroHurtNum(0, 1, 2, 5);
    EXPECT_EQ(w->getHeroHurtNumOfLittleLevel(0, 1, 2), 3);
    EXPECT_STREQ(GameWorld::getWinFrameFromHeroHurt(3), "pingjia_A.png");
    w->setLettleLevelHeroHurtNum(0, 1, 2, 1);
    EXPECT_STREQ(GameWorld::getWinFrameFromHeroHurt(w->getHeroHurtNumOfLittleLevel(0, 1, 2)), "pingjia_S.png");
    EXPECT_TRUE(w->isLittleLevelUnClock(0, 1, 2));
    EXPECT_STREQ(GameWorld::getWinFrameFromHeroHurt(10), "pingjia_E.png");
    EXPECT_EQ(GameWorld::getWinFrameFromHeroHurt(-1), nullptr);
}

// GUN_SHOUQIANG_1 already sits in slot 0, so the fourth call brings the fifth gun: slot 0 gives
// way and the later guns move down one.
TEST_F(DataTest, EquippingAFifthGunDropsSlotZeroAndUnloadEmptiesEverySlot)
{
    GameWorld* w = GameWorld::shared();
    w->equipAGun(GUN_JIQIANG_1);
    w->equipAGun(GUN_SANDAN_1);
    w->equipAGun(GUN_JUJI_1);
    w->equipAGun(GUN_SHOUQIANG_2);
    EXPECT_EQ(w->getGunTypeOfID(0), GUN_JIQIANG_1);
    EXPECT_EQ(w->getGunTypeOfID(3), GUN_SHOUQIANG_2);
    EXPECT_FALSE(w->isGunHasEquip(GUN_SHOUQIANG_1));

    w->m_mapEquipGun[2] = GUN_JIQIANG_1;
    w->unloadAGun(GUN_JIQIANG_1);
    EXPECT_EQ(w->getGunTypeOfID(0), GUN_NONE);
    EXPECT_EQ(w->getGunTypeOfID(2), GUN_NONE);
    EXPECT_EQ(w->getGunTypeOfID(4), GUN_JIATELING);
}

TEST_F(DataTest, TutorialsTasksAndClicks)
{
    GameWorld* w = GameWorld::shared();
    w->doCompleteTeachingType(111);
    w->doCompleteTeachingType(111);
    // The list keeps repeats: completing 111 twice stores two entries.
    EXPECT_EQ(w->m_vCompletedTeaching.size(), 2u);
    EXPECT_TRUE(w->isThisTeachingComplete(111));
    EXPECT_FALSE(w->isThisTeachingComplete(112));

    for (int round = 0; round < 50; ++round) {
        w->resetAllTask();
        std::set<int> ids;
        for (const TaskInfo& t : w->m_aTasks) {
            ids.insert(t.id);
            EXPECT_EQ(t.state, TASK_RUNNING);
            EXPECT_EQ(t.target, GameWorld::m_aTaskTable[t.id][0]);
        }
        // A set drops repeats, so five ids prove that no task was drawn twice.
        EXPECT_EQ(ids.size(), 5u);
    }
    EXPECT_TRUE(w->isGunHasClick(0));
    w->clickGun(4);
    EXPECT_TRUE(w->isGunHasClick(4));
}
