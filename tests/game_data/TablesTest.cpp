/*
 * Checks what the data tables give back through GameWorld and PlayerData, along with the string
 * helpers of XTools. Most expectations compare two routes to the same figure, such as a field
 * filled by setEnemyInfo and the direct getEnemyInfo lookup, so balance changes in a table do not
 * break them; fixed numbers pin selected entries. The cases write grades, slot values and levels
 * straight into the shared singletons and then call the code that reads them back. Bad input is
 * covered too: unknown names and indexes past a table are expected to give 0 or an empty string,
 * or to log, while the test keeps running.
 */
#include "DataTestSupport.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "data/EnemyStats.h"

TEST_F(DataTest, GunLookupsFollowTheCurrentGrade)
{
    GameWorld* w = GameWorld::shared();
    float grade0 = w->getValueOfGunAttribute(GUN_SHOUQIANG_1, GUN_ATTR_HURT, GUN_MODE_VALUE);
    EXPECT_GT(grade0, 0);
    // The lookup takes the grade from this array, so the next read of the same attribute must
    // already give the higher value.
    w->m_aGunGrade[GUN_SHOUQIANG_1][GUN_ATTR_HURT] = 1;
    EXPECT_GT(w->getValueOfGunAttribute(GUN_SHOUQIANG_1, GUN_ATTR_HURT, GUN_MODE_VALUE), grade0);
    EXPECT_EQ(w->getValueOfGunAttribute(GUN_SHOUQIANG_1, GUN_ATTR_HURT, GUN_MODE_GRADE_NUM), 6);
    EXPECT_EQ(w->getValueOfGunAttribute(GUN_SANDAN_1, GUN_ATTR_SHOOT_NUM, GUN_MODE_STARS), 7);
    EXPECT_EQ(w->getValueOfGunAttribute(GUN_SANDAN_1, GUN_ATTR_SHOOT_NUM, GUN_MODE_VALUE), 7);
    // Out-of-range guns read the first pistol.
    EXPECT_EQ(w->getValueOfGunAttribute(static_cast<GunType>(40), GUN_ATTR_CAPACITY, GUN_MODE_VALUE),
              w->getValueOfGunAttribute(GUN_SHOUQIANG_1, GUN_ATTR_CAPACITY, GUN_MODE_VALUE));
}

TEST_F(DataTest, ReloadStepIsCapacityOverSecondsTimesSixty)
{
    GameWorld* w = GameWorld::shared();
    // The first machine gun holds 30 bullets and reloads in 2 s: 30 / (2 x 60) = 0.25 a frame.
    ASSERT_EQ(w->getValueOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_CAPACITY, GUN_MODE_VALUE), 30);
    // With the capacity above, this pins the inputs of the 0.25. A changed table stops the test
    // here instead of looking like a wrong step.
    ASSERT_EQ(w->getValueOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_LOAD_SPEED, GUN_MODE_VALUE), 2);
    EXPECT_FLOAT_EQ(w->getValueOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_LOAD_SPEED, GUN_MODE_RELOAD_STEP), 0.25f);
}

TEST_F(DataTest, PaddingFillsEquippedSlotsAndLeavesEmptyOnes)
{
    GameWorld* w = GameWorld::shared();
    w->m_aSlotGunAttribute[1][7] = 13;  // an empty slot keeps its old values
    w->m_aSlotGunAttribute[0][SLOT_ATTR_RELOAD_TARGET] = 4;
    // Index 7 starts at 0 and the reload target at 4, so the check after the call can tell a
    // refilled clip (index 7 equal to index 1) from a target left as it was.
    w->m_aSlotGunAttribute[0][7] = 0;
    w->paddingGunAttribute();
    EXPECT_EQ(w->m_aSlotGunAttribute[0][7], w->m_aSlotGunAttribute[0][1]);  // full clip
    EXPECT_EQ(w->m_aSlotGunAttribute[0][SLOT_ATTR_RELOAD_TARGET], 4);
    EXPECT_EQ(w->m_aSlotGunAttribute[1][7], 13);
    EXPECT_EQ(w->m_aSlotGunAttribute[4][4], 5);  // gatling lanes
}

TEST_F(DataTest, EnemyAndSkillLookups)
{
    GameWorld* w = GameWorld::shared();
    // Kind 7 is the figure setEnemyInfo copies into m_nMaxHP. An unknown name also reads 0, so a 0
    // such as kind 5 here does not tell a missing enemy from a zero entry.
    EXPECT_GT(w->getEnemyInfo("boy_10", 7), 0);
    EXPECT_EQ(w->getEnemyInfo("boy_10", 5), 0);
    EXPECT_EQ(w->getEnemyInfo("no_such_enemy", 7), 0);
    // The diamond probability is read as an integer by this lookup.
    EXPECT_EQ(w->getEnemyInfo("chef_2", 6), static_cast<int>(w->getEnemyInfo("chef_2", 6)));

    EXPECT_EQ(w->getSkillUpdateInfo(0, SKILL_KIND_GRADE_NUM, 1), 15);
    EXPECT_GE(w->getCurSkillUpdateValue(0), w->getEnemyInfo("boy_0", 7));  // the bomb tutorial
    // The string form has text for the CURVALUE kind of this skill and grade, but gives an empty
    // string for COINS.
    EXPECT_FALSE(w->getSkillUpdateInfoStrOfCURVALUE(3, SKILL_KIND_CURVALUE, 1).empty());
    EXPECT_TRUE(w->getSkillUpdateInfoStrOfCURVALUE(3, SKILL_KIND_COINS, 1).empty());
    EXPECT_EQ(w->getSkillUpdateInfo(3, SKILL_KIND_CURVALUE, 99), 0);  // beyond the table
}

