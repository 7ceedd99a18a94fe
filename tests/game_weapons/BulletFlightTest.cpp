// Bullets in flight: walls, the map's edge, piercing, pellets, armour, turret shots, the
// rocket's turn and detour, and the impact effects ending in removal.
#include "WeaponTestSupport.h"

#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "sprite/MuzzleFlash.h"

using namespace weapontest;

namespace {

// Drives real pooled bullets through a small world of walls, fake enemies and a hero, and reads
// the outcome from their state, position and membership of the live list. fire() stands in for the
// weapon manager's own shots: it takes a bullet from the pool, sets it up, hangs it on the map and
// enters it in the list. frame() then advances everything, and a finished bullet leaves both the
// list and the map. Tests keep using the Bullet pointer after that, because the pool still owns
// the object. Enemies are shared through targets_ as raw pointers, so they must outlive the frames
// that look at them.
class BulletFlightTest : public WeaponTest {
protected:
    void SetUp() override
    {
        WeaponTest::SetUp();
        equip({{0, GUN_SHOUQIANG_1}});
        makeWeapons();
    }

    // The world is set before init, and the rocket tests read a waypoint straight after this call,
    // so targets belong in targets_ before firing. The bullet needs both the map as parent and a
    // place in the list: the parent marks it as taken in the pool, the list is what gets walked
    // every frame. Turret shots carry 7 damage, the other kinds 0, and no bullet fired here
    // sleeps.
    Bullet* fire(int kind, const engine::Vec2& at, float angle, float speed = 10.0f)
    {
        Bullet* b = weapons_->getABulletFromBulletPool();
        b->setWorld(&weapons_->getWorld());
        b->init(kind, at, angle, 0, speed, kind == BULLET_KIND_TURRET ? 7.0f : 0.0f);
        map_->addChild(b);
        weapons_->getm_pBullets()->addObject(b);
        return b;
    }

    // Frames until the bullet leaves the list (or the limit); the frame count.
    int framesUntilRemoved(Bullet* b, int limit)
    {
        // Counting starts at 1, so a bullet gone after the first frame gives 1 and the -1 for
        // "still there" cannot be mistaken for a count.
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (!weapons_->getm_pBullets()->containsObject(b)) return i;
        }
        return -1;
    }
};

TEST_F(BulletFlightTest, ABulletStopsAtABulletWallButPassesAWallForPeopleOnly)
{
    struct Case {
        const char* name;
        float angle;
        bool stopsAtWall;
    };
    const Case cases[] = {{"right, bullet wall at x 900", 0.0f, true}, {"left, people wall at x 300", 3.14159265f, false}};
    for (const Case& c : cases) {
        Bullet* b = fire(BULLET_KIND_PISTOL, engine::Vec2(640, 400), c.angle);
        // Holds the first state other than flying and is not overwritten later. A bullet that
        // leaves over the map's edge without hitting anything keeps BULLET_FLYING here.
        ActionState_Bullet end = BULLET_FLYING;
        float endX = 0;
        // 120 frames at 10 points cover 1200 points. Going right, the wall is reached after 26
        // frames (640 + 260 = 900); going left, the bullet needs about 70 frames to pass x -50.
        for (int i = 0; i < 120 && weapons_->getm_pBullets()->containsObject(b); ++i) {
            frame();
            if (b->getm_eCurActionState() != BULLET_FLYING && end == BULLET_FLYING) {
                end = b->getm_eCurActionState();
                endX = b->getPositionX();
            }
        }
        if (c.stopsAtWall) {
            EXPECT_EQ(end, BULLET_HIT_WALL) << c.name;
            EXPECT_GE(endX, 900.0f) << c.name;
            // One step is 10 points, so a bullet can be at most that far past the wall's face when
            // it is noticed; the extra point absorbs rounding.
            EXPECT_LT(endX, 911.0f) << c.name;
        } else {
            EXPECT_EQ(end, BULLET_FLYING) << c.name << ": it flew off the map";
        }
        EXPECT_FALSE(weapons_->getm_pBullets()->containsObject(b)) << c.name;
        EXPECT_EQ(b->getParent(), nullptr) << c.name;
    }
}

TEST_F(BulletFlightTest, TheMapEdgeKeeps50PointsOfMargin)
{
    // Speed 0 keeps both bullets where they are placed, so the edge check alone decides: -50.0 is
    // still inside, -50.1 is out.
    Bullet* inside = fire(BULLET_KIND_PISTOL, engine::Vec2(-50.0f, 200), 3.14159265f, 0.0f);
    Bullet* outside = fire(BULLET_KIND_PISTOL, engine::Vec2(-50.1f, 200), 3.14159265f, 0.0f);
    frame();
    EXPECT_TRUE(weapons_->getm_pBullets()->containsObject(inside));
    EXPECT_FALSE(weapons_->getm_pBullets()->containsObject(outside));
}

