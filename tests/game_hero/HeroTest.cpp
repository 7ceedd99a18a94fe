// The hero: facing from an angle, walking with wall sliding, hits with dodge and damage
// reductions, death, the timed invincibility, clips that follow the action.
#include "HeroTestSupport.h"

#include <cmath>

#include "engine/Random.h"
#include "extension/animation/MigSprite.h"
#include "extension/animation/MigSpriteNode.h"

using engine::Vec2;
using herotest::HeroTest;

namespace {

// An angle whose d = -r x 57.29578 comes out as exactly `degrees` in single precision.
float radiansForDegrees(float degrees)
{
    // Division and the later multiplication each round, so this first estimate can miss the wanted
    // degrees by a tiny step.
    float r = -degrees / 57.29578f;
    // Moves r one representable float at a time until the product matches. A product below the
    // target needs a more negative r, so the step goes towards -1e9, otherwise towards 1e9. After
    // 64 steps the search gives up and returns its last r, so the caller has to check the result.
    for (int i = 0; i < 64 && -r * 57.29578f != degrees; ++i)
        r = std::nextafter(r, (-r * 57.29578f < degrees) ? -1e9f : 1e9f);
    return r;
}

// One row of the facing table. Degrees count clockwise from the right, the opposite sense to the
// radians handed to the hero, so 90 means down and -90 means up.
struct DirectionCase {
    float degreesClockwise;
    EightDirection expected;
};

TEST(HeroFacing, DirectionFromAnAngleAtTheSectorBorders)
{
    // Buckets are 22.5 degrees wide around multiples of 22.5. The borders of right, down, left and
    // up belong to those four: 11.25 is still right while 11.26 is already DIR_YXIA3, and both
    // 78.75 and 101.25 are down.
    const DirectionCase cases[] = {
        {0, DIR_RIGHT},        {11.25f, DIR_RIGHT},   {-11.25f, DIR_RIGHT},  {11.26f, DIR_YXIA3},
        {-11.26f, DIR_YSHANG1}, {45, DIR_YXIA2},      {78.75f, DIR_DOWN},    {101.25f, DIR_DOWN},
        {90, DIR_DOWN},        {-90, DIR_UP},         {-101.25f, DIR_UP},    {-78.75f, DIR_UP},
        {168.75f, DIR_LEFT},   {-168.75f, DIR_LEFT},  {180, DIR_LEFT},       {168.7f, DIR_ZXIA1},
        {-135, DIR_ZSHANG2},   {-157.5f, DIR_ZSHANG3}, {-112.5f, DIR_ZSHANG1}, {-67.5f, DIR_YSHANG3},
        {112.5f, DIR_ZXIA3},   {135, DIR_ZXIA2},      {67.5f, DIR_YXIA1},    {-22.5f, DIR_YSHANG1},
        // exactly on a gap between two buckets: up
        {33.75f, DIR_UP},      {-33.75f, DIR_UP},     {56.25f, DIR_UP},      {-56.25f, DIR_UP},
        {123.75f, DIR_UP},     {-123.75f, DIR_UP},    {146.25f, DIR_UP},     {-146.25f, DIR_UP},
    };
    for (const DirectionCase& c : cases) {
        const float r = radiansForDegrees(c.degreesClockwise);
        // The border rows mean something only if the angle is exact: a product slightly off 33.75
        // would fall into a neighbouring bucket instead of the gap. The assertion also catches a
        // search that ran out of steps.
        ASSERT_EQ(-r * 57.29578f, c.degreesClockwise);
        EXPECT_EQ(Hero::getDir_From_To_Point(r), c.expected) << c.degreesClockwise;
    }
    // The named angles.
    EXPECT_EQ(Hero::getDir_From_To_Point(0.0f), DIR_RIGHT);
    // Positive radians turn counterclockwise: pi/2 becomes about -90 clockwise degrees, which is
    // up, and 3 pi/4 becomes about -135, the DIR_ZSHANG2 row of the table.
    EXPECT_EQ(Hero::getDir_From_To_Point(static_cast<float>(M_PI / 2)), DIR_UP);
    EXPECT_EQ(Hero::getDir_From_To_Point(static_cast<float>(-M_PI / 2)), DIR_DOWN);
    EXPECT_EQ(Hero::getDir_From_To_Point(static_cast<float>(3 * M_PI / 4)), DIR_ZSHANG2);
    EXPECT_EQ(Hero::getDir_From_To_Point(static_cast<float>(-M_PI / 4)), DIR_YXIA2);
}

struct SlideCase {
    const char* what;
    Vec2 start, step, end;
};

TEST_F(HeroTest, WallsStopOrSlideTheHeroAndTheMapEdgeKeepsItInside)
{
    buildStage(Vec2(400, 240));
    // Each end shows which axis was refused. From (190, 200) the step (12, 6) aims at (202, 206);
    // x is blocked and y still moves, giving (190, 206). At the left edge x would drop to 15 and
    // stays at 25, while y still gains 3.
    const SlideCase cases[] = {
        {"open ground", {400, 240}, {10, -6}, {410, 234}},
        {"diagonal into the vertical wall keeps the vertical part", {190, 200}, {12, 6}, {190, 206}},
        {"diagonal into the horizontal wall keeps the horizontal part", {150, 290}, {-8, 15}, {142, 290}},
        {"into the inside corner stops", {190, 290}, {10, 10}, {190, 290}},
        {"the left edge margin", {25, 240}, {-10, 3}, {25, 243}},
        {"the top edge margin", {400, 455}, {4, 10}, {404, 455}},
    };
    for (const SlideCase& c : cases) {
        hero_->setPosition(c.start);
        hero_->checkCollidesToAddPos(c.step);
        EXPECT_EQ(hero_->getPosition(), c.end) << c.what;
        // The end point must also be free by the map's own collision check, so a wrong expected
        // value inside a wall cannot pass unnoticed.
        EXPECT_FALSE(map_->isPointInCollides_People(hero_->getPosition(), true)) << c.what;
    }
}

TEST_F(HeroTest, WalkingStepUsesTheMoveStickAngleAndTheSpeedBoost)
{
    buildStage(Vec2(400, 240));
    // An angle of pi/2 points straight up, so the whole step lands in y. At 155 points a second,
    // half a second gives 77.5 and the hero ends at 317.5.
    hud_->setm_fMoveRadians(static_cast<float>(M_PI / 2));
    hero_->changeHeroPos(0.5f);
    EXPECT_NEAR(hero_->getPositionY(), 240 + 155 * 0.5f, 1e-3);
    stage_->addAutoSkill(DROP_ADD_MOVESPEED);
    // Back to the same start, so that only the boost makes the difference: 155 x 1.3 x 0.5 =
    // 100.75 points, ending at 340.75.
    hero_->setPosition(Vec2(400, 240));
    hero_->changeHeroPos(0.5f);
    EXPECT_NEAR(hero_->getPositionY(), 240 + 155 * 1.3f * 0.5f, 1e-3);
}

TEST_F(HeroTest, DodgesFollowTheSeededGeneratorAndTheDodgeAttribute)
{
    buildStage(Vec2(400, 240));
    // The dodge chance is a sum in percentage points: this skill value plus the attribute times
    // 100, so 0.25 adds 25.
    const float skillDodge = GameWorld::shared()->getCurSkillUpdateValue(4);
    PlayerData::shared()->setEDodge(0.25f);
    const float maxHP = hero_->getm_fMaxHP();
    // Two hundred hits of 1 must not kill the hero, since a death would end the running state and
    // later hits would no longer count.
    hero_->setm_fMaxHP(1e9f);
    hero_->setm_fHP(1e9f);
    // The same draws, made by hand: u = lrand48() / 2^31 x 100 against skill + 25.
    engine::srand48(42);
    // A hit lands when the draw is not below the threshold. With a skill value of 0, for example,
    // a draw of 30 is a hit and a draw of 20 is a dodge.
    int expectedHits = 0;
    for (int i = 0; i < 200; ++i)
        if (static_cast<float>(engine::lrand48()) / 2147483648.0f * 100.0f >= skillDodge + 25.0f) ++expectedHits;
    // Seeding again makes do_Hurt see the numbers just used by hand. This relies on one draw per
    // hit; an extra draw inside do_Hurt would put the two sequences out of step.
    engine::srand48(42);
    for (int i = 0; i < 200; ++i) hero_->do_Hurt(1);
    EXPECT_EQ(hero_->getm_nHasGetHurtNum(), expectedHits);
    // Guards the hand-made count: if every draw or no draw were a hit, the comparison above would
    // say little about the chance.
    EXPECT_GT(expectedHits, 100);
    EXPECT_LT(expectedHits, 200);
    (void)maxHP;
    // A dodge attribute of 1 (100 %) dodges everything.
    PlayerData::shared()->setEDodge(1.0f);
    for (int i = 0; i < 50; ++i) hero_->do_Hurt(1);
    EXPECT_EQ(hero_->getm_nHasGetHurtNum(), expectedHits);
}

struct DamageCase {
    const char* what;
    float defense;
    bool defenceBoost;
    float expectedLoss;
};

TEST_F(HeroTest, DamageReductionsFromDefenceAndTheDefenceBoost)
{
    buildStage(Vec2(400, 240));
    PlayerData::shared()->setEDodge(-1.0f);  // never dodge, whatever the skill gives
    // The reductions multiply instead of adding up: 100 x (1 - 0.2) x 0.5 = 40, where a sum of 20
    // % and 50 % would leave 30.
    const DamageCase cases[] = {
        {"plain", 0.0f, false, 100},
        {"defence 0.2", 0.2f, false, 80},
        {"defence 0.2 and the boost", 0.2f, true, 40},
        {"the boost alone", 0.0f, true, 50},
    };
    for (const DamageCase& c : cases) {
        StageScene* fresh = stage_;
        PlayerData::shared()->setEDefense(c.defense);
        // A fresh boost state: the slot runs out with a long frame, or starts.
        fresh->updateAutoSkillAI(100.0f);
        if (c.defenceBoost) fresh->addAutoSkill(DROP_ADD_FANGYU);
        // Hit points are refilled for each row, so the loss of one case does not carry over into
        // the next.
        hero_->setm_fMaxHP(1000);
        hero_->setm_fHP(1000);
        hero_->do_Hurt(100);
        EXPECT_FLOAT_EQ(hero_->getm_fHP(), 1000 - c.expectedLoss) << c.what;
    }
}

TEST_F(HeroTest, HitsCountOnlyWhileRunningAndNotInvincible)
{
    buildStage(Vec2(400, 240));
    PlayerData::shared()->setEDodge(-1.0f);
    hero_->setm_fMaxHP(500);
    hero_->setm_fHP(500);
    // The first hit is refused because of the stage state. Running is restored before the shield
    // goes up, so the second hit is refused by the shield alone; the one check below covers both.
    stage_->setm_nGameState(GAME_STATE_PAUSE_HERO_ENEMY);
    hero_->do_Hurt(10);
    stage_->setm_nGameState(GAME_STATE_RUNNING);
    hero_->addOneHeroState(HERO_STATE_INVINCIBLE);
    hero_->do_Hurt(10);
    EXPECT_EQ(hero_->getm_nHasGetHurtNum(), 0);
    EXPECT_FLOAT_EQ(hero_->getm_fHP(), 500);
    // Three seconds later the shield is gone.
    for (int i = 0; i < 181; ++i) hero_->updateHeroState(1.0f / 60.0f);
    // 181 steps of 1/60 s make about 3.017 s, one step beyond the three seconds, so rounding in
    // the summed time cannot leave the shield up.
    EXPECT_FALSE(hero_->isHeroHasAHeroState(HERO_STATE_INVINCIBLE));
    hero_->do_Hurt(10);
    EXPECT_EQ(hero_->getm_nHasGetHurtNum(), 1);
    EXPECT_EQ(hero_->getm_eCurActionState(), HERO_HURT);
    EXPECT_TRUE(stage_->getm_bIsZhengPing()) << "a hit shakes the screen";
}

// The dialog openers are plain function pointers, so the lambda installed below cannot capture
// anything and counts here instead. The test sets it back to 0 before use.
int g_failedDialogs = 0;

TEST_F(HeroTest, DeathFailsTheStageOnceAndHealingStopsAtTheMaximum)
{
    buildStage(Vec2(400, 240));
    g_failedDialogs = 0;
    HudLayer::dialogOpeners().openFailed = [](HudLayer*) { ++g_failedDialogs; };
    PlayerData::shared()->setEDodge(-1.0f);
    hero_->setm_fMaxHP(100);
    hero_->setm_fHP(100);
    // Healing at full hit points: 100 + 30 stays at 100. The later hit of 250 likewise stops at 0
    // and does not go to -150.
    hero_->alter_m_nHP(30);
    EXPECT_FLOAT_EQ(hero_->getm_fHP(), 100);
    hero_->do_Hurt(250);
    EXPECT_FLOAT_EQ(hero_->getm_fHP(), 0);
    EXPECT_EQ(hero_->getm_eCurActionState(), HERO_DIE);
    EXPECT_EQ(stage_->getm_nGameState(), GAME_STATE_FAILED);
    hero_->do_Hurt(250);  // the stage no longer runs
    // Two deadly hits but one dialog: the first one moved the stage to the failed state, and the
    // second finds it no longer running.
    EXPECT_EQ(g_failedDialogs, 1);
    // Revival: full hit points, invincible, running.
    stage_->rebirthHero();
    EXPECT_FLOAT_EQ(hero_->getm_fHP(), 100);
    EXPECT_TRUE(hero_->isHeroHasAHeroState(HERO_STATE_INVINCIBLE));
    EXPECT_EQ(stage_->getm_nGameState(), GAME_STATE_RUNNING);
}

TEST_F(HeroTest, ClipsFollowTheActionAndAnUnchangedActionLeavesThemRunning)
{
    buildStage(Vec2(400, 240));
    hero_->changeAction(HERO_WALK, DIR_ZSHANG2, false);
    ASSERT_NE(hero_->getm_pBodyAnim()->getCurrentSprite(), nullptr);
    EXPECT_EQ(hero_->getm_pBodyAnim()->getCurrentSprite()->getName(), "walk_zshang2");
    // The clip must have run for a while first, since a restart at time 0 could not be told from a
    // clip that never advanced.
    frame(7);
    const float elapsed = hero_->getm_pBodyAnim()->getElapsedTime();
    EXPECT_GT(elapsed, 0.0f);
    hero_->changeAction(HERO_WALK, DIR_ZSHANG2, false);
    // No frame passes between the two readings, so exact equality is right: a restart would bring
    // the elapsed time back to the beginning.
    EXPECT_EQ(hero_->getm_pBodyAnim()->getElapsedTime(), elapsed) << "not restarted";
    hero_->changeAction(HERO_STAND_FIRE, DIR_LEFT, false);
    EXPECT_EQ(hero_->getm_pBodyAnim()->getCurrentSprite()->getName(), "stand_left");
}

TEST_F(HeroTest, WalkingTutorialEndsAtTheRing)
{
    buildStage(Vec2(100, 240), GAME_STATE_TEACHING_MOVE);
    // Without a story dialog installed the markers come at once.
    engine::Node* ring = map_->getChildByTag(1111);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getPosition(), Vec2(500, 240));
    ASSERT_NE(hud_->getChildByTag(1129), nullptr);
    // The hero has to be in the walking action and the stick at angle 0, to the right, for update
    // to carry it towards the ring.
    hero_->changeAction(HERO_WALK, DIR_RIGHT, false);
    hud_->setm_fMoveRadians(0);
    hero_->setPosition(Vec2(470, 240));
    hero_->update(1.0f / 60);  // 2.6 points on: still 27 away
    EXPECT_EQ(stage_->getm_nGameState(), GAME_STATE_TEACHING_MOVE);
    // One step is 155 / 60 = 2.58 points, so the first update reaches 472.6. Four more would bring
    // it to 482.9, about 17 from the ring, so the step has to end somewhere between 27 and 17
    // points away.
    for (int i = 0; i < 4; ++i) hero_->update(1.0f / 60);
    EXPECT_EQ(stage_->getm_nGameState(), GAME_STATE_TEACHING_KILL_ENEMY);
    // The move markers sit on two parents, the map and the HUD, and both sets must go before the
    // fire stick hint stands alone.
    for (int tag : {1111, 1112, 1113}) EXPECT_EQ(map_->getChildByTag(tag), nullptr) << tag;
    for (int tag : {1129, 1130}) EXPECT_EQ(hud_->getChildByTag(tag), nullptr) << tag;
    EXPECT_NE(hud_->getChildByTag(1114), nullptr) << "the finger points at the fire stick";
    EXPECT_NE(hud_->getChildByTag(1115), nullptr);
}

TEST_F(HeroTest, AngerStaysWithinTheGauge)
{
    buildStage(Vec2(400, 240));
    // Both ends are overshot on purpose: 60 + 60 = 120 is cut to 100, then 100 - 130 is cut to 0.
    hero_->setm_fMaxAnger(100);
    hero_->addAnger(60);
    hero_->addAnger(60);
    EXPECT_FLOAT_EQ(hero_->getm_fCurAnger(), 100);
    hero_->reduceAnger(130);
    EXPECT_FLOAT_EQ(hero_->getm_fCurAnger(), 0);
}

} // namespace
