// The weapon manager: fire patterns of every gun class, the fire cadence and the fire-rate
// skill, ammunition, the reload hand-off, the reload's bill, and the per-frame bullet walk.
#include "WeaponTestSupport.h"

#include <algorithm>
#include <set>

#include "engine/SpriteFrame.h"
#include "sprite/MuzzleFlash.h"

using namespace weapontest;

namespace {

class WeaponManagerTest : public WeaponTest {
protected:
    void SetUp() override
    {
        WeaponTest::SetUp();
        hero_.radians = 0.3f;
    }

    // Muzzle of the fake hero: the gun box's upper-left corner.
    engine::Vec2 muzzle() const { return hero_.muzzle; }

    // Sideways offset of a point from the muzzle, positive to the left of the aim.
    float lane(const engine::Vec2& p) const
    {
        const float a = hero_.radians;
        return (p - muzzle()).dot(engine::Vec2(-std::sin(a), std::cos(a)));
    }

    std::vector<Bullet*> pull(GunType gun)
    {
        const unsigned int before = weapons_->getm_pBullets()->count();
        weapons_->createABullet(gun);
        std::vector<Bullet*> all = liveBullets();
        return std::vector<Bullet*>(all.begin() + before, all.end());
    }

    void select(int slot)
    {
        weapons_->setm_nCurGun(slot);
        weapons_->changeCurGunShootAttribute();
    }
};

TEST_F(WeaponManagerTest, EachGunClassFiresItsPatternAndSpendsOneBulletAPull)
{
    struct Case {
        int slot;
        GunType gun;
        int kind;
        int bullets;
    };
    const Case cases[] = {{0, GUN_SHOUQIANG_2, BULLET_KIND_PISTOL, 1}, {1, GUN_JUJI_3, BULLET_KIND_SNIPER, 1},
                          {2, GUN_SANDAN_1, BULLET_KIND_PELLET, 7},    {3, GUN_JIQIANG_4, BULLET_KIND_MACHINE_GUN, 1},
                          {4, GUN_JIATELING, BULLET_KIND_MACHINE_GUN, 1}, {5, GUN_HUOJIANTONG, BULLET_KIND_ROCKET, 1}};
    equip({{0, GUN_SHOUQIANG_2}, {1, GUN_JUJI_3}, {2, GUN_SANDAN_1}, {3, GUN_JIQIANG_4}});
    makeWeapons();
    for (const Case& c : cases) {
        select(c.slot);
        float* row = GameWorld::shared()->m_aSlotGunAttribute[c.slot];
        const float loaded = row[7];
        ASSERT_GT(loaded, 1.0f);
        std::vector<Bullet*> made = pull(c.gun);
        ASSERT_EQ(static_cast<int>(made.size()), c.bullets) << c.gun;
        for (Bullet* b : made) {
            EXPECT_EQ(b->getm_nClass_Id(), c.kind);
            EXPECT_FLOAT_EQ(b->getm_fSpeed(), row[3]) << "speed from column 3";
            EXPECT_EQ(b->getParent(), map_);
        }
        EXPECT_FLOAT_EQ(row[7], loaded - 1.0f) << c.gun;
        if (c.bullets == 1 && c.kind != BULLET_KIND_MACHINE_GUN) {
            EXPECT_FLOAT_EQ(made[0]->getm_fRotate(), hero_.radians);
            EXPECT_TRUE(made[0]->getPosition() == muzzle());
        }
    }
    EXPECT_EQ(weapons_->liveFlashCount(), 6) << "one muzzle flash a pull";
    // A slot holding no gun fires nothing.
    EXPECT_TRUE(pull(GUN_NONE).empty());
}

TEST_F(WeaponManagerTest, MuzzleFlashesShowTheGunsFrameGrowFadeAndLeaveTheMap)
{
    struct Case {
        int slot;
        GunType gun;
        const char* frame;
        float minScale;  // 0.3, or 0.4 for the rocket launcher
    };
    const Case cases[] = {{0, GUN_SHOUQIANG_1, "kaihuo1.png", 0.3f}, {1, GUN_JUJI_1, "kaihuo2.png", 0.3f},
                          {2, GUN_SANDAN_1, "kaihuo1.png", 0.3f},    {3, GUN_JIQIANG_1, "kaihuo1.png", 0.3f},
                          {4, GUN_JIATELING, "kaihuo1.png", 0.3f},   {5, GUN_HUOJIANTONG, "kaihuo2.png", 0.4f}};
    equip({{0, GUN_SHOUQIANG_1}, {1, GUN_JUJI_1}, {2, GUN_SANDAN_1}, {3, GUN_JIQIANG_1}});
    makeWeapons();
    hero_.muzzle = engine::Vec2(500, 300);
    for (const Case& c : cases) {
        select(c.slot);
        pull(c.gun);
        MuzzleFlash* flash = weapons_->lastFlash();
        ASSERT_NE(flash, nullptr);
        engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->spriteFrameByName(c.frame);
        ASSERT_NE(picture, nullptr) << c.frame;
        EXPECT_TRUE(flash->getContentSize() == picture->getOriginalSize()) << c.gun;
        EXPECT_TRUE(flash->getColor() == MuzzleFlash::tintOfGun(c.gun));
        EXPECT_TRUE(flash->getBlendFunc() == engine::BlendFunc::additive());
        EXPECT_FLOAT_EQ(flash->getRotation(), -hero_.radians * 57.29578f);
        EXPECT_EQ(flash->getZOrder(), 2147483647 - (300 - 60));
        EXPECT_EQ(flash->getParent(), map_);
        // Grown after 0.04 s to (base + k x 0.1, base + k x 0.03), k in 0..2.
        for (int i = 0; i < 3; ++i) frame();
        const float kx = (flash->getScaleX() - c.minScale) / 0.1f, ky = (flash->getScaleY() - c.minScale) / 0.03f;
        EXPECT_NEAR(kx, std::round(kx), 1e-3f);
        EXPECT_NEAR(ky, std::round(ky), 1e-3f);
        EXPECT_TRUE(kx > -1e-3f && kx < 2.001f && ky > -1e-3f && ky < 2.001f) << kx << ", " << ky;
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(flash->getParent(), nullptr) << "gone after 0.08 s";
    }
}

TEST_F(WeaponManagerTest, EachTierOfAFamilyFlashesItsOwnColour)
{
    std::set<int> pistolTints;
    for (GunType gun : {GUN_SHOUQIANG_1, GUN_SHOUQIANG_2, GUN_SHOUQIANG_3, GUN_SHOUQIANG_4}) {
        const engine::Color3B c = MuzzleFlash::tintOfGun(gun);
        pistolTints.insert(c.r << 16 | c.g << 8 | c.b);
    }
    EXPECT_EQ(pistolTints.size(), 4u);
    for (int tier = 0; tier < 4; ++tier) {
        const engine::Color3B pistol = MuzzleFlash::tintOfGun(4 * tier), shotgun = MuzzleFlash::tintOfGun(4 * tier + 2);
        EXPECT_TRUE(pistol == shotgun) << "a tier's colour is shared across the families";
    }
    EXPECT_TRUE(MuzzleFlash::tintOfGun(GUN_JIATELING) == engine::Color3B::white());
}

TEST_F(WeaponManagerTest, TheShotgunFansSevenPelletsFromMinus15ToPlus15Degrees)
{
    equip({{0, GUN_SANDAN_3}});
    makeWeapons();
    select(0);
    std::vector<Bullet*> pellets = pull(GUN_SANDAN_3);
    ASSERT_EQ(pellets.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const float spread = (pellets[i]->getm_fRotate() - hero_.radians) / kDeg;
        EXPECT_NEAR(spread, (i - 3) * 5.0f, 2.0f + 1e-3f) << "pellet " << i;
        // Pellet i leaves from lane point 6 - i: from the -6 point to the +6 point.
        EXPECT_NEAR(lane(pellets[i]->getPosition()), (i - 3) * 2.0f, 1e-3f) << "pellet " << i;
    }
}

TEST_F(WeaponManagerTest, StreamGunsWalkTheirLanesAndShareTheirCounters)
{
    equip({{0, GUN_JIQIANG_1}});
    makeWeapons();
    select(0);
    // Machine gun from fresh counters: middle, +side, +side, middle, -side, -side.
    const float machine[] = {0, 5, 5, 0, -5, -5, 0, 5};
    for (float expected : machine) {
        std::vector<Bullet*> b = pull(GUN_JIQIANG_1);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_NEAR(lane(b[0]->getPosition()), expected, 1e-3f);
        // The deviation is 0, 1 or 2 degrees, and the side lanes turn outwards.
        const float turn = (b[0]->getm_fRotate() - hero_.radians) / kDeg;
        EXPECT_TRUE(std::fabs(turn) < 1e-3f || std::fabs(std::fabs(turn) - 1) < 1e-3f ||
                    std::fabs(std::fabs(turn) - 2) < 1e-3f);
        if (expected == 0) {
            EXPECT_NEAR(turn, 0, 1e-4f);
        } else if (expected > 0) {
            EXPECT_GE(turn, -1e-4f);
        } else {
            EXPECT_LE(turn, 1e-4f);
        }
    }
    EXPECT_EQ(weapons_->getm_nPatternShotCount(), 8);
    // The gatling carries on from the same counters (8 shots, step 2).
    select(4);
    const float gatling[] = {-8, 16, 16, -8, 0, 8, -16, -16, 8, 0};
    for (float expected : gatling) {
        std::vector<Bullet*> b = pull(GUN_JIATELING);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_NEAR(lane(b[0]->getPosition()), expected, 1e-3f) << "shot " << weapons_->getm_nPatternShotCount();
    }
}

TEST_F(WeaponManagerTest, TheFireIntervalFollowsTheFireRateSkillAtTwoGrades)
{
    equip({{0, GUN_JIQIANG_2}});
    makeWeapons();
    GameWorld* world = GameWorld::shared();
    const float base = world->m_aSlotGunAttribute[0][5];
    ASSERT_GT(base, 0.0f);
    for (int grade : {0, 5}) {
        world->m_aSkillGrade[7] = grade;
        const float upgrade = world->getCurSkillUpdateValue(7);
        if (grade > 0) {
            EXPECT_GT(upgrade, 0.0f);
        }
        select(0);
        EXPECT_FLOAT_EQ(weapons_->getm_fTimeBulletInterval(), base - base * upgrade / 100.0f) << "grade " << grade;
        EXPECT_FLOAT_EQ(weapons_->getm_fTimeSinceShot(), 0.0f);
    }
    world->m_aSkillGrade[7] = 0;
}

TEST_F(WeaponManagerTest, HeldFireShootsOnlyWhenTheAccumulatedTimeIsStrictlyGreater)
{
    equip({{0, GUN_SHOUQIANG_1}});
    makeWeapons();
    select(0);
    weapons_->setm_fTimeBulletInterval(0.05f);
    hud_.shooting = true;
    // First press: the wall clock has long passed one interval, so it fires at once.
    weapons_->update(0.025f);
    EXPECT_EQ(weapons_->getm_pBullets()->count(), 1u);
    EXPECT_EQ(hero_.poses, std::vector<int>{HERO_STAND_FIRE});
    weapons_->update(0.025f);
    weapons_->update(0.025f);  // 0.05: equal is not enough
    EXPECT_EQ(weapons_->getm_pBullets()->count(), 1u);
    weapons_->update(0.025f);  // 0.075
    EXPECT_EQ(weapons_->getm_pBullets()->count(), 2u);
    hud_.moving = true;
    for (int i = 0; i < 3; ++i) weapons_->update(0.025f);
    EXPECT_EQ(hero_.poses.back(), HERO_WALK_FIRE);
    EXPECT_EQ(weapons_->getm_nCurHasShootNum(), 3);
}

TEST_F(WeaponManagerTest, PressingAgainFiresAtOnceOnlyAfterAnIntervalOfWallClockTime)
{
    equip({{0, GUN_SHOUQIANG_1}});
    makeWeapons();
    select(0);
    weapons_->setm_fTimeBulletInterval(0.2f);
    hud_.shooting = true;
    weapons_->update(kFrame);
    ASSERT_EQ(weapons_->getm_pBullets()->count(), 1u);
    // Released and pressed again 0.1 s later: the HUD resets the press count; no shot yet.
    hud_.shooting = false;
    engine::Clock::advance(0.1);
    hud_.shooting = true;
    weapons_->setm_nCurHasShootNum(0);
    weapons_->update(kFrame);
    EXPECT_EQ(weapons_->getm_pBullets()->count(), 1u);
    // 0.25 s after the shot: more than one interval of wall-clock time.
    engine::Clock::advance(0.15);
    weapons_->update(kFrame);
    EXPECT_EQ(weapons_->getm_pBullets()->count(), 2u);
}

TEST_F(WeaponManagerTest, EmptyClipsReloadRegularGunsAndGiveBackTheGunBeforeAPickUp)
{
    equip({{0, GUN_SANDAN_2}, {1, GUN_SHOUQIANG_1}});
    makeWeapons();
    GameWorld* world = GameWorld::shared();
    // A shotgun pull with one bullet loaded fires all seven pellets and empties the clip.
    select(0);
    world->m_aSlotGunAttribute[0][7] = 1;
    EXPECT_EQ(pull(GUN_SANDAN_2).size(), 7u);
    EXPECT_FLOAT_EQ(world->m_aSlotGunAttribute[0][7], 0.0f);
    EXPECT_EQ(hud_.reloadRequests, 1);
    EXPECT_TRUE(weapons_->isCurIdBulletIsNULL());
    // Held fire on an empty clip asks for a reload and fires nothing; a reloading slot waits.
    hud_.shooting = true;
    weapons_->update(kFrame);
    EXPECT_EQ(hud_.reloadRequests, 2);
    hud_.reloading[0] = true;
    world->m_aSlotGunAttribute[0][7] = 3;
    const unsigned int before = weapons_->getm_pBullets()->count();
    weapons_->update(kFrame);
    EXPECT_EQ(weapons_->getm_pBullets()->count(), before);
    EXPECT_EQ(hud_.reloadRequests, 2);
    hud_.shooting = false;
    // Emptying the gatling returns to the regular gun in use before the pick-up.
    weapons_->setm_nPreGun(1);
    select(4);
    world->m_aSlotGunAttribute[4][7] = 1;
    pull(GUN_JIATELING);
    EXPECT_EQ(hud_.gunChanges, std::vector<int>{1});
    EXPECT_EQ(hud_.reloadRequests, 2);
    // A top-up fills the slot in hand.
    weapons_->topUpCurGunBullet();
    EXPECT_FLOAT_EQ(world->m_aSlotGunAttribute[4][7], world->m_aSlotGunAttribute[4][1]);
}

TEST_F(WeaponManagerTest, ReloadStepsAreCapacityOverLoadSecondsTimes60)
{
    equip({{0, GUN_SHOUQIANG_1}, {1, GUN_JIQIANG_1}, {2, GUN_SANDAN_4}, {3, GUN_JUJI_2}});
    GameWorld* world = GameWorld::shared();
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        const GunType gun = world->getGunTypeOfID(slot);
        const float* row = world->m_aSlotGunAttribute[slot];
        const float seconds = world->getValueOfGunAttribute(gun, GUN_ATTR_LOAD_SPEED, GUN_MODE_VALUE);
        ASSERT_GT(seconds, 0.0f) << gun;
        EXPECT_FLOAT_EQ(row[7], row[1]) << "a full clip at the start";
        EXPECT_NEAR(row[2], row[1] / (seconds * 60.0f), 1e-4f) << gun;
        // Frames to refill an empty clip: capacity / step = seconds x 60.
        float loaded = 0;
        int frames = 0;
        while (loaded < row[1] && frames < 100000) {
            loaded += row[2];
            ++frames;
        }
        EXPECT_NEAR(frames, seconds * 60.0f, 1.0f) << gun;
    }
    // A clip of 30 loading in 2 seconds gains 30 / (2 x 60) = 0.25 bullets a frame.
    EXPECT_FLOAT_EQ(30.0f / (2.0f * 60.0f), 0.25f);
}

