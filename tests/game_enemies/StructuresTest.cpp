// Spawn doors and turrets: waking, sending within the door's maximum, keeping the wave open,
// hit tests by state, destruction, and the turret's shots.
#include "EnemyTestSupport.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "sprite/TempOutDoor.h"
#include "sprite/Turret.h"

namespace enemytest {
namespace {

// Steps the enemy manager through frames with two doors and one turret in place, then reads their
// states, hit points and live count, together with the shots, rewards and clears noted by the fake
// stage. Every test starts with the hero far off, so the turret has no target until a test moves
// him. The lists of sent enemies grow through a whole test, which lets a later call show only what
// the door added since. Frame counts matter throughout: a door needs 31 frames to begin sending
// and then 120 frames for each enemy.
class StructuresTest : public EnemyTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the lines below already use manager_.
        EnemyTest::SetUp();
        ASSERT_TRUE(manager_->initEnemysWithFile("out/structures.plist"));
        manager_->initStructures();
        // A failed size check leaves the set-up here and the test body is not run, so the lookups
        // by name below never meet an empty map.
        ASSERT_EQ(manager_->getm_pTempOutDoors().size(), 2u);
        ASSERT_EQ(manager_->getm_pPTEnemys().size(), 1u);
        door_ = manager_->getm_pTempOutDoors().at("td_1");
        turret_ = manager_->getm_pPTEnemys().at("pt_1");
        stage_.hero = engine::Vec2(300, 400);  // far from both
    }

    // Frames, noting every enemy the door sends in the order they come.
    void framesNotingSent(int n)
    {
        // The list is read after every frame, so the order of sending is kept. Enemies are told
        // apart by pointer: an object used again for a later enemy would not be noted twice.
        for (int i = 0; i < n; ++i) {
            frame();
            for (Enemy* e : manager_->getm_pEnemys())
                if (e->getm_bFromTempDoor() && std::find(seen_.begin(), seen_.end(), e) == seen_.end()) {
                    seen_.push_back(e);
                    sent_.push_back(e->getm_nClass_Id());
                }
        }
    }
    std::vector<Enemy*> seen_;
    std::vector<int> sent_;

    TempOutDoor* door_ = nullptr;
    Turret* turret_ = nullptr;
};

TEST_F(StructuresTest, ADoorSendsUpToItsMaximumTwoSecondsApartAndTheNextWhenOneIsGone)
{
    EXPECT_EQ(door_->getPosition(), engine::Vec2(1100, 100));
    frame();
    EXPECT_EQ(door_->getm_nActionState(), TempOutDoor::OPENING);
    EXPECT_TRUE(door_->bCanNotHurtPT());
    frames(30);
    ASSERT_EQ(door_->getm_nActionState(), TempOutDoor::SENDING);
    EXPECT_FALSE(door_->bCanNotHurtPT());
    // Three sends of 120 frames (two seconds each) and ten frames to spare.
    framesNotingSent(3 * 120 + 10);
    EXPECT_EQ(sent_, std::vector<int>({ENEMY_CLASS_BOY, ENEMY_CLASS_GIRL, ENEMY_CLASS_BOY}));
    EXPECT_EQ(door_->getLiveCount(), 3);
    // Time enough for two more sends, so an unchanged count shows the maximum at work and not a
    // slow timer.
    framesNotingSent(240);
    EXPECT_EQ(door_->getLiveCount(), 3);  // waiting at its maximum
    EXPECT_EQ(sent_.size(), 3u);

    // The 60 frames that follow are half a sending interval; a timer that restarted at this death
    // could not deliver in time.
    finish(seen_.front());
    framesNotingSent(60);  // its timer kept running: the next comes as soon as the first is gone
    EXPECT_EQ(sent_, std::vector<int>({ENEMY_CLASS_BOY, ENEMY_CLASS_GIRL, ENEMY_CLASS_BOY, ENEMY_CLASS_GIRL}));
    EXPECT_EQ(door_->getLiveCount(), 3);
    // The enemy carries the same name under which the manager lists its door.
    EXPECT_EQ(seen_.back()->getm_pTempDoorName(), "td_1");
}

TEST_F(StructuresTest, ASendingDoorKeepsTheWaveOpenAndADestroyedOneDropsNothingButKeepsItsCountTrue)
{
    // One frame to start opening, thirty to reach sending, then the three sends with ten frames
    // over.
    frames(31 + 3 * 120 + 10);
    ASSERT_EQ(door_->getLiveCount(), 3);
    // The loop runs over a copy, so enemies leaving the manager's list cannot upset it.
    for (Enemy* e : std::vector<Enemy*>(manager_->getm_pEnemys())) finish(e);
    frames(60);
    EXPECT_EQ(stage_.cleared, 0);  // the door still sends
    ASSERT_EQ(door_->getLiveCount(), 0);
    // The third enemy came about ten frames before the kills. After 60 frames the next is not yet
    // due; 130 more carry the timer past its 120.
    frames(130);
    ASSERT_GT(door_->getLiveCount(), 0);

    // The enemies killed above may have paid out already, so only the change from here on belongs
    // to the door.
    const int coinsBefore = stage_.coins, diamondsBefore = stage_.diamonds;
    const std::vector<int> tasksBefore = stage_.tasks;
    // The limit of 200 hits turns a door that will not fall into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 200 && door_->getm_nActionState() != TempOutDoor::DESTROYED; ++i) door_->changeToHurt(22);
    ASSERT_EQ(door_->getm_nActionState(), TempOutDoor::DESTROYED);
    EXPECT_EQ(stage_.coins, coinsBefore);
    EXPECT_EQ(stage_.diamonds, diamondsBefore);
    EXPECT_EQ(stage_.tasks, tasksBefore);
    EXPECT_TRUE(door_->bCanNotHurtPT());

    // Its enemies killed after the door fell still count down, and the wave ends.
    for (Enemy* e : std::vector<Enemy*>(manager_->getm_pEnemys())) finish(e);
    frames(60);
    EXPECT_EQ(door_->getLiveCount(), 0);
    EXPECT_EQ(stage_.cleared, 1);
    EXPECT_FALSE(door_->getm_pHP_green()->isVisible());
    EXPECT_EQ(door_->getParent(), map_);  // the wreck stays on the map
}

