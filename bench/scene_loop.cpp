// Cost of one frame of the scene core: Director::mainLoop over a scene of 10,000 nodes that
// each have a per-frame update, without drawing and with a renderer that drops the quads
// (visit cost only), and with every node taking a new depth each frame.
#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(BM_UpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndVisit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateVisitAndDepthResort)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
