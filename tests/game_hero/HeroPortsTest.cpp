// The hero on its ports alone: test doubles stand in for the HUD's sticks, the weapons and the
// stage, and no HUD, stage or weapon manager exists. What the hero reads of them and asks of
// them is the whole of its dealings with the battle.
#include "HeroTestSupport.h"

#include <vector>

#include "sprite/HeroPorts.h"

using engine::Vec2;
using herotest::HeroTest;

namespace {

struct FakeSticks : HeroSticks {
    bool held = false, shooting = false;
    // Together a unit vector, pointing right at first. The hero's step is multiplied by both, so a
    // pair of another length would change the speed as well.
    float cosine = 1, sine = 0;
    std::vector<float> moveRadiansSet;
    int hpRefreshes = 0;
    std::vector<int> gunsChanged;
    bool isMoveHeld() const override { return held; }
    bool isShooting() const override { return shooting; }
    float moveCos() const override { return cosine; }
    float moveSin() const override { return sine; }
    void setMoveRadians(float radians) override { moveRadiansSet.push_back(radians); }
    void updateHPSprite() override { ++hpRefreshes; }
    void changeGun(int slot) override { gunsChanged.push_back(slot); }
};

struct FakeWeapons : HeroWeapons {
    // The slots are really stored, so the hero reads back what it set; -1 in previous means that
    // no slot has been remembered yet.
    int gun = GUN_SHOUQIANG_1, slot = 0, previous = -1, topUps = 0;
    int curGunType() const override { return gun; }
    int curSlot() const override { return slot; }
    void setCurSlot(int s) override { slot = s; }
    void setPreviousSlot(int s) override { previous = s; }
    void topUpCurGun() override { ++topUps; }
};

struct FakeStage : HeroStage {
    int state = GAME_STATE_RUNNING;
    engine::Size size{640, 480};
    bool speedBoost = false;
    bool enemyNear = false;
    Vec2 enemy;
    int shakes = 0, failures = 0;
    std::vector<int> boosts;
    int gameState() const override { return state; }
    // There is no tile map here, so the limits of the walk must come from mapSize.
    HTMXTiledMap* map() const override { return nullptr; }
    engine::Size mapSize() const override { return size; }
    bool isHasAutoSkill(int type) const override { return speedBoost && type == DROP_ADD_MOVESPEED; }
    // Position and radius are ignored: enemyNear alone decides. Without an enemy, out is left
    // untouched.
    bool findNearestEnemy(const Vec2&, float, Vec2& out) const override
    {
        if (enemyNear) out = enemy;
        return enemyNear;
    }
    void addAutoSkill(int type) override { boosts.push_back(type); }
    void doZhengPing() override { ++shakes; }
    void do_GameFailed() override { ++failures; }
    void onTeachingRingReached() override {}
    engine::Node* screenEffectsLayer() const override { return nullptr; }
};

class HeroOnPorts : public HeroTest {
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        // Makes sure that no stage is reachable through the global pointer, so that the ports are
        // the only way to one.
        ASSERT_EQ(StageScene::stageScene, nullptr);
        hero_ = Hero::create();
        ASSERT_NE(hero_, nullptr);
        // Matched by the release in TearDown; the hero must last through the whole test.
        hero_->retain();
        hero_->setPorts(HeroPorts{&sticks_, &weapons_, &stage_});
        hero_->setPosition(Vec2(300, 200));
    }
    void TearDown() override
    {
        engine::safeRelease(hero_);
        HeroTest::TearDown();
    }

    FakeSticks sticks_;
    FakeWeapons weapons_;
    FakeStage stage_;
};

TEST_F(HeroOnPorts, WalksWhereTheSticksPointWithTheStagesBoostAndStopsAtItsEdge)
{
    hero_->changeAction(HERO_WALK, DIR_RIGHT, false);
    sticks_.cosine = 0.6f;
    sticks_.sine = 0.8f;
    // A tenth of a second covers 15.5 points, so the hero goes from (300, 200) to (309.3, 212.4).
    hero_->update(0.1f);
    EXPECT_NEAR(hero_->getPositionX(), 300 + 0.6f * 15.5f, 1e-3f);
    EXPECT_NEAR(hero_->getPositionY(), 200 + 0.8f * 15.5f, 1e-3f);

    stage_.speedBoost = true;
    // Back to the same start, so the second step can be compared directly: 9.3 x 1.3 = 12.09
    // points to the right.
    hero_->setPosition(Vec2(300, 200));
    hero_->update(0.1f);
    EXPECT_NEAR(hero_->getPositionX(), 300 + 0.6f * 15.5f * 1.3f, 1e-3f);

    // The stage's size is the walkable area: 20 points of margin.
    stage_.size = engine::Size(310, 480);
    // The limit is 310 - 20 = 290. The boosted step would end at about 297.1, and it is dropped
    // altogether: the hero stays at 285 and is not moved up to 290.
    hero_->setPosition(Vec2(285, 200));
    hero_->update(0.1f);
    EXPECT_FLOAT_EQ(hero_->getPositionX(), 285);
}