TEST_F(DataTest, EveryTableHasTheEntriesTheGameAsksFor)
{
    GameWorld* w = GameWorld::shared();
    for (int gun = 0; gun < kGunCount; ++gun)
        EXPECT_GT(w->getValueOfGunAttribute(static_cast<GunType>(gun), GUN_ATTR_CAPACITY, GUN_MODE_VALUE), 0) << gun;
    for (int skill = 0; skill < kSkillCount; ++skill) {
        int grades = static_cast<int>(w->getSkillUpdateInfo(skill, SKILL_KIND_GRADE_NUM, 1));
        EXPECT_GE(grades, 5) << skill;  // every skill can parent another at grade 5
    }
    engine::Dictionary* levels = PlistDataManager::shared()->loadPlist("plist/levelInfo.plist");
    ASSERT_NE(levels, nullptr);
    for (int b = 1; b <= 6; ++b)
        for (int s = 1; s <= 8; ++s) {
            char key[32];
            // Builds lev_1_1_1 up to lev_1_6_8, 48 keys. The big and small level numbers in the
            // keys start at 1.
            std::snprintf(key, sizeof key, "lev_1_%d_%d", b, s);
            auto* entry = dynamic_cast<engine::Dictionary*>(levels->objectForKey(key));
            ASSERT_NE(entry, nullptr) << key;
            EXPECT_GT(entry->valueForKey("fullAnger")->floatValue(), 0);
            EXPECT_GE(entry->valueForKey("skillPointNum")->intValue(), 1);
        }
    EXPECT_FALSE(w->getText("DIALOGSHOWTEXT_11_0").empty());
    EXPECT_FALSE(w->getText("TASK_UPDATE3SKILL").empty());
}

TEST_F(DataTest, PlayerLevelSetsTheFiveBonuses)
{
    PlayerData* p = PlayerData::shared();
    p->setPlayerLevel(10);
    p->updatePlayerLevelInfo();
    EXPECT_FLOAT_EQ(p->getEBulletHurt(), 0.1f);
    engine::LogCapture log;
    p->setPlayerLevel(500);
    // Level 500 is reported as a failed assert in the log and the call still returns, which lets
    // the test read the captured lines.
    p->updatePlayerLevelInfo();
    EXPECT_TRUE(log.contains("Assert failed: PlayerData::updatePlayerLevelInfo"));
}

TEST_F(DataTest, SplitAndTimeTexts)
{
    // Empty pieces count and indexes start at 0: the text splits into a, b, an empty piece and c,
    // so index 3 is c.
    EXPECT_EQ(XTools::getSplitIndexStr("a_b__c", "_", 3), "c");
    EXPECT_EQ(XTools::getSplitIndexStr("a--b", "--", 1), "b");
    engine::LogCapture log;
    // Two pieces have indexes 0 and 1, so 2 is past the end and gives an empty string plus a log
    // line.
    EXPECT_EQ(XTools::getSplitIndexStr("a_b", "_", 2), "");
    EXPECT_TRUE(log.contains("XTools::getSplitIndexStr"));
    EXPECT_EQ(XTools::getTimeStringMS(65), "01:05");
    // 3725 = 1 x 3600 + 2 x 60 + 5.
    EXPECT_EQ(XTools::getTimeStringHMS(3725), "01:02:05");
}

TEST_F(DataTest, EnemyAndTurretEntriesAreCopiedIntoTheirTargets)
{
    GameWorld* w = GameWorld::shared();
    struct Probe : EnemyStats {
        int hpSets = 0;
        // Overrides the virtual setter to count calls, yet still forwards to the base so that
        // m_nHP is stored.
        void setm_nHP(int hp) override { EnemyStats::setm_nHP(hp); ++hpSets; }
    } enemy, turret, untouched;

    w->setEnemyInfo("zombie_max_2", &enemy);
    EXPECT_EQ(enemy.m_nMaxHP, static_cast<int>(w->getEnemyInfo("zombie_max_2", 7)));
    EXPECT_EQ(enemy.m_nHP, enemy.m_nMaxHP);
    EXPECT_EQ(enemy.hpSets, 1);
    EXPECT_EQ(enemy.m_nCoinsMax, static_cast<int>(w->getEnemyInfo("zombie_max_2", 0)));
    EXPECT_FLOAT_EQ(enemy.m_fHurtHPToHero, w->getEnemyInfo("zombie_max_2", 8));
    EXPECT_EQ(enemy.m_nBaLight, 1);
    // The diamond chance keeps its fraction here (the lookup of kind 6 drops it).
    EXPECT_GT(enemy.m_fSunshineProbability, static_cast<float>(static_cast<int>(enemy.m_fSunshineProbability)));
    EXPECT_EQ(enemy.m_nAttackDis, 0);

    w->setEnemyInfo("boy_1", &enemy);
    // The same object held 1 from zombie_max_2, so a 0 here proves that an absent key resets the
    // field instead of leaving the previous enemy's value.
    EXPECT_EQ(enemy.m_nBaLight, 0);  // no "balight" key

    w->setTurretInfo("paota_3", &turret);
    EXPECT_EQ(turret.m_nAttackDis, static_cast<int>(w->getEnemyInfo("paota_3", 12)));
    EXPECT_EQ(turret.m_nRocketDropChance, static_cast<int>(w->getEnemyInfo("paota_3", 3)));
    EXPECT_FLOAT_EQ(turret.m_fMoveSpeed, w->getEnemyInfo("paota_3", 11));

    w->setEnemyInfo("no_such_enemy", &untouched);
    EXPECT_EQ(untouched.hpSets, 0);
}
