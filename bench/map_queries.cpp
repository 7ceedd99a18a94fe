// The stage map's wall queries on the largest map (queries per second) and its load time.
#include <benchmark/benchmark.h>

#include "data/GameWorld.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "map/HTMXTiledMap.h"
#include "map/RayAlgorithm.h"

namespace {

const char* kLargestMap = "map/level68.tmx";

// Runs its body once per process, however many benchmarks call it. The search paths go in before
// the atlases, which are looked up by bare file name, and loading the atlases here keeps them out
// of the time of BM_MapLoad.
void prepare()
{
    static bool done = false;
    if (done) return;
    done = true;
    engine::setLogToConsole(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(BUILD_RESOURCES_DIR);
    files->addSearchPath(SOURCE_RESOURCES_DIR);
    for (const std::string& atlas : GameWorld::gameAtlasSet())
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", atlas + ".pvr.ccz");
}

HTMXTiledMap* largestMap()
{
    prepare();
    static HTMXTiledMap* map = [] {
        HTMXTiledMap* m = HTMXTiledMap::create(kLargestMap);
        // The extra reference keeps the shared map alive when BM_MapLoad drains the autorelease
        // pool.
        m->retain();
        return m;
    }();
    return map;
}

// Gives whole-number coordinates from 0 to size - 1, so a width of 3000 yields 0 to 2999. A size
// below 1 would mean a modulo by zero; the callers here fetch the map before asking for points.
engine::Vec2 randomPoint()
{
    return engine::Vec2(static_cast<float>(engine::lrand48() % static_cast<long>(HTMXTiledMap::m_FMapWidth)),
                        static_cast<float>(engine::lrand48() % static_cast<long>(HTMXTiledMap::m_FMapHeight)));
}

void BM_MapLoad(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        HTMXTiledMap* map = HTMXTiledMap::create(kLargestMap);
        benchmark::DoNotOptimize(map);
        // Draining in every iteration keeps the loaded maps from piling up, and puts the cost of
        // freeing a map into the measured time.
        engine::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

void BM_PointTestWithCells(benchmark::State& state)
{
    HTMXTiledMap* map = largestMap();
    // The fixed seed repeats the same points on every run and gives BM_PointTestAllWalls the same
    // sequence, so the two differ only in the flag passed. Drawing the point is part of the time
    // in both.
    engine::srand48(1);
    for (auto _ : state) benchmark::DoNotOptimize(map->isPointInCollides_People(randomPoint(), true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointTestWithCells);

void BM_PointTestAllWalls(benchmark::State& state)
{
    HTMXTiledMap* map = largestMap();
    engine::srand48(1);
    for (auto _ : state) benchmark::DoNotOptimize(map->isPointInCollides_People(randomPoint(), false));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointTestAllWalls);

void BM_WallsBetweenPoints(benchmark::State& state)
{
    HTMXTiledMap* map = largestMap();
    HTMXTiledMap::RectList out;
    // Room for 64 entries is reserved before timing, and the one list is reused by all iterations.
    out.reserve(64);
    engine::srand48(1);
    for (auto _ : state) {
        engine::Vec2 a = randomPoint();
        // The end point is not clamped: from x = 2999 on a map 3000 wide it lies at 3095, outside
        // the map.
        map->getFromPointToPointCollides_People(a, a + engine::Vec2(96, 64), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WallsBetweenPoints);

void BM_RaySearch(benchmark::State& state)
{
    HTMXTiledMap* map = largestMap();
    // Built once outside the loop, so only the searches are timed.
    RayAlgorithm ray(map);
    engine::srand48(1);
    engine::Vec2 next;
    for (auto _ : state) {
        engine::Vec2 a = randomPoint();
        benchmark::DoNotOptimize(ray.findPath(a, a + engine::Vec2(300, 200), next, 0, 32));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaySearch);

} // namespace

BENCHMARK_MAIN();
