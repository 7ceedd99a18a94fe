// Cost of playing animations: 500 animation nodes (250 hero bodies, each with its gun node)
// advanced for 600 frames (ten seconds at 60 frames per second) while they switch clips
// every second. Reported per node per frame: the animation step alone (updateAnimation),
// and whole director frames (actions, updates and the visit into a renderer that drops
// the quads). BM_AnimationNodeMemory builds 100, 500 and 2000 nodes (half bodies, half
// guns) and reports the heap they hold per node beyond the templates, which one node
// pair built first has loaded, and the process's peak resident size.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "extension/animation/MigAnimationCache.h"
#include "extension/animation/MigSpriteNode.h"

#include "NullRenderer.h"

namespace {

constexpr int kActors = 250;  // two nodes each
// Together with kFrames this makes 500 * 600 = 300,000 node steps in one benchmark iteration.
constexpr int kNodes = 2 * kActors;
constexpr int kFrames = 600;
constexpr float kFrameTime = 1.0f / 60.0f;

// Body and gun clips are paired by index, and switchClips picks with % 4, so both lists must keep
// four entries or that number must change too.
const char* const kBodyClips[] = {"walk_down", "walk_zshang2", "stand_yxia3", "walk_left"};
const char* const kGunClips[] = {"jq_fire_down", "sq_zs2", "rpg_fire_yx3", "sdq_fire_left"};

// Plain pointers that own nothing: the scene holds the bodies and each body holds the gun at the
// same index. They must not be used after tearDown.
struct Crowd {
    engine::Scene* scene = nullptr;
    std::vector<MigSpriteNode*> bodies;
    std::vector<MigSpriteNode*> guns;
};

// A body (gun = false) or a gun node holding one reference for the caller.
MigSpriteNode* newHeroNode(bool gun)
{
    MigSpriteNode* n = gun ? MigSpriteNode::create("guns0.dat", "guns0.plist", "anim/", true, "jq_up", 0.1f)
                           : MigSpriteNode::create("hero0.dat", "hero0.plist", "anim/", true, "stand_down", 0.1f);
    // The extra reference keeps the node alive when liveHeapBytes drains the autorelease pool;
    // without it the nodes could be gone before they are measured.
    if (n) n->retain();
    return n;
}

Crowd buildCrowdOf(int actors);

Crowd buildCrowd() { return buildCrowdOf(kActors); }

Crowd buildCrowdOf(int actors)
{
    // Starts from an empty director and cache, so a case does not inherit nodes or templates from
    // the one before.
    engine::setLogToConsole(false);
    engine::Director::purge();
    MigAnimationCache::purgeAll();
    engine::FileUtils::getInstance()->setSearchPaths({std::string(BUILD_RESOURCES_DIR) + "/"});
    Crowd crowd;
    crowd.scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(crowd.scene);
    for (int i = 0; i < actors; ++i) {
        MigSpriteNode* body = MigSpriteNode::create("hero0.dat", "hero0.plist", "anim/", true, "stand_down", 0.1f);
        MigSpriteNode* gun = MigSpriteNode::create("guns0.dat", "guns0.plist", "anim/", true, "jq_up", 0.1f);
        // A failed load ends the build early and returns a shorter crowd; callers detect this by
        // the number of bodies. Body and gun are added as a pair, so both lists keep the same
        // length.
        if (!body || !gun) return crowd;
        // Forty actors to a row: actor 45 stands in column 5 of row 1, at (100, 40).
        body->setPosition(static_cast<float>(i % 40) * 20.0f, static_cast<float>(i / 40) * 40.0f);
        body->addChild(gun);
        crowd.scene->addChild(body);
        crowd.bodies.push_back(body);
        crowd.guns.push_back(gun);
    }
    // One frame of zero length runs here, so the scene's first-frame work stays out of the timed
    // loops.
    engine::Director::getInstance()->mainLoop(0.0f);
    return crowd;
}

void switchClips(Crowd& crowd, int frame)
{
    if (frame % 60 != 0) return;
    for (size_t i = 0; i < crowd.bodies.size(); ++i) {
        // Neighbours play different clips and each moves on by one every second: at frame 120,
        // actor 3 gets (3 + 2) % 4 = 1. Frame 0 switches as well, so 600 frames hold ten switches.
        size_t k = (i + static_cast<size_t>(frame / 60)) % 4;
        crowd.bodies[i]->runAnimation(kBodyClips[k], 0, true);
        crowd.guns[i]->runAnimation(kGunClips[k], 3, true);
    }
}

void tearDown()
{
    // The order runs from users to used: the scene goes first, then references still waiting in
    // the pool, and the cached templates last.
    engine::Director::purge();
    engine::AutoreleasePool::shared().drain();
    MigAnimationCache::purgeAll();
}

void setPerNodeFrame(benchmark::State& state)
{
    // The inverted rate is the time for one node in one frame: an iteration of 30 ms gives 30 ms /
    // 300,000 = 100 ns.
    state.counters["per_node_frame"] = benchmark::Counter(
        static_cast<double>(kNodes) * kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AnimationStep(benchmark::State& state)
{
    Crowd crowd = buildCrowd();
    // The loops below index up to kActors, so a shorter crowd would be read past its end.
    if (crowd.bodies.size() != static_cast<size_t>(kActors)) {
        state.SkipWithError("hero animation files missing (build the assets target)");
        return;
    }
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            switchClips(crowd, frame);
            for (int i = 0; i < kActors; ++i) {
                // Calling the step directly leaves the director's actions, updates and scene visit
                // out of this figure.
                crowd.bodies[i]->updateAnimation(kFrameTime);
                crowd.guns[i]->updateAnimation(kFrameTime);
            }
        }
    }
    setPerNodeFrame(state);
    tearDown();
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMillisecond);

void BM_AnimationDirectorFrames(benchmark::State& state)
{
    Crowd crowd = buildCrowd();
    if (crowd.bodies.size() != static_cast<size_t>(kActors)) {
        state.SkipWithError("hero animation files missing (build the assets target)");
        return;
    }
    NullRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            switchClips(crowd, frame);
            // No direct updateAnimation call here: the nodes advance through the director's own
            // frame.
            engine::Director::getInstance()->mainLoop(kFrameTime);
        }
    }
    setPerNodeFrame(state);
    // The renderer is a local object, so the director must let go of it before this function
    // returns.
    engine::Director::getInstance()->setRenderer(nullptr);
    tearDown();
}
BENCHMARK(BM_AnimationDirectorFrames)->Unit(benchmark::kMillisecond);