TEST_F(StructuresTest, ADoorWithoutItsQueueIsReportedAndNeverHoldsTheWave)
{
    engine::LogCapture log;
    // The set-up's manager read its doors before the log was captured, so a second one repeats the
    // step. It has loaded no wave file, so the report does not depend on one.
    EnemyManager other(map_, &stage_);
    other.initStructures();
    EXPECT_EQ(log.count("plist/queue.plist has no queue \"queue_missing\" (door \"door_noqueue\")"), 1);
    // The door td_1 is already opening after one frame; td_2 must still be dormant after five.
    frames(5);
    EXPECT_EQ(manager_->getm_pTempOutDoors().at("td_2")->getm_nActionState(), TempOutDoor::DORMANT);
}

TEST_F(StructuresTest, ATurretRisesThenFiresAtAHeroInRangeOnlyWhileTheGameRuns)
{
    const float range = static_cast<float>(turret_->getAttackDistance());
    ASSERT_GT(range, 50.0f);
    // Twenty points inside the range, to the left; the check above keeps this a real distance of
    // more than 30.
    stage_.hero = turret_->getPosition() + engine::Vec2(-(range - 20), 0);
    // Waking is checked at frame 29 and rising at frame 31, one frame either side of the change at
    // about 30.
    frames(29);
    EXPECT_EQ(turret_->getTurretState(), Turret::WAKING);
    EXPECT_TRUE(turret_->bCanNotHurtPT());
    frames(2);
    EXPECT_EQ(turret_->getTurretState(), Turret::RISING);
    frames(60);
    ASSERT_FALSE(stage_.shots.empty());
    const auto& shot = stage_.shots.front();
    // The expected angle is taken from the muzzle, where the shot starts, not from the turret's
    // own position.
    const engine::Vec2 toHero = stage_.hero - shot.muzzle;
    EXPECT_NEAR(shot.radians, std::atan2(toHero.y, toHero.x), 1e-4f);
    EXPECT_FLOAT_EQ(shot.damage, turret_->getm_fHurtHPToHero());
    EXPECT_FLOAT_EQ(shot.speed, turret_->getm_fMoveSpeed());

    stage_.state = GAME_STATE_PAUSE_HERO_ENEMY;
    const size_t shots = stage_.shots.size();
    frames(60);
    EXPECT_EQ(stage_.shots.size(), shots);

    stage_.state = GAME_STATE_RUNNING;
    stage_.hero = turret_->getPosition() + engine::Vec2(-(range + 20), 0);
    // These frames let a shot already under way come out before the count is taken.
    frames(30);
    const size_t outOfRange = stage_.shots.size();
    frames(60);
    EXPECT_EQ(stage_.shots.size(), outOfRange);
}

TEST_F(StructuresTest, TurretsAndDoorsAreTargetsOnlyBesideLiveEnemiesAndFallToBlasts)
{
    frames(200);  // the door has sent, the turret stands ready
    ASSERT_EQ(turret_->getTurretState(), Turret::READY);
    // This puts the enemies 950 points from the point asked about, beyond the 600 allowed, yet
    // still alive. The door td_1 at (1100, 100) is about 602 away and just misses too, which
    // leaves the turret as the answer.
    for (Enemy* e : std::vector<Enemy*>(manager_->getm_pEnemys())) e->setPosition(engine::Vec2(100, 700));
    engine::Vec2 out;
    bool structure = false;
    ASSERT_TRUE(manager_->getNearestEnemyOfPoint(engine::Vec2(1050, 700), out, 600, structure));
    EXPECT_TRUE(structure);
    EXPECT_EQ(out, turret_->getPosition());

    const int hp = turret_->getm_nHP();
    manager_->hurtEnemy_from_rpg(turret_->getPosition(), 150);
    EXPECT_LT(turret_->getm_nHP(), hp);
    const int afterBlast = turret_->getm_nHP();
    // Same point and same number as the rocket blast, so only the kind of blast can make the
    // difference.
    manager_->hurtEnemy_from_fullScreenBomb(turret_->getPosition(), 150);  // the bomb spares structures
    EXPECT_EQ(turret_->getm_nHP(), afterBlast);
}

} // namespace
} // namespace enemytest