TEST_F(BulletFlightTest, ASniperBulletHurtsEachOfThreeEnemiesInALineOnceAndFliesOn)
{
    // The boxes span y 380..420 around the shot's y of 400. At 8 points a frame the bullet spends
    // about five frames inside each 40-point box, so without its record of enemies already hurt it
    // would hurt them repeatedly.
    FakeEnemy a(engine::Rect(700, 380, 40, 40)), b(engine::Rect(760, 380, 40, 40)), c(engine::Rect(820, 380, 40, 40));
    targets_.enemies = {&a, &b, &c};
    Bullet* shot = fire(BULLET_KIND_SNIPER, engine::Vec2(640, 400), 0.0f, 8.0f);
    // 40 frames at 8 points would carry it from 640 to 960, enough to cross the three boxes and
    // meet the wall at 900.
    for (int i = 0; i < 40; ++i) frame();
    for (FakeEnemy* e : {&a, &b, &c}) EXPECT_EQ(e->hurts, std::vector<int>{BULLET_KIND_SNIPER});
    EXPECT_EQ(shot->getm_eCurActionState(), BULLET_HIT_WALL);  // at last the wall at x 900
    EXPECT_EQ(shot->getm_pJuJiHasHurtEnemy().size(), 3u);
}

TEST_F(BulletFlightTest, APelletHurtsOnceAndPushesBackAlongItsAngle)
{
    FakeEnemy e(engine::Rect(650, 300, 60, 200));
    targets_.enemies = {&e};
    // Not zero, so that a knock-back angle left at a default could not pass for the pellet's own.
    const float angle = 0.1f;
    fire(BULLET_KIND_PELLET, engine::Vec2(640, 400), angle, 4.0f);
    // Each frame moves the pellet about 3.98 points in x, so the third takes it to about 652,
    // inside the box. The fourth leaves it there and would show a second hurt.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(e.hurts, std::vector<int>{BULLET_KIND_PELLET});
    ASSERT_EQ(e.knockBackAngles.size(), 1u);
    EXPECT_FLOAT_EQ(e.knockBackAngles[0], angle);
}

TEST_F(BulletFlightTest, APelletDiesAtTheEndOfItsShortLife)
{
    Bullet* pellet = fire(BULLET_KIND_PELLET, engine::Vec2(400, 200), 1.0f, 1.0f);
    // Life 0.032..0.095 s waiting and as long fading: gone within 0.2 s.
    const int frames = framesUntilRemoved(pellet, 20);
    EXPECT_GT(frames, 2);
    EXPECT_LE(frames, 13);
}

TEST_F(BulletFlightTest, ArmouredBossPosesTurnBulletsIntoSparks)
{
    // Class and state decide together: state 12 gives a body hit on class 12 but sparks on class
    // 13. Class 2 stands for an enemy without such poses.
    struct Case {
        int classId, state;
        ActionState_Bullet expected;
    };
    const Case cases[] = {{12, 8, BULLET_HIT_WALL},  {12, 11, BULLET_HIT_WALL}, {12, 12, BULLET_HIT_BODY},
                          {13, 12, BULLET_HIT_WALL}, {13, 16, BULLET_HIT_BODY}, {15, 18, BULLET_HIT_WALL},
                          {15, 15, BULLET_HIT_BODY}, {2, 9, BULLET_HIT_BODY}};
    for (const Case& c : cases) {
        FakeEnemy boss(engine::Rect(650, 380, 40, 40));
        boss.classId = c.classId;
        boss.state = c.state;
        targets_.enemies = {&boss};
        // One step of 12 takes the bullet from 640 to 652, inside the box that starts at 650, so a
        // single frame is enough to see the hit.
        Bullet* b = fire(BULLET_KIND_PISTOL, engine::Vec2(640, 400), 0.0f, 12.0f);
        frame();
        EXPECT_EQ(b->getm_eCurActionState(), c.expected) << c.classId << "/" << c.state;
        // The pose changes the bullet's end state, not the report: the enemy receives its hurt
        // call in the spark cases too.
        EXPECT_EQ(boss.hurts.size(), 1u);
        for (int i = 0; i < 60; ++i) frame();
        EXPECT_FALSE(weapons_->getm_pBullets()->containsObject(b)) << "the effect ends in removal";
    }
    // The last boss went out of scope with its pass of the loop, so its pointer must leave the
    // list before anything walks the targets again.
    targets_.enemies.clear();
}