TEST_F(HeroOnPorts, HitsReachTheStageAndTheHitPointBarOnlyWhileRunning)
{
    hero_->setm_fMaxHP(100);
    hero_->setm_fHP(100);
    GameWorld::shared()->m_nControlMode = 1;  // no dodge draw from automatic aim
    // With no dodge from the player's data either, chance should not spare the hero.
    PlayerData::shared()->setEDodge(0);
    stage_.state = GAME_STATE_PAUSE_HERO_ENEMY;
    hero_->do_Hurt(30);
    EXPECT_EQ(hero_->getm_fHP(), 100);
    EXPECT_EQ(stage_.shakes, 0);

    stage_.state = GAME_STATE_RUNNING;
    float hp = hero_->getm_fHP();
    int hits = 0;
    // Only calls that really lower the hit points are counted, so the test holds even if some hits
    // do not land. The limit of 20 ends the loop in any case.
    for (int i = 0; i < 20 && hero_->getm_fHP() > 0; ++i) {
        hero_->do_Hurt(30);
        if (hero_->getm_fHP() < hp) ++hits;
        hp = hero_->getm_fHP();
    }
    // Hit points stop at 0 even when the last hit is worth more than what is left, and the failure
    // is reported once.
    EXPECT_EQ(hero_->getm_fHP(), 0);
    EXPECT_EQ(stage_.failures, 1);
    EXPECT_EQ(stage_.shakes, hits);
    EXPECT_EQ(sticks_.hpRefreshes, hits);
    EXPECT_EQ(hero_->getm_eCurActionState(), HERO_DIE);
}

TEST_F(HeroOnPorts, PickUpGunsGoThroughTheHudOrRefillTheGunInHand)
{
    hero_->hitProps(5, 0);  // the gatling box
    // Box 5 asks the HUD for slot 4, and box 4 belongs to slot 5. As slot 5 is already in hand
    // below, that box refills the gun instead of changing it.
    EXPECT_EQ(sticks_.gunsChanged, std::vector<int>{4});
    weapons_.slot = 5;
    hero_->hitProps(4, 0);  // the rocket box while the launcher is in hand
    EXPECT_EQ(weapons_.topUps, 1);
    hero_->hitProps(1, 0);
    EXPECT_EQ(stage_.boosts, std::vector<int>{1});

    // A gun change remembers the regular slot it leaves, not a pick-up slot.
    weapons_.slot = 2;
    hero_->changeGunType(4);
    EXPECT_EQ(weapons_.previous, 2);
    // The hero now leaves slot 4, a pick-up slot, so the remembered slot stays at 2.
    hero_->changeGunType(5);
    EXPECT_EQ(weapons_.previous, 2);
    EXPECT_EQ(weapons_.slot, 5);
}

TEST_F(HeroOnPorts, AutomaticAimTurnsTheIdleMoveAngleTowardTheNearestEnemy)
{
    GameWorld::shared()->m_nControlMode = 0;
    stage_.enemyNear = true;
    // The hero stands at (300, 200), so the angle is a quarter turn, pi / 2.
    stage_.enemy = Vec2(300, 300);  // straight up
    sticks_.shooting = true;
    hero_->update(1.0f / 60);
    EXPECT_EQ(hero_->getm_eDirection(), DIR_UP);
    EXPECT_NEAR(hero_->getm_fRadians(), static_cast<float>(M_PI / 2), 1e-5f);
    ASSERT_EQ(sticks_.moveRadiansSet.size(), 1u);

    // While the move stick is held, the walk keeps its own angle.
    sticks_.held = true;
    hero_->update(1.0f / 60);
    // Still the one entry from before: the second update added none.
    EXPECT_EQ(sticks_.moveRadiansSet.size(), 1u);
}

TEST_F(HeroOnPorts, WithoutPortsTheHeroStandsAndTakesNoHits)
{
    hero_->setPorts(HeroPorts());
    hero_->setm_fMaxHP(100);
    hero_->setm_fHP(100);
    hero_->changeAction(HERO_WALK, DIR_RIGHT, false);
    // With ports this step would move the hero 15.5 points. Without them the walk, the hit and the
    // box must all pass without effect and without a crash on the null pointers.
    hero_->update(0.1f);
    hero_->do_Hurt(50);
    hero_->hitProps(5, 0);
    EXPECT_EQ(hero_->getPosition(), Vec2(300, 200));
    EXPECT_EQ(hero_->getm_fHP(), 100);
}

} // namespace
