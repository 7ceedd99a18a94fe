// Shared set-up of the weapon tests: the built assets and the battle atlases, a fixed clock
// and seed, a running scene holding the shooting-range map, and test doubles for the HUD,
// the hero and the enemy manager's targets.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "data/GameWorld.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "sprite/BulletPool.h"
#include "map/HTMXTiledMap.h"
#include "scene/StageScene.h"
#include "sprite/Bullet.h"
#include "sprite/EnemyHurtFSPool.h"
#include "sprite/WeaponManager.h"

namespace weapontest {

// A test builds its world in SetUp, then usually calls equip(), makeWeapons() and repeated frame()
// calls, and checks what the doubles recorded. The weapon manager reads its inputs from fields the
// test sets on the fake HUD and hero, and its calls back end up in their counters and lists. The
// fake targets hold plain pointers to enemies that the test owns. Time stands still except in
// frame(), which advances it by one kFrame. TearDown takes the world apart and restores the system
// clock and console logging.
constexpr float kFrame = 1.0f / 60.0f;
// Radians per degree: 90 * kDeg is about 1.5708.
constexpr float kDeg = 0.017453292f;

// The test sets shooting, moving and reloading by hand. startReload() only counts the request and
// leaves the reloading flags alone, so a test that needs a gun in mid-reload must set its flag
// itself. A slot out of range reads as not reloading.
struct FakeHud : WeaponHud {
    bool shooting = false;
    bool moving = false;
    bool reloading[kEquipSlotCount] = {};
    int reloadRequests = 0;
    std::vector<int> gunChanges;
    int capacityRefreshes = 0;
    bool isShooting() const override { return shooting; }
    bool isMoveHeld() const override { return moving; }
    bool isGunReloading(int slot) const override { return slot >= 0 && slot < kEquipSlotCount && reloading[slot]; }
    void changeGun(int slot) override { gunChanges.push_back(slot); }
    void startReload() override { ++reloadRequests; }
    void updateGunCapacityValue(int) override { ++capacityRefreshes; }
    void updateCurAndBulletSpriteShow() override {}
    void updateAllShow() override {}
};

// Nothing here moves by itself: the muzzle and body stay put until the test changes them. By
// default the body spans x 600 to 640, so the muzzle at x 640 lies on its right edge.
struct FakeHero : WeaponHero {
    engine::Vec2 muzzle{640.0f, 400.0f};
    float radians = 0.0f;
    std::vector<int> poses;
    engine::Rect body{600.0f, 380.0f, 40.0f, 60.0f};
    float damageTaken = 0.0f;
    void updateGunBoundingBox() override {}
    // The muzzle is the box's upper-left corner.
    engine::Rect getm_rGunRedRect() const override { return engine::Rect(muzzle.x, muzzle.y - 10.0f, 20.0f, 10.0f); }
    float getm_fRadians() const override { return radians; }
    void showFirePose(int state) override { poses.push_back(state); }
    engine::Rect getm_rBodyGreenRect() const override { return body; }
    void do_Hurt(float damage) override { damageTaken += damage; }
};

// Hits are only recorded, in order. There is no health, and neither a hit nor a knock-back changes
// the box or the state, so the same enemy can be hit again and again.
struct FakeEnemy : BulletTarget {
    engine::Rect box;
    bool untouchable = false;
    int classId = 0;
    int state = 0;
    std::vector<int> hurts;
    std::vector<float> knockBackAngles;
    explicit FakeEnemy(const engine::Rect& r = engine::Rect()) : box(r) {}
    bool bCanNotHurt() const override { return untouchable; }
    engine::Rect getm_rGreenRect() const override { return box; }
    void changeToHurt(int kind) override { hurts.push_back(kind); }
    void initMoveBackFromGun(float angle, int, float) override { knockBackAngles.push_back(angle); }
    int getm_nClass_Id() const override { return classId; }
    int getBulletActionState() const override { return state; }
    engine::Vec2 centre() const { return engine::Vec2(box.getMidX(), box.getMidY()); }
};

struct FakeTargets : BulletTargets {
    std::vector<BulletTarget*> enemies, turrets, doors;
    std::vector<engine::Vec2> blasts;
    const std::vector<BulletTarget*>& bulletEnemies() const override { return enemies; }
    const std::vector<BulletTarget*>& bulletTurrets() const override { return turrets; }
    const std::vector<BulletTarget*>& bulletDoors() const override { return doors; }
    // Measures to box centres, not edges. When nothing is in range, out and structure keep the
    // caller's values.
    bool getNearestEnemyOfPoint(const engine::Vec2& p, engine::Vec2& out, float range, bool& structure) override
    {
        float best = range;
        bool found = false;
        auto consider = [&](const std::vector<BulletTarget*>& list, bool isStructure) {
            for (BulletTarget* t : list) {
                // The cast is unchecked, so the lists may hold nothing but FakeEnemy objects.
                auto* e = static_cast<FakeEnemy*>(t);
                const float d = p.distance(e->centre());
                // The range is inclusive and a tie goes to the later candidate. With range 100 and
                // an enemy and a turret both 60 away, the enemy sets best to 60, then the turret
                // replaces it and structure becomes true.
                if (d <= best) {
                    best = d;
                    out = e->centre();
                    structure = isStructure;
                    found = true;
                }
            }
        };
        consider(enemies, false);
        consider(turrets, true);
        consider(doors, true);
        return found;
    }
    // Keeps only the blast point; the listed enemies get no hurt from it.
    void hurtEnemy_from_rpg(const engine::Vec2& p, float) override { blasts.push_back(p); }
};

class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        engine::Director::purge();
        auto* files = engine::FileUtils::getInstance();
        files->reset();
        files->addSearchPath(BUILD_RESOURCES_DIR);
        files->addSearchPath(SOURCE_RESOURCES_DIR);
        files->addSearchPath(TEST_FIXTURES_DIR "/game_weapons");
        files->setWritablePath(testsupport::makeTempFolder("weapons"));
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        // Each name gives a pair of files: the frame list and its texture share one base name.
        for (const std::string& atlas : GameWorld::gameAtlasSet())
            frames->addSpriteFramesWithFile(atlas + ".plist", atlas + ".pvr.ccz");
        engine::Clock::useManualTime(1000000000);
        engine::srand48(11);