TEST_F(BulletFlightTest, UntouchableTargetsAreSkippedAndOneBulletHurtsOneEnemy)
{
    // All three boxes coincide, so the order in the target list decides who is hit. The
    // untouchable one comes first and must not use up the bullet.
    FakeEnemy ghost(engine::Rect(650, 380, 40, 40)), first(engine::Rect(650, 380, 40, 40)),
        second(engine::Rect(650, 380, 40, 40));
    ghost.untouchable = true;
    targets_.enemies = {&ghost, &first, &second};
    fire(BULLET_KIND_MACHINE_GUN, engine::Vec2(640, 400), 0.0f, 12.0f);
    frame();
    EXPECT_TRUE(ghost.hurts.empty());
    EXPECT_EQ(first.hurts.size(), 1u);
    EXPECT_TRUE(second.hurts.empty());
}

TEST_F(BulletFlightTest, TurretShotsHurtTheHeroAndIgnoreEnemies)
{
    // Lies across the shot's path from x 500: twelve frames of 10 points pass straight through
    // 560..590, so an enemy check for turret shots would show up as a hurt.
    FakeEnemy e(engine::Rect(560, 380, 30, 40));
    targets_.enemies = {&e};
    Bullet* shot = fire(BULLET_KIND_TURRET, engine::Vec2(500, 400), 0.0f, 10.0f);
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_TRUE(e.hurts.empty());
    // The 7 is the damage that fire() gives to turret shots, arriving exactly once.
    EXPECT_FLOAT_EQ(hero_.damageTaken, 7.0f);
    EXPECT_NE(shot->getm_eCurActionState(), BULLET_FLYING);
}

TEST_F(BulletFlightTest, TheTurningFunctionTakesTheShorterWayAndNeverOvershoots)
{
    struct Case {
        float cur, will, step, expected;
    };
    // A result below 0 stays negative (10 -> 350 gives -1).
    const Case cases[] = {{0, 90, 11, 11},   {0, 5, 11, 5},     {10, 350, 11, -1}, {350, 10, 11, 361 - 360},
                          {90, 0, 11, 79},   {-30, 30, 11, 341}, {200, 10, 11, 211}, {40, 40, 11, 40},
                          {355, 5, 11, 365 - 360}};
    // Worked through: 350 to 10 is 20 degrees upwards, so one step gives 361, wrapped to 1. From
    // 200 to 10 the way up is 170 and the way down 190, so it goes up to 211. A start of -30
    // counts as 330 and becomes 341. From 0 to 5 the step of 11 is cut to 5.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Bullet::getNextTendDegreesCurToWill_180(c.cur, c.will, c.step), c.expected)
            << c.cur << " -> " << c.will;
}

TEST_F(BulletFlightTest, ARocketWithNothingInReachFliesStraightThenTurnsAtMost11DegreesAFrame)
{
    Bullet* rocket = fire(BULLET_KIND_ROCKET, engine::Vec2(100, 600), 0.0f, 6.0f);
    // With no targets the rocket keeps its heading; ten frames at 6 points bring it to x 160,
    // right above the middle of the enemy placed next.
    for (int i = 0; i < 10; ++i) {
        frame();
        EXPECT_NEAR(rocket->getPositionY(), 600.0f, 1e-3f);
    }
    // An enemy straight below comes into reach.
    FakeEnemy e(engine::Rect(140, 300, 40, 40));
    targets_.enemies = {&e};
    // Called by hand so that the rocket takes up the new enemy now, before the turn is measured.
    rocket->findEnemy();
    float previous = rocket->getRotation();
    for (int i = 0; i < 5; ++i) {
        frame();
        const float r = rocket->getRotation();
        float turn = std::fabs(r - previous);
        // Rotation can wrap between frames: from 359 to 1 the raw difference is 358, while the
        // real turn is 2 degrees.
        if (turn > 180.0f) turn = 360.0f - turn;
        EXPECT_LE(turn, 11.0f + 1e-3f);
        previous = r;
    }
    EXPECT_LT(rocket->getPositionY(), 600.0f) << "it bends down towards the enemy";
}