size_t liveHeapBytes()
{
    // Objects waiting only for the pool to release them would otherwise count as live.
    engine::AutoreleasePool::shared().drain();
    return mallinfo2().uordblks;
}

void BM_AnimationNodeMemory(benchmark::State& state)
{
    const int nodes = static_cast<int>(state.range(0));
    double perNode = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // This pair loads the shared templates before the first reading and stays alive through
        // the second, so its memory cancels out of the difference.
        Crowd templates = buildCrowdOf(1);
        if (templates.bodies.empty()) {
            state.SkipWithError("hero animation files missing (build the assets target)");
            return;
        }
        const size_t before = liveHeapBytes();
        state.ResumeTiming();
        std::vector<MigSpriteNode*> built;
        built.reserve(static_cast<size_t>(nodes));
        // Each pass adds one body and one gun, so the node count must be even for the division
        // below to be exact.
        for (int i = 0; i < nodes; i += 2) {
            built.push_back(newHeroNode(false));
            built.push_back(newHeroNode(true));
        }
        state.PauseTiming();
        const size_t after = liveHeapBytes();
        // Converted before subtracting, because an unsigned difference would wrap round if the
        // heap had shrunk.
        perNode = (static_cast<double>(after) - static_cast<double>(before)) / nodes;
        // Gives back the reference taken in newHeroNode, before tearDown clears the templates.
        for (MigSpriteNode* n : built) n->release();
        tearDown();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["KB_per_node"] = perNode / 1024.0;
    state.counters["MB_all_nodes"] = perNode * nodes / (1024.0 * 1024.0);
    // Linux reports ru_maxrss in kilobytes. It is the highest value since the process started, so
    // earlier and larger cases show in it too.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// One iteration per size, since the heap figure comes from a single build rather than an average.
BENCHMARK(BM_AnimationNodeMemory)->Arg(100)->Arg(500)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
