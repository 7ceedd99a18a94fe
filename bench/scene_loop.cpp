// Cost of one frame of the scene core: Director::mainLoop over a scene of 10,000 nodes that
// each have a per-frame update, without drawing and with a renderer that drops the quads
// (visit cost only), and with every node taking a new depth each frame. Then the depth
// sort alone: one parent with hundreds or thousands of children of which a share takes a
// new z-order each frame (drifting a little, as movers sorted by height do, or jumping
// anywhere), and children entering and leaving every frame as bullets and enemies do.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include "NullRenderer.h"

namespace {

constexpr int kNodes = 10000;

// Moves a little every frame; optionally takes the map's depth rule from its height.
class Walker : public engine::Node {
public:
    static Walker* create(int index, bool resetsDepth)
    {
        auto* node = new Walker();
        node->index_ = index;
        node->resetsDepth_ = resetsDepth;
        node->setContentSize(engine::Size(32, 32));
        node->autorelease();
        return node;
    }
    void update(float dt) override
    {
        phase_ += dt;
        float y = static_cast<float>((index_ * 37 + static_cast<int>(phase_ * 60.0f)) % 480);
        setPosition(static_cast<float>(index_ % 800), y);
        if (resetsDepth_) setZOrder(2147483647 - static_cast<int>(y));
    }

private:
    int index_ = 0;
    bool resetsDepth_ = false;
    float phase_ = 0.0f;
};

void buildScene(bool resetsDepth)
{
    engine::setLogToConsole(false);
    engine::Director::purge();
    engine::Scene* scene = engine::Scene::create();
    // A hundred groups of a hundred, as a map holds its decorations and actors.
    for (int g = 0; g < kNodes / 100; ++g) {
        engine::Node* group = engine::Node::create();
        scene->addChild(group);
        for (int i = 0; i < 100; ++i) {
            Walker* walker = Walker::create(g * 100 + i, resetsDepth);
            walker->scheduleUpdate();
            group->addChild(walker);
        }
    }
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

void runFrames(benchmark::State& state, bool draw, bool resetsDepth)
{
    NullRenderer renderer;
    engine::Director* director = engine::Director::getInstance();
    buildScene(resetsDepth);
    director->setRenderer(draw ? &renderer : nullptr);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    state.counters["nodes"] = kNodes;
    state.SetItemsProcessed(state.iterations() * kNodes);
    director->setRenderer(nullptr);
    engine::Director::purge();
}

void BM_UpdateOnly(benchmark::State& state) { runFrames(state, false, false); }
void BM_UpdateAndVisit(benchmark::State& state) { runFrames(state, true, false); }
void BM_UpdateVisitAndDepthResort(benchmark::State& state) { runFrames(state, true, true); }

// --- Depth sorting of one parent's children -------------------------------------------------

constexpr int kDepthRange = 100000;

// A parent with `count` children at random depths, sorted once.
struct Crowd {
    engine::Node* parent = nullptr;
    std::vector<engine::Node*> live;   // the children, in no particular order
    std::vector<engine::Node*> spare;  // prepared nodes waiting to enter
    std::mt19937 random{12345};

    Crowd(int count, int spares)
    {
        engine::setLogToConsole(false);
        engine::Director::purge();
        parent = engine::Node::create();
        parent->retain();
        for (int i = 0; i < count; ++i) {
            engine::Node* child = engine::Node::create();
            parent->addChild(child, depth());
            live.push_back(child);
        }
        for (int i = 0; i < spares; ++i) {
            engine::Node* node = engine::Node::create();
            node->retain();
            spare.push_back(node);
        }
        parent->sortAllChildren();
        engine::AutoreleasePool::shared().drain();
    }
    ~Crowd()
    {
        for (engine::Node* node : spare) node->release();
        parent->release();
        engine::Director::purge();
    }
    int depth() { return static_cast<int>(random() % kDepthRange); }
    std::size_t pick() { return random() % live.size(); }
};

enum class Move { Drift, Jump };

// Each frame `percent` of the children take a new z-order, then the parent sorts.
void depthChanges(benchmark::State& state, Move move)
{
    const int count = static_cast<int>(state.range(0));
    const int percent = static_cast<int>(state.range(1));
    Crowd crowd(count, 0);
    const int changes = count * percent / 100;
    for (auto _ : state) {
        for (int i = 0; i < changes; ++i) {
            engine::Node* child = percent == 100 ? crowd.live[static_cast<std::size_t>(i)] : crowd.live[crowd.pick()];
            int z = child->getZOrder();
            if (move == Move::Drift) {
                int step = static_cast<int>(crowd.random() % 7) - 3;
                z += step == 0 ? 1 : step;
            } else {
                z = crowd.depth();
            }
            child->setZOrder(z);
        }
        crowd.parent->sortAllChildren();
    }
    state.counters["children"] = count;
    state.counters["changed"] = changes;
}

// Each frame `leaving` random children leave (without clean-up, so the scheduler's share
// stays out of the figure) and as many prepared nodes enter at random depths.
void enterAndLeave(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int turnover = static_cast<int>(state.range(1));
    Crowd crowd(count, turnover);
    for (auto _ : state) {
        for (int i = 0; i < turnover; ++i) {
            std::size_t index = crowd.pick();
            engine::Node* leaving = crowd.live[index];
            crowd.live[index] = crowd.live.back();
            crowd.live.pop_back();
            leaving->retain();
            crowd.parent->removeChild(leaving, false);
            crowd.spare.push_back(leaving);
        }
        for (int i = 0; i < turnover; ++i) {
            engine::Node* entering = crowd.spare.back();
            crowd.spare.pop_back();
            crowd.parent->addChild(entering, crowd.depth());
            entering->release();
            crowd.live.push_back(entering);
        }
        crowd.parent->sortAllChildren();
    }
    state.counters["children"] = count;
    state.counters["turnover"] = turnover;
}

void BM_DepthDrift(benchmark::State& state) { depthChanges(state, Move::Drift); }
void BM_DepthJump(benchmark::State& state) { depthChanges(state, Move::Jump); }
void BM_EnterAndLeave(benchmark::State& state) { enterAndLeave(state); }

} // namespace

BENCHMARK(BM_UpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndVisit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateVisitAndDepthResort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DepthDrift)->ArgsProduct({{500, 2000}, {10, 100}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DepthJump)->ArgsProduct({{500, 2000}, {10, 100}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterAndLeave)->Args({500, 50})->Args({2000, 50})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