TEST_F(BulletFlightTest, ARocketDetoursAroundABulletWallAndExplodesOnTheEnemyWithABlast)
{
    // Enemy behind the bullet wall (x 900..964, y 368..432), seen from the left.
    FakeEnemy e(engine::Rect(1010, 380, 40, 40));
    targets_.enemies = {&e};
    Bullet* rocket = fire(BULLET_KIND_ROCKET, engine::Vec2(700, 400), 0.0f, 6.0f);
    // Copied before any frame runs, so it is the first waypoint even after the rocket moves on to
    // the next one. The direct line at y 400 would run into the wall.
    const engine::Vec2 waypoint = rocket->getm_pWillGoToPos();
    EXPECT_GT(waypoint.distance(e.centre()), 1.0f) << "the first waypoint is not the enemy itself";
    EXPECT_TRUE(waypoint.y < 368.0f || waypoint.y > 432.0f) << "it passes above or below the wall";
    bool exploded = false;
    // The straight distance to the enemy's centre is 330 points; 240 frames at 6 points allow
    // 1440, leaving ample room for the detour. Stopping at the first exploding frame keeps the
    // position checked below at the point of impact.
    for (int i = 0; i < 240 && !exploded; ++i) {
        frame();
        exploded = rocket->getm_eCurActionState() == BULLET_EXPLODING;
    }
    ASSERT_TRUE(exploded);
    EXPECT_TRUE(e.box.containsPoint(rocket->getPosition())) << "it reached the enemy, not the wall";
    // The blast is counted some frames into the explosion, so one that was repeated every frame
    // would give more than one entry.
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_EQ(targets_.blasts.size(), 1u);
    EXPECT_TRUE(e.hurts.empty()) << "the rocket hurts through its blast only";
    EXPECT_EQ(framesUntilRemoved(rocket, 60) > 0, true);
}

TEST_F(BulletFlightTest, AReusedBulletStartsClean)
{
    FakeEnemy e(engine::Rect(650, 380, 40, 40));
    targets_.enemies = {&e};
    Bullet* b = fire(BULLET_KIND_SNIPER, engine::Vec2(640, 400), 0.0f, 12.0f);
    frame();
    // Makes sure there is a record to wipe; otherwise the emptiness checked after reuse would
    // prove nothing.
    ASSERT_EQ(b->getm_pJuJiHasHurtEnemy().size(), 1u);
    weapons_->removeABullet(b);
    Bullet* again = weapons_->getABulletFromBulletPool();
    ASSERT_EQ(again, b) << "the freed index is on top of the stack";
    EXPECT_TRUE(again->getm_pJuJiHasHurtEnemy().empty());
    EXPECT_FALSE(again->getm_bRemove());
    EXPECT_EQ(again->getm_eCurActionState(), BULLET_FLYING);
    EXPECT_EQ(again->getChildrenCount(), 0);
}

} // namespace

namespace {

TEST_F(BulletFlightTest, ARocketTrailsItsExhaustBackwardsAsAChild)
{
    Bullet* rocket = fire(BULLET_KIND_ROCKET, engine::Vec2(300, 600), 0.0f, 6.0f);
    // The cast gives null both when no child has tag 100 and when that child is not a particle
    // system.
    auto* trail = dynamic_cast<engine::ParticleSystem*>(rocket->getChildByTag(100));
    ASSERT_NE(trail, nullptr) << "particle/huojiantong.plist";
    EXPECT_EQ(trail->getPositionType(), engine::ParticleSystem::PositionType::Relative);
    // The x scale of -1 mirrors the effect and the offset of -15 puts it behind the rocket's
    // centre. As a child it turns with the rocket, so neither value depends on the heading.
    EXPECT_FLOAT_EQ(trail->getScaleX(), -1.0f);
    EXPECT_TRUE(trail->getPosition() == engine::Vec2(-15.0f, 0.0f));
    EXPECT_EQ(trail->getZOrder(), 1);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(rocket->getChildByTag(100), trail) << "it lasts as long as the flight";
}

} // namespace

