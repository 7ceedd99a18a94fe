// Steady firing allocates nothing once the pools and the bullets' effect pieces exist: this
// program's operator new counts every allocation.
#include "AllocationCounter.h"
#include "WeaponTestSupport.h"

using namespace weapontest;

namespace {

class SteadyFireTest : public WeaponTest {};

TEST_F(SteadyFireTest, HoldingFireAtAWallAllocatesNothingOnceWarm)
{
    struct Case {
        int slot;
        GunType gun;
        float radians;
        const char* target;
    };
    // Machine gun and shotgun at the bullet wall, a pistol into an enemy (blood and a number).
    const Case cases[] = {{0, GUN_JIQIANG_1, 0.0f, "wall"}, {1, GUN_SANDAN_1, 0.0f, "wall"},
                          {2, GUN_SHOUQIANG_1, 3.14159265f, "enemy"}};
    equip({{0, GUN_JIQIANG_1}, {1, GUN_SANDAN_1}, {2, GUN_SHOUQIANG_1}});
    makeWeapons();
    FakeEnemy enemy(engine::Rect(480, 370, 40, 60));
    targets_.enemies = {&enemy};
    // The doubles' own records must not count.
    enemy.hurts.reserve(4096);
    hero_.poses.reserve(4096);
    GameWorld* world = GameWorld::shared();
    hud_.shooting = true;
    for (const Case& c : cases) {
        weapons_->setm_nCurGun(c.slot);
        weapons_->changeCurGunShootAttribute();
        hero_.radians = c.radians;
        auto keepLoaded = [&] { world->m_aSlotGunAttribute[c.slot][7] = 1000; };
        for (int i = 0; i < 600; ++i) {
            keepLoaded();
            frame();
        }
        const long shotsBefore = weapons_->getm_nCurHasShootNum();
        const uint64_t allocationsBefore = testsupport::allocationCount();
        for (int i = 0; i < 300; ++i) {
            keepLoaded();
            frame();
        }
        const uint64_t allocations = testsupport::allocationCount() - allocationsBefore;
        EXPECT_GT(weapons_->getm_nCurHasShootNum() - shotsBefore, 3) << c.gun << ": it kept firing";
        EXPECT_EQ(allocations, 0u) << c.gun << " at the " << c.target;
        EXPECT_LT(BulletPool::shared()->getArray()->count(), 1024u) << "the pool never had to grow";
    }
    EXPECT_FALSE(enemy.hurts.empty());
}

} // namespace