TEST_F(WeaponManagerTest, TheReloadBillChargesCoinsPerBulletAndFillsWhatTheCoinsBuy)
{
    struct Case {
        float loaded, capacity, coins, price;
        bool reloads;
        float bullets, cost;
    };
    const Case cases[] = {
        {0, 30, 1000, 2, true, 30, 60},  // full refill
        {10, 30, 5, 2, true, 2.5f, 5},   // 5 coins buy 2.5 bullets' worth
        {0, 30, 1, 2, false, 0, 0},      // not even one bullet
        {30, 30, 1000, 2, false, 0, 0},  // full clip
        {12, 30, 100, 3, true, 18, 54},
        {0, 30, 0, 0, true, 30, 0},      // free bullets
        // A clip short of a part bullet (after a reload the coins limited) refills when the
        // coins cover it; the bill rounds a part coin up.
        {29.5f, 30, 1000, 2, true, 0.5f, 1},
        {28.5f, 30, 1000, 3, true, 1.5f, 5},
        {29.5f, 30, 0, 2, false, 0, 0},
        {27.5f, 30, 7, 3, true, 7.0f / 3.0f, 7},  // coin-limited: every coin, no more
    };
    for (const Case& c : cases) {
        float bullets = -1, cost = -1;
        EXPECT_EQ(WeaponManager::planReload(c.loaded, c.capacity, c.coins, c.price, bullets, cost), c.reloads);
        EXPECT_FLOAT_EQ(bullets, c.bullets);
        EXPECT_FLOAT_EQ(cost, c.cost);
    }
    // Every gun's price per bullet comes from its table row; some bullets are free.
    equip({{0, GUN_SHOUQIANG_1}});
    for (int g = 0; g < kGunCount; ++g)
        EXPECT_GE(GameWorld::shared()->getValueOfGunAttribute(static_cast<GunType>(g), GUN_ATTR_BULLET_MONEY,
                                                              GUN_MODE_VALUE),
                  0.0f)
            << g;
}

