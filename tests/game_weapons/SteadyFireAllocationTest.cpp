// Steady firing allocates nothing once the pools and the bullets' effect pieces exist: this
// program's operator new counts while a flag is on.
#include <atomic>
#include <cstdlib>
#include <new>

#include "WeaponTestSupport.h"

// The replacement operators below pair malloc with free themselves; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* countedAlloc(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

} // namespace

void* operator new(std::size_t size)
{
    void* p = countedAlloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size)
{
    void* p = countedAlloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
        g_allocations = 0;
        g_counting = true;
        for (int i = 0; i < 300; ++i) {
            keepLoaded();
            frame();
        }
        g_counting = false;
        EXPECT_GT(weapons_->getm_nCurHasShootNum() - shotsBefore, 3) << c.gun << ": it kept firing";
        EXPECT_EQ(g_allocations.load(), 0) << c.gun << " at the " << c.target;
        EXPECT_LT(BulletPool::shared()->getArray()->count(), 1024u) << "the pool never had to grow";
    }
    EXPECT_FALSE(enemy.hurts.empty());
}

} // namespace
