// The bosses' phases: the guard's armour at 70, 40 and 10 %, the summoner's spiders, the
// splitter's eggs and hatching.
#include "EnemyTestSupport.h"

namespace enemytest {
namespace {

class BossTest : public EnemyTest {
protected:
    // A boss far from the hero with `hp` of `maxHP` left.
    Enemy* boss(const char* name, int maxHP, int hp)
    {
        Enemy* e = spawn(name, engine::Vec2(300, 700));
        e->m_nMaxHP = maxHP;
        e->setm_nHP(hp);
        return e;
    }
    static int pistolDamage() { return static_cast<int>(GameWorld::shared()->getValueOfGunAttribute(GUN_SHOUQIANG_1, 0, 2)); }
};

TEST_F(BossTest, TheGuardArmoursOnceForAHitAcrossThresholdsAndHalvesDamageWhileArmoured)
{
    const int d = pistolDamage();
    ASSERT_GT(d, 3);
    // One pistol hit takes this guard from 75 % to about 5 %: three lines, one phase.
    const int maxHP = d * 10 / 7;
    Enemy* guard = boss("boss01_1", maxHP, (maxHP * 3 + 3) / 4);
    guard->changeToHurt(20);
    ASSERT_GT(guard->getm_nHP(), 0);
    ASSERT_LE(guard->getm_nHP() * 10, maxHP);
    EXPECT_TRUE(guard->isHpFromPass70() && guard->isHpFromPass40() && guard->isHpFromPass10());
    EXPECT_EQ(guard->getm_eCurActionState(), B_GUARD_EQUIP);
    EXPECT_FLOAT_EQ(guard->getm_fBossTimer(), 15.0f);

    Enemy* a = boss("boss01_1", 100 * d, 71 * d);
    a->changeToHurt(20);  // 71 % -> 70 %
    EXPECT_EQ(a->getm_eCurActionState(), B_GUARD_EQUIP);
    const int armoured = a->getm_nHP();
    a->changeToHurt(20);  // 70 % -> 69.5 %: no line, half damage
    EXPECT_EQ(armoured - a->getm_nHP(), d / 2);
    EXPECT_EQ(a->getm_eCurActionState(), B_GUARD_EQUIP);

    frames(30);  // the equip clip
    EXPECT_EQ(a->getm_eCurActionState(), B_GUARD_EQUIPWALK);
    frames(15 * 60 + 30);
    EXPECT_EQ(a->getm_eCurActionState(), ENEMY_WALK);  // unloaded after 15 s and the unload clip
    const int plain = a->getm_nHP();
    a->changeToHurt(20);
    EXPECT_EQ(plain - a->getm_nHP(), d);
}

TEST_F(BossTest, AHitFromAboveTenPercentToZeroStartsThePhaseAndTheNextHitKills)
{
    const int d = pistolDamage();
    for (const char* name : {"boss01_1", "boss2_1"}) {
        Enemy* e = boss(name, 9 * d, d);  // 11 % left, one hit takes it all
        e->changeToHurt(20);
        EXPECT_EQ(e->getm_nHP(), 0) << name;
        EXPECT_NE(e->getm_eCurActionState(), ENEMY_DIE) << name;
        EXPECT_TRUE(stage_.tasks.empty()) << name;
        e->changeToHurt(20);
        EXPECT_EQ(e->getm_eCurActionState(), ENEMY_DIE) << name;
        EXPECT_EQ(stage_.tasks, std::vector<int>({1})) << name;
        stage_.tasks.clear();
    }
}

TEST_F(BossTest, TheSummonerCallsNineteenSpidersThenWaitsUntilTheyAreGone)
{
    const int d = pistolDamage();
    stage_.hero = engine::Vec2(1200, 100);
    Enemy* teacher = boss("boss2_1", 100 * d, 71 * d);
    teacher->changeToHurt(20);
    ASSERT_EQ(teacher->getm_eCurActionState(), B_Teacher_Change);
    frames(30);
    ASSERT_EQ(teacher->getm_eCurActionState(), B_Teacher_Troops);
    // Touching its reach hurts the hero half a point a frame.
    stage_.hero = teacher->getPosition() + engine::Vec2(20, 0);
    frames(10);
    EXPECT_FLOAT_EQ(stage_.damageTaken, 5.0f);
    stage_.hero = engine::Vec2(1200, 100);
    frames(21 * 60 - 10);
    EXPECT_EQ(teacher->getm_eCurActionState(), B_Teacher_TroopsWait);
    int spiders = 0;
    for (Enemy* e : manager_->getm_pEnemys()) spiders += e->getm_nClass_Id() == ENEMY_CLASS_SPIDER ? 1 : 0;
    EXPECT_EQ(spiders, 19);

    for (Enemy* e : std::vector<Enemy*>(manager_->getm_pEnemys()))
        if (e->getm_nClass_Id() == ENEMY_CLASS_SPIDER) finish(e);
    frames(2);
    EXPECT_EQ(teacher->getm_eCurActionState(), B_Teacher_TroopsWait);  // dying spiders still count
    frames(60);
    EXPECT_FALSE(manager_->isEnemyStillInStage(ENEMY_CLASS_SPIDER));
    frames(30);
    EXPECT_EQ(teacher->getm_eCurActionState(), ENEMY_WALK);
}

TEST_F(BossTest, TheSplitterBecomesAnEggAndHatchesAsTwoUntilItsThirdEgg)
{
    Enemy* splitter = boss("boss03_1", 1000, 1);
    splitter->changeToHurt(20);
    EXPECT_EQ(splitter->getm_nEggCount(), 1);
    EXPECT_EQ(splitter->getm_eCurActionState(), B_Teacher_ToEgg);
    frames(30);
    EXPECT_EQ(splitter->getm_eCurActionState(), B_Teacher_Egg);
    frames(3 * 60 + 40);
    ASSERT_EQ(manager_->getm_pEnemys().size(), 2u);
    Enemy* child = manager_->getm_pEnemys()[1];
    EXPECT_EQ(child->getm_nClass_Id(), ENEMY_CLASS_BOSS_SPLITTER);
    EXPECT_EQ(child->getm_nEggCount(), 1);
    EXPECT_EQ(splitter->getm_nEggCount(), 1);
    EXPECT_EQ(splitter->getm_nHP(), splitter->getm_nMaxHP());  // reborn whole
    EXPECT_GT(splitter->getm_fSleepWalkTime(), 15.0f);

    // An egg hit again and again: counts 2 and 3, then the next hit kills it; nothing hatches.
    Enemy* egg = boss("boss03_1", 1000, 1);
    egg->changeToHurt(20);
    egg->changeToHurt(20);
    egg->changeToHurt(20);
    EXPECT_EQ(egg->getm_nEggCount(), 3);
    egg->changeToHurt(20);
    EXPECT_EQ(egg->getm_eCurActionState(), ENEMY_DIE);
    const size_t alive = manager_->getm_pEnemys().size();
    frames(300);
    EXPECT_EQ(manager_->getm_pEnemys().size(), alive - 1);
}

} // namespace
} // namespace enemytest
