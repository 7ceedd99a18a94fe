// The weapon manager's frame on the largest stage map (level 6-8, 65 x 38 tiles) with 500
// live bullets of the stream, pellet and pistol kinds and 40 enemies to test against: one
// update (every bullet moved, its walls and the enemies tested, depth set, dead ones
// removed) per iteration; bullets that end are fired again so 500 stay in flight.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/GameWorld.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "map/HTMXTiledMap.h"
#include "scene/StageScene.h"
#include "sprite/WeaponManager.h"

namespace {

struct Enemy : BulletTarget {
    engine::Rect box;
    bool bCanNotHurt() const override { return false; }
    engine::Rect getm_rGreenRect() const override { return box; }
    void changeToHurt(int) override {}
};

// Turrets and doors share the one empty list, so the enemies are the only targets offered. The
// nearest-enemy query reports that it found none.
struct Targets : BulletTargets {
    std::vector<BulletTarget*> enemies, none;
    const std::vector<BulletTarget*>& bulletEnemies() const override { return enemies; }
    const std::vector<BulletTarget*>& bulletTurrets() const override { return none; }
    const std::vector<BulletTarget*>& bulletDoors() const override { return none; }
    bool getNearestEnemyOfPoint(const engine::Vec2&, engine::Vec2&, float, bool&) override { return false; }
    void hurtEnemy_from_rpg(const engine::Vec2&, float) override {}
};

void BM_WeaponManagerFrame500Bullets(benchmark::State& state)
{
    engine::setLogToConsole(false);
    auto* files = engine::FileUtils::getInstance();
    files->reset();
    files->addSearchPath(BUILD_RESOURCES_DIR);
    files->addSearchPath(SOURCE_RESOURCES_DIR);
    for (const std::string& atlas : GameWorld::gameAtlasSet())
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", atlas + ".pvr.ccz");
    engine::srand48(3);
    engine::Scene* scene = engine::Scene::create();
    HTMXTiledMap* map = HTMXTiledMap::create("map/level68.tmx");
    if (!map) {
        state.SkipWithError("map/level68.tmx missing");
        return;
    }
    scene->addChild(map);
    // This benchmark creates no StageScene, so the static map size is copied across by hand.
    StageScene::m_FMapWidth = HTMXTiledMap::m_FMapWidth;
    StageScene::m_FMapHeight = HTMXTiledMap::m_FMapHeight;
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(1.0f / 60);

    GameWorld* world = GameWorld::shared();
    world->m_mapEquipGun[0] = GUN_JIQIANG_1;
    world->paddingGunAttribute();
    auto* weapons = new WeaponManager();
    weapons->setMap(map);
    Targets targets;
    // Sized once and not grown afterwards, because targets keeps pointers to its elements.
    std::vector<Enemy> enemies(40);
    for (int i = 0; i < 40; ++i) {
        // x grows by 50 per enemy while y starts over after 20: enemy 19 stands at (1050, 580),
        // enemy 20 at (1100, 200).
        enemies[i].box = engine::Rect(100.0f + 50.0f * i, 200.0f + 20.0f * (i % 20), 40, 60);
        targets.enemies.push_back(&enemies[i]);
    }
    weapons->setTargets(&targets);
    const int kinds[] = {BULLET_KIND_MACHINE_GUN, BULLET_KIND_PELLET, BULLET_KIND_PISTOL};
    auto topUp = [&] {
        while (weapons->getm_pBullets()->count() < 500) {
            const float x = static_cast<float>(engine::lrand48() % static_cast<long>(HTMXTiledMap::m_FMapWidth));
            const float y = static_cast<float>(engine::lrand48() % static_cast<long>(HTMXTiledMap::m_FMapHeight));
            // Gives 0.00 to 6.27, just under two pi, so the angles span almost a full circle in
            // radians.
            const float a = static_cast<float>(engine::lrand48() % 628) / 100.0f;
            Bullet* b = weapons->getABulletFromBulletPool();
            b->setWorld(&weapons->getWorld());
            b->init(kinds[engine::lrand48() % 3], engine::Vec2(x, y), a, 0, 4.0f, 0);
            // A bullet has to go both into the map, as its child, and into the manager's array,
            // whose count ends this loop.
            map->addChild(b, WeaponManager::kMaxZ);
            weapons->getm_pBullets()->addObject(b);
        }
    };
    topUp();
    for (auto _ : state) {
        weapons->update(1.0f / 60);
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
    }
    state.counters["bullets"] = 500;
    // The manager goes before the purge, while the running scene still holds the map it was given.
    delete weapons;
    engine::Director::purge();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_WeaponManagerFrame500Bullets)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