namespace {

TEST_F(BulletFlightTest, SleepingBulletsWaitHiddenAndUnknownKindsStayPut)
{
    struct Case {
        int kind, sleep;
        int framesStill;  // frames before it first moves (-1: never)
    };
    const Case cases[] = {{BULLET_KIND_PISTOL, 0, 0}, {BULLET_KIND_PISTOL, 3, 3}, {21, 0, -1}, {BULLET_KIND_BOMB, 0, -1}};
    for (const Case& c : cases) {
        Bullet* b = weapons_->getABulletFromBulletPool();
        b->setWorld(&weapons_->getWorld());
        b->init(c.kind, engine::Vec2(200, 200), 0.0f, c.sleep, 5.0f, 0);
        map_->addChild(b);
        // Index of the update that first changed x. With sleep 3 the updates 0, 1 and 2 leave it
        // at 200 and update 3 moves it; staying -1 through all six matches the "never" cases.
        int moved = -1;
        for (int i = 0; i < 6 && moved < 0; ++i) {
            // Updated directly, while the bullet is not yet in the live list, so one call is
            // exactly one step for this bullet alone.
            b->update();
            // For sleep 3 this covers updates 0 and 1. Update 2 is the last one without movement,
            // and whether the bullet is already shown then is left open.
            if (i < c.sleep - 1) {
                EXPECT_FALSE(b->isVisible()) << c.kind << " sleeping";
            }
            if (b->getPositionX() != 200.0f) moved = i;
        }
        EXPECT_EQ(moved, c.framesStill) << "kind " << c.kind << " sleep " << c.sleep;
        EXPECT_TRUE(b->isVisible());
        // Entered in the list just before removal, so that removeABullet finds it there and can
        // take it through the usual way out.
        weapons_->getm_pBullets()->addObject(b);
        weapons_->removeABullet(b);
    }
}

TEST_F(BulletFlightTest, HeroBulletsAndSparksTakeTheGunTiersColourTurretShotsStayWhite)
{
    equip({{0, GUN_SHOUQIANG_4}});
    weapons_->setm_nCurGun(0);
    weapons_->createAShouQiangB(engine::Vec2(640, 400), 0.0f);
    weapons_->createAPaoTaB(engine::Vec2(100, 100), 1, 0.0f, 5);
    // The list keeps creation order, so index 0 is the pistol bullet and 1 the turret shot.
    std::vector<Bullet*> all = liveBullets();
    ASSERT_EQ(all.size(), 2u);
    const engine::Color3B tier4 = MuzzleFlash::tintOfGun(GUN_SHOUQIANG_4);
    EXPECT_TRUE(all[0]->getBodySprite()->getColor() == tier4);
    EXPECT_TRUE(all[1]->getBodySprite()->getColor() == engine::Color3B::white());
    // Stops in the frame in which the bullet ceases to fly, while its effect sprite is still
    // showing; more frames would end in removal.
    for (int i = 0; i < 60 && all[0]->getm_eCurActionState() == BULLET_FLYING; ++i) frame();
    ASSERT_EQ(all[0]->getm_eCurActionState(), BULLET_HIT_WALL);
    EXPECT_TRUE(all[0]->getEffectSprite()->getColor() == tier4) << "sparks in the tier's colour";
}

TEST_F(BulletFlightTest, TrailsAreDrawnShorterInADenseStreamButNeverTheSnipersTrail)
{
    struct Case {
        int bullets;
        float gatlingTrail;  // drawn length once grown
    };
    // The lengths fit 350 x 150 / bullets, capped at 350 and not below 60: 500 bullets give 105,
    // while 2000 would give 26.25 and are held at 60.
    const Case cases[] = {{1, 350.0f}, {150, 350.0f}, {500, 105.0f}, {2000, 60.0f}};
    for (const Case& c : cases) {
        Bullet* gatling = fire(BULLET_KIND_MACHINE_GUN, engine::Vec2(100, 400), 0.0f);
        Bullet* sniper = fire(BULLET_KIND_SNIPER, engine::Vec2(100, 420), 0.0f);
        // The gatling and sniper bullets already count as two, hence the start at 2; the case of 1
        // therefore runs with two bullets. The fillers have speed 0, so they stay on the map and
        // keep the list at its full size.
        for (int i = 2; i < c.bullets; ++i) fire(BULLET_KIND_MACHINE_GUN, engine::Vec2(100, 300), 0.0f, 0.0f);
        // 40 frames at 10 points make 400, just enough for the sniper's trail to grow to its full
        // length.
        for (int frameNumber = 0; frameNumber < 40; ++frameNumber) frame();
        auto drawnLength = [](Bullet* b) {
            return b->getStreakSprite()->getScaleX() * b->getStreakSprite()->getContentSize().width;
        };
        EXPECT_NEAR(drawnLength(gatling), c.gatlingTrail, 0.01f) << c.bullets << " bullets";
        EXPECT_NEAR(drawnLength(sniper), 400.0f, 0.01f) << c.bullets << " bullets";
        EXPECT_NEAR(gatling->getm_fHasMoveLengthToUseStreak(), 350.0f, 0.01f) << "the flight itself is the same";
        // Empties the list so that the next case starts from its own bullet count. The count is
        // read anew each time because every removal shortens the list.
        while (weapons_->getm_pBullets()->count() > 0)
            weapons_->removeABullet(static_cast<Bullet*>(weapons_->getm_pBullets()->lastObject()));
    }
}

} // namespace