        scene_ = engine::Scene::create();
        scene_->retain();
        map_ = HTMXTiledMap::create("range.tmx");
        // A failed assert returns from SetUp and skips the test body, but TearDown still runs,
        // with map_ null.
        ASSERT_NE(map_, nullptr);
        map_->retain();
        scene_->addChild(map_);
        // The stage's size is copied from the map's static fields, so this has to follow the map's
        // creation.
        StageScene::m_FMapWidth = HTMXTiledMap::m_FMapWidth;
        StageScene::m_FMapHeight = HTMXTiledMap::m_FMapHeight;
        engine::Director::getInstance()->runWithScene(scene_);
        engine::Director::getInstance()->mainLoop(kFrame);
    }

    void TearDown() override
    {
        // The manager goes first, while the map, scene and doubles it was given still exist.
        // Deleting null is fine for tests that never made one.
        delete weapons_;
        weapons_ = nullptr;
        engine::Director::purge();
        engine::safeRelease(map_);
        engine::safeRelease(scene_);
        BulletPool::purgeData();
        EnemyHurtFSPool::purgeData();
        engine::AutoreleasePool::shared().drain();
        engine::Clock::useSystemTime();
        engine::setLogToConsole(true);
    }

    // Slot 0..5 hold these guns with their table values filled in.
    void equip(std::initializer_list<std::pair<int, GunType>> guns)
    {
        GameWorld* world = GameWorld::shared();
        // Clearing every slot first means a second call replaces the loadout instead of adding to
        // it.
        for (int slot = 0; slot < kEquipSlotCount; ++slot) world->m_mapEquipGun[slot] = GUN_NONE;
        for (const auto& g : guns) world->m_mapEquipGun[g.first] = g.second;
        // Slots 4 and 5 are fixed and written last, so a gun passed for either of them is
        // overwritten.
        world->m_mapEquipGun[4] = GUN_JIATELING;
        world->m_mapEquipGun[5] = GUN_HUOJIANTONG;
        for (auto& row : world->m_aSlotGunAttribute)
            for (float& v : row) v = 0;
        world->paddingGunAttribute();
    }

    // A weapon manager on the range with the doubles wired in.
    WeaponManager* makeWeapons()
    {
        // The fixture owns the manager and TearDown deletes it. Call this once per test, since
        // only the latest pointer is kept.
        weapons_ = new WeaponManager();
        weapons_->setHud(&hud_);
        weapons_->setHero(&hero_);
        weapons_->setMap(map_);
        weapons_->setTargets(&targets_);
        return weapons_;
    }

    // One battle frame: the weapons' step, then the engine's (actions, updates).
    void frame()
    {
        if (weapons_) weapons_->update(kFrame);
        engine::Director::getInstance()->mainLoop(kFrame);
        // The clock moves last, so both steps above see the same time.
        engine::Clock::advance(kFrame);
    }

    // Needs makeWeapons() first. The result is a copy of the list, which stays unchanged when
    // bullets come or go, but it holds no reference to them: fetch it again after frame().
    std::vector<Bullet*> liveBullets() const
    {
        std::vector<Bullet*> out;
        for (engine::Ref* r : *weapons_->getm_pBullets()) out.push_back(static_cast<Bullet*>(r));
        return out;
    }

    engine::Scene* scene_ = nullptr;
    HTMXTiledMap* map_ = nullptr;
    WeaponManager* weapons_ = nullptr;
    FakeHud hud_;
    FakeHero hero_;
    FakeTargets targets_;
};

} // namespace weapontest
