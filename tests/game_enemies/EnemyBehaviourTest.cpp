// One enemy: spawn names, rebirth by difficulty, walking around walls and other enemies,
// striking, damage with critical hits and stuns, the map edge, drops, death and its pool.
#include "EnemyTestSupport.h"

#include "data/PlayerData.h"
#include "engine/Sprite.h"

namespace enemytest {
namespace {

// The class is found by the front of the name, so boy_max_1 must be tried against the longer name
// before boy; otherwise it would come out as 2 instead of 5.
TEST(EnemyNamesTest, EverySpawnNameFindsItsClassLongerNamesFirst)
{
    struct Case {
        const char* name;
        int enemyClass;
    };
    // The number after the underscore plays no part in the class: boy_0, boy_3 and boy_10 are all
    // 2. Names that start wave commands instead of enemies, and the empty name, give -1, as does
    // the null pointer below.
    const Case cases[] = {
        {"chef_1", 0},   {"dama_2", 1},     {"boy_3", 2},        {"girl_1", 3},       {"dog_6", 4},
        {"boy_max_1", 5}, {"police_2", 6},  {"police_max_4", 7}, {"worker_1", 8},     {"zombie_5", 9},
        {"zombie_max_2", 10}, {"worker_max_3", 11}, {"boss01_1", 12}, {"boss2_1", 13}, {"zhizhu_4", 14},
        {"boss03_2", 15}, {"boy_0", 2},     {"boy_10", 2},       {"td_1", -1},        {"pt_2", -1},
        {"showdialog_3", -1}, {"drop_5", -1}, {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(EnemyKinds::classOfName(c.name), c.enemyClass) << c.name;
    EXPECT_EQ(EnemyKinds::classOfName(nullptr), -1);
    // The digits inside boss03 must not be taken for the number: only what follows the underscore
    // counts, and a name without one gives 0.
    EXPECT_EQ(EnemyKinds::numberAfterFirstUnderscore("boss03_4"), 4);
    EXPECT_EQ(EnemyKinds::numberAfterFirstUnderscore("boy"), 0);
}

class EnemyBehaviourTest : public EnemyTest {};

TEST_F(EnemyBehaviourTest, RebirthAddsTheDifficultysHitPointsAndStrikeDamage)
{
    struct Case {
        int difficulty, extraHP;
        float extraStrike;
    };
    const Case cases[] = {{0, 0, 0}, {1, 50, 5}, {2, 100, 15}};
    // Spawned at difficulty 0, which set-up chose, so its values are the baseline the bonuses
    // below are measured against.
    Enemy* plain = spawn("chef_1", engine::Vec2(300, 100));
    const int baseHP = plain->getm_nMaxHP();
    const float baseStrike = plain->getm_fHurtHPToHero();
    for (const Case& c : cases) {
        GameWorld::shared()->m_nCurDifficulty = c.difficulty;
        // The difficulty is read when the enemy is put into play, so it has to be set before this
        // call. Earlier enemies stay on the map, which makes each case spawn another one.
        Enemy* e = spawn("chef_1", engine::Vec2(400, 100));
        EXPECT_EQ(e->getm_nMaxHP(), baseHP + c.extraHP) << c.difficulty;
        EXPECT_EQ(e->getm_nHP(), e->getm_nMaxHP());
        EXPECT_FLOAT_EQ(e->getm_fHurtHPToHero(), baseStrike + c.extraStrike);
        // (0.45 table speed + bonus +- 0.099 + 0.5) x 60 points per second.
        EXPECT_NEAR(e->getm_fMoveSpeed(), (0.95f + (c.difficulty ? 0.1f : 0.0f)) * 60, 6.0f);
    }
    // The loop leaves the difficulty at 2, yet in endless mode the strike damage is expected to
    // follow the wave number: 12 in total at wave 10.
    GameWorld::shared()->setGamingMode(1);
    PlayerData::shared()->setInfiniteWave(10);
    EXPECT_FLOAT_EQ(spawn("chef_1", engine::Vec2(500, 100))->getm_fHurtHPToHero(), 12.0f);
}

TEST_F(EnemyBehaviourTest, WalksAroundAWallToTheHeroAndStrikesIt)
{
    // The wall x 624..656, y 200..600 stands between; the way leads round its lower end.
    stage_.hero = engine::Vec2(800, 300);
    // The straight line to the hero is blocked: at x 640 it passes y 346 or so, well inside the
    // wall's 200 to 600. An enemy that only headed for the hero would never arrive.
    Enemy* e = spawn("boy_1", engine::Vec2(450, 400));
    const engine::Rect wall(624, 200, 32, 400);
    // Gives up after 1500 frames, 25 seconds of battle, so an enemy that gets stuck fails the
    // strike check instead of looping forever.
    int frame = 0;
    for (; frame < 1500 && stage_.strikes == 0; ++frame) {
        // The local counter hides the fixture's method of the same name, hence the explicit this.
        this->frame();
        ASSERT_FALSE(wall.containsPoint(e->getPosition())) << "frame " << frame;
    }
    EXPECT_GT(stage_.strikes, 0);
    EXPECT_LT(e->getPosition().distance(stage_.hero), 45.0f);
    // The stage double adds up the damage of every strike it accepts, so the sum must be a whole
    // multiple of one strike's damage.
    EXPECT_FLOAT_EQ(stage_.damageTaken, e->getm_fHurtHPToHero() * static_cast<float>(stage_.strikes));
}

TEST_F(EnemyBehaviourTest, AStrikeLandsOnlyWhereTheRedBoxMeetsTheHerosBody)
{
    // The hero's body covers x 315 to 345 and the red box, 50 points to each side of the enemy,
    // covers 250 to 350, so the strikes meet it.
    stage_.hero = engine::Vec2(330, 100);
    Enemy* e = spawn("chef_1", engine::Vec2(300, 100));
    frames(3);
    ASSERT_EQ(e->getm_eCurActionState(), ENEMY_ATTACK);
    frames(60);
    const int landed = stage_.strikes;
    EXPECT_GT(landed, 0);

    // Moves only the body box. heroPosition() stays the same, so the enemy goes on choosing to
    // attack while its red box finds nothing to hit.
    stage_.bodyShift = engine::Vec2(0, 200);  // the body box out of the red box's reach
    frames(60);
    EXPECT_EQ(stage_.strikes, landed);
    EXPECT_EQ(e->getm_eCurActionState(), ENEMY_ATTACK);  // the hero still stands in range
}

TEST_F(EnemyBehaviourTest, KnockBackPushesOrdinaryEnemiesForItsFramesButNotBossesOrInTheBombLesson)
{
    // With the hero on the left, walking lowers x and the push raises it, so the sign of the
    // movement tells the two apart.
    stage_.hero = engine::Vec2(100, 100);  // to the left: walking goes the other way
    struct Case {
        const char* name;
        int state;
        bool pushed;
    };
    const Case cases[] = {{"boy_1", GAME_STATE_RUNNING, true},
                          {"boss01_1", GAME_STATE_RUNNING, false},
                          {"boy_1", GAME_STATE_TEACHING_BOMB_KILL, false}};
    // The state is set before the spawn, and each case gets a fresh start at x 400 because the
    // enemy of the case before is removed at the end of the loop.
    for (const Case& c : cases) {
        stage_.state = c.state;
        Enemy* e = spawn(c.name, engine::Vec2(400, 100));
        e->initMoveBackFromGun(0, 3, 600);  // 10 points a frame to the right
        frames(3);
        // Three frames at 600 points per second make 30 points at 60 frames a second; the bounds
        // of 25 and 30.5 leave a little room around that.
        const float moved = e->getPositionX() - 400;
        if (c.pushed) {
            EXPECT_GT(moved, 25.0f) << c.name;
            EXPECT_LT(moved, 30.5f) << c.name;
            EXPECT_FALSE(e->getm_bMoveBackFromGun());
            frames(3);
            EXPECT_LT(e->getPositionX() - 400, moved) << "walks again after the push";
        } else {
            // Zero or less covers both refusals: an enemy that ignores the push may walk towards
            // the hero, and one in the bomb lesson stands still.
            EXPECT_LE(moved, 0.0f) << c.name << " " << c.state;
        }
        // Without this the next enemy would be spawned on top of this one, and enemies that
        // overlap block and push each other, which would spoil the measured distance.
        manager_->remvoeAEnemy(e);
    }
}

TEST_F(EnemyBehaviourTest, AHitDuringAStrikeDoesNotInterruptItButAWalkerShowsItsHurt)
{
    // The striker stands 30 points from the hero and attacks on its first frame; the walker is 600
    // points up the map and still on its way.
    stage_.hero = engine::Vec2(330, 100);
    Enemy* striker = spawn("chef_1", engine::Vec2(300, 100));
    Enemy* walker = spawn("chef_1", engine::Vec2(300, 700));
    frame();
    ASSERT_EQ(striker->getm_eCurActionState(), ENEMY_ATTACK);
    ASSERT_EQ(walker->getm_eCurActionState(), ENEMY_WALK);
    striker->changeToHurt(20);
    walker->changeToHurt(20);
    EXPECT_EQ(striker->getm_eCurActionState(), ENEMY_ATTACK);
    EXPECT_EQ(walker->getm_eCurActionState(), ENEMY_HURT);
    // The strike going on does not shield the enemy: it loses its hit points and merely skips the
    // hurt state.
    EXPECT_LT(striker->getm_nHP(), striker->getm_nMaxHP());
    frames(30);
    EXPECT_EQ(walker->getm_eCurActionState(), ENEMY_WALK);  // the hurt clip ended
}

TEST_F(EnemyBehaviourTest, CriticalHitsDoubleTheDamageAsOftenAsTheirChanceSays)
{
    GameWorld* world = GameWorld::shared();
    // Set-up puts this grade at 0 so that other tests see no critical hits; here a grade of 10
    // gives a chance in percent.
    world->m_aSkillGrade[5] = 10;
    const float chance = world->getCurSkillUpdateValue(5);
    // Above 1 percent, 4000 hits should bring more than 40 critical ones, so the largest damage
    // recorded below can be taken for a critical hit.
    ASSERT_GT(chance, 1.0f);
    struct Case {
        bool boost;  // auto-skill 7: chance x 1.2
        float expectedPercent;
    };
    for (const Case& c : {Case{false, chance}, Case{true, chance * 1.2f}}) {
        stage_.autoSkills[DROP_ADD_CRIT] = c.boost;
        Enemy* e = spawn("chef_1", engine::Vec2(300, 100));
        // Enough hit points to outlast 4000 hits. A dying enemy takes no further damage, which
        // would put zeros among the samples.
        e->m_nMaxHP = 100000000;
        e->setm_nHP(e->m_nMaxHP);
        std::vector<int> damages;
        for (int i = 0; i < 4000; ++i) {
            e->changeToHurt(20);
            // The enemy keeps its hit points from before the last hit, so the difference is the
            // damage of that one hit.
            damages.push_back(e->getm_nPreHP() - e->getm_nHP());
        }
        // The two kinds of hit are told apart by size alone: the smallest damage is normal and the
        // largest critical. The count below then requires every hit to be one or the other, with
        // nothing in between.
        const int normal = *std::min_element(damages.begin(), damages.end());
        const int critical = *std::max_element(damages.begin(), damages.end());
        ASSERT_GT(normal, 0);
        EXPECT_NEAR(critical, 2 * normal, 1);
        const auto crits = std::count(damages.begin(), damages.end(), critical);
        EXPECT_EQ(crits + std::count(damages.begin(), damages.end(), normal), 4000);
        EXPECT_NEAR(100.0f * static_cast<float>(crits) / 4000.0f, c.expectedPercent, 1.5f) << c.boost;
    }
}

TEST_F(EnemyBehaviourTest, StunsFreezeOrdinaryEnemiesForSixtyFramesButNeverBosses)
{
    PlayerData::shared()->setEMoveSpeed(1.0f);  // +100 % stun chance
    Enemy* chef = spawn("chef_1", engine::Vec2(300, 100));
    // A chef relabelled as a boss: both enemies share the same kind and animation, so the class id
    // alone accounts for the different outcome.
    Enemy* boss = spawn("chef_1", engine::Vec2(300, 300));
    boss->setm_nClass_Id(ENEMY_CLASS_BOSS_GUARD);
    // Keeps the hit of each from killing, since a dead enemy could not show whether it was
    // stunned.
    chef->m_nMaxHP = boss->m_nMaxHP = 100000;
    chef->setm_nHP(100000);
    boss->setm_nHP(100000);
    chef->changeToHurt(20);
    boss->changeToHurt(20);
    EXPECT_EQ(chef->getm_nEnemyPauseCount(), Enemy::kStunFrames);
    EXPECT_LT(boss->getm_nEnemyPauseCount(), 1);

    const engine::Vec2 held = chef->getPosition();
    // Each frame takes one off the pause count, so after 59 of the 60 frames one is left and the
    // enemy must still be held.
    frames(59);
    EXPECT_EQ(chef->getPosition(), held);
    frames(20);  // the rest of its hurt clip, then it walks
    EXPECT_NE(chef->getPosition(), held);

    // By now 79 frames have passed and the first stun has run out, so a count of 1 or more could
    // only come from the new hit.
    PlayerData::shared()->setEMoveSpeed(0.0f);
    chef->changeToHurt(20);
    EXPECT_LT(chef->getm_nEnemyPauseCount(), 1);
}

TEST_F(EnemyBehaviourTest, EnemiesCloseToTheMapEdgeCannotBeHit)
{
    const float w = HTMXTiledMap::m_FMapWidth, h = HTMXTiledMap::m_FMapHeight;
    struct Case {
        engine::Vec2 at;
        bool untouchable;
    };
    // The border is 5 points wide: 4 points from an edge the enemy cannot be hit, 6 points from it
    // it can.
    const Case cases[] = {{{4, 400}, true},      {{6, 400}, false},     {{w - 4, 400}, true},
                          {{w - 6, 400}, false}, {{600, h - 4}, true},  {{600, 4}, true},
                          {{600, 6}, false}};
    Enemy* e = spawn("chef_1", engine::Vec2(300, 100));
    for (const Case& c : cases) {
        // No frame runs between placing the enemy and asking, so it cannot walk off the tested
        // point.
        e->setPosition(c.at);
        EXPECT_EQ(e->bCanNotHurt(), c.untouchable) << c.at.x << "," << c.at.y;
    }
    // Well inside the map, but its delay has not run out, and an enemy still waiting to enter
    // cannot be hit either.
    Enemy* waiting = manager_->createAEnemy(nullptr, 10, "chef_1", 0, engine::Vec2(300, 300));
    EXPECT_TRUE(waiting->bCanNotHurt());
}

TEST_F(EnemyBehaviourTest, AnEnemyPressingIntoAnotherPushesItAwayByTheOverlapPlusOne)
{
    Enemy* mover = spawn("boy_1", engine::Vec2(300, 100));
    Enemy* other = spawn("boy_1", engine::Vec2(310, 100));
    // The step to x 302 is refused, yet the push is worked out from where the mover stands, x 300:
    // the other one ends 25 points away, at 325, not 327.
    EXPECT_FALSE(mover->isEnemyPointCanGet(engine::Vec2(302, 100), true));
    EXPECT_NEAR(other->getPosition().x, 325.0f, 0.01f);  // 12 + 12 - 10 + 1
    EXPECT_NEAR(other->getPosition().y, 100.0f, 0.01f);
    // Point 320 is only 5 points from the other enemy, so it is refused again; the false flag
    // makes this a mere question.
    EXPECT_FALSE(mover->isEnemyPointCanGet(engine::Vec2(320, 100), false));
    EXPECT_NEAR(other->getPosition().x, 325.0f, 0.01f);  // no push asked
    EXPECT_TRUE(mover->isEnemyPointCanGet(engine::Vec2(200, 100), true));
    EXPECT_FALSE(mover->isEnemyPointCanGet(engine::Vec2(640, 400), true));  // inside the wall
    EXPECT_FALSE(mover->isEnemyPointCanGet(engine::Vec2(-1, 100), true));   // off the map
}

TEST_F(EnemyBehaviourTest, CoinChancesFollowTheTableEvenAtTheirExtremes)
{
    Enemy* e = spawn("chef_1", engine::Vec2(300, 100));
    struct Case {
        int percent;
        int expectedLow, expectedHigh;  // drops in 10000 tries
    };
    // The chance is the table's number plus one in a hundred: 0 gives about 100 drops in 10000
    // tries, 49 about 5000 and 99 every time.
    for (const Case& c : {Case{0, 50, 150}, Case{99, 10000, 10000}, Case{49, 4700, 5300}}) {
        e->m_nCoinsProbability = c.percent;
        e->m_nCoinsMax = 5;
        int drops = 0, count = 0;
        for (int i = 0; i < 10000; ++i) {
            if (manager_->createCoins(e, count)) {
                ++drops;
                ASSERT_GE(count, 1);
                ASSERT_LE(count, 5);
            }
        }
        EXPECT_GE(drops, c.expectedLow) << c.percent;
        EXPECT_LE(drops, c.expectedHigh) << c.percent;
    }
    e->m_nCoinsProbability = 99;
    e->m_nCoinsMax = 0;  // a table entry without a maximum drops nothing
    // Starts away from zero to show that a refused drop also clears the count.
    int count = 7;
    EXPECT_FALSE(manager_->createCoins(e, count));
    EXPECT_EQ(count, 0);
}

TEST_F(EnemyBehaviourTest, DeathGivesAngerCountsTheKillAndTheEnemyReturnsToItsPool)
{
    Enemy* e = spawn("chef_1", engine::Vec2(300, 100));
    e->setm_fHasAnger(7);
    const int kills = PlayerData::shared()->getm_nKillEnemyNum();
    // 99 makes the coin drop certain, so the check for at least one coin does not hang on chance.
    e->m_nCoinsProbability = 99;
    e->m_nCoinsMax = 3;
    finish(e);
    EXPECT_EQ(e->getm_eCurActionState(), ENEMY_DIE);
    EXPECT_TRUE(e->bCanNotHurt());
    EXPECT_FLOAT_EQ(stage_.anger, 7.0f);
    EXPECT_EQ(PlayerData::shared()->getm_nKillEnemyNum(), kills + 1);
    EXPECT_EQ(stage_.tasks, std::vector<int>({0}));
    EXPECT_GE(stage_.coins, 1);
    EXPECT_FALSE(e->getm_pHP_green()->isVisible());

    e->changeToHurt(20);  // already dying: nothing more
    EXPECT_FLOAT_EQ(stage_.anger, 7.0f);

    // Time for the death and disappearance clips to play out, after which the manager takes the
    // enemy off the map.
    frames(60);
    EXPECT_TRUE(manager_->getm_pEnemys().empty());
    EXPECT_EQ(e->getParent(), nullptr);
    // Asking the pool for a free enemy does not use it up: the spawn that follows receives the
    // same one, with full hit points and its bars shown again.
    EXPECT_EQ(manager_->poolOf(ENEMY_CLASS_CHEF)->getAEnemy(), e);
    Enemy* again = spawn("chef_1", engine::Vec2(500, 100));
    EXPECT_EQ(again, e);
    EXPECT_EQ(again->getm_nHP(), again->getm_nMaxHP());
    EXPECT_TRUE(again->getm_pHP_green()->isVisible());

    Enemy* bombed = spawn("chef_1", engine::Vec2(700, 100));
    bombed->setm_nHP(1);
    bombed->changeToHurt(Enemy::kBombDamageKind);
    // The first 0 is from the earlier death; a kill by the bomb reports 4 and then 0 as well.
    EXPECT_EQ(stage_.tasks, std::vector<int>({0, 4, 0}));
}

TEST_F(EnemyBehaviourTest, AnAnimationWithoutItsStrikeAndDeathClipsNeitherCrashesNorHoldsTheWave)
{
    // A dog file with only its walk: each missing clip is logged, its state still ends.
    migformat::AnimationRecord walkOnly;
    walkOnly.header = migformat::kDatHeader;
    walkOnly.name = "walk_only";
    for (const char* name : {"walk_up", "walk_down"}) {
        migformat::ClipRecord c;
        c.name = name;
        migformat::FrameRecord f;
        f.modules.push_back({"m10x10.png", -5, -10, 0, 0});
        f.green = {-10, -40, 20, 40};
        c.frames = {f, f};
        walkOnly.clips.push_back(c);
    }
    // Overwrites the dog's file written at set-up. This has to come before the dog is spawned,
    // which is when its animation is needed.
    FILE* out = std::fopen((folder_ + "/anim/dog.dat").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    migformat::DatWriter writer(out);
    migformat::transferAnimation(writer, walkOnly);
    std::fclose(out);

    engine::LogCapture log;
    // Puts the hero within reach, so the dog goes straight for the strike whose clip it lacks.
    stage_.hero = engine::Vec2(330, 100);
    Enemy* dog = spawn("dog_1", engine::Vec2(300, 100));
    frames(10);
    EXPECT_TRUE(log.contains("cannot find animation by name=attack_"));
    finish(dog);
    // Five frames are enough because there is no death clip to wait for; an enemy stuck in its
    // dying state would keep the wave from ending.
    frames(5);
    EXPECT_TRUE(manager_->getm_pEnemys().empty());
}

TEST_F(EnemyBehaviourTest, TheSuicideAttackerDiesOfItsOwnStrikeWithoutDropsOrAnger)
{
    stage_.hero = engine::Vec2(330, 100);
    Enemy* dama = spawn("dama_1", engine::Vec2(300, 100));
    // A certain drop and some anger are set up on purpose, so that the zeros at the end show they
    // were withheld.
    dama->m_nCoinsProbability = 99;
    dama->m_nCoinsMax = 3;
    dama->setm_fHasAnger(5);
    // Ten frames at 10 points would carry it 100 points away; the position check after one frame
    // shows that it has not moved at all.
    dama->initMoveBackFromGun(0, 10, 600);  // it is never knocked back
    const int kills = PlayerData::shared()->getm_nKillEnemyNum();
    frame();
    ASSERT_EQ(dama->getm_eCurActionState(), ENEMY_ATTACK);
    EXPECT_EQ(dama->getPosition(), engine::Vec2(300, 100));
    frames(60);
    // One strike in 60 frames, because the enemy dies with it, and its death does not count as a
    // kill.
    EXPECT_EQ(stage_.strikes, 1);
    EXPECT_TRUE(manager_->getm_pEnemys().empty());
    EXPECT_EQ(stage_.coins, 0);
    EXPECT_FLOAT_EQ(stage_.anger, 0.0f);
    EXPECT_EQ(PlayerData::shared()->getm_nKillEnemyNum(), kills);
}

} // namespace
} // namespace enemytest