TEST_F(WeaponManagerTest, EveryBulletIsUpdatedOnceAFrameAlsoAfterARemoval)
{
    equip({{0, GUN_SHOUQIANG_1}});
    makeWeapons();
    select(0);
    weapons_->createAPaoTaB(engine::Vec2(-60, 100), 1, 3.14159265f, 5);  // leaves at once
    weapons_->createAPaoTaB(engine::Vec2(100, 100), 1, 0, 5);
    weapons_->createAPaoTaB(engine::Vec2(100, 200), 1, 0, 5);
    std::vector<Bullet*> all = liveBullets();
    weapons_->update(kFrame);
    EXPECT_EQ(weapons_->getm_pBullets()->count(), 2u);
    EXPECT_FLOAT_EQ(all[1]->getPositionX(), 105.0f);
    EXPECT_FLOAT_EQ(all[2]->getPositionX(), 105.0f);
    // Depth: lower bullets in front.
    EXPECT_EQ(all[1]->getZOrder(), 2147483647 - 90);
    EXPECT_GT(all[1]->getZOrder(), all[2]->getZOrder());
    EXPECT_EQ(all[0]->getParent(), nullptr);
}

TEST_F(WeaponManagerTest, WithEverySlotEmptyNothingFires)
{
    equip({});
    GameWorld* world = GameWorld::shared();
    for (int slot = 0; slot < kEquipSlotCount; ++slot) world->m_mapEquipGun[slot] = GUN_NONE;
    makeWeapons();
    EXPECT_EQ(weapons_->getm_nCurGun(), -1);
    EXPECT_EQ(weapons_->getCurGunType(), GUN_NONE);
    hud_.shooting = true;
    for (int i = 0; i < 10; ++i) weapons_->update(kFrame);
    EXPECT_EQ(weapons_->getm_pBullets()->count(), 0u);
}

} // namespace
