// Cost of one frame of actions: 10,000 nodes in the running scene, each bobbing with a
// RepeatForever of two MoveTo, stepped by one Director::mainLoop (no renderer) per
// iteration. Target: well under 2 ms per frame.
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace engine;

enum class Load { Bobbing, SingleMove };

void buildScene(int nodeCount, Load load = Load::Bobbing)
{
    Director::purge();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    for (int i = 0; i < nodeCount; ++i) {
        Node* node = Node::create();
        const float x = float(i % 100) * 8.0f;
        const float y = float(i / 100) * 4.8f;
        node->setPosition(x, y);
        scene->addChild(node);
        // Unequal halves so that the nodes do not all switch on the same frame.
        const float half = 0.5f + float(i % 7) * 0.05f;
        if (load == Load::Bobbing) {
            node->runAction(RepeatForever::create(Sequence::create(
                MoveTo::create(half, Vec2(x, y + 20.0f)), MoveTo::create(half, Vec2(x, y)))));
        } else {
            node->runAction(MoveTo::create(1e9f, Vec2(x, y + 20.0f)));
        }
    }
    director->mainLoop(1.0f / 60.0f);  // first steps
}

void BM_ActionsFrame(benchmark::State& state)
{
    setLogToConsole(false);
    const int nodeCount = int(state.range(0));
    buildScene(nodeCount);
    Director* director = Director::getInstance();
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    state.counters["nodes"] = nodeCount;
    state.counters["actions_per_second"] =
        benchmark::Counter(double(nodeCount), benchmark::Counter::kIsIterationInvariantRate);
    Director::purge();
}
// Repeated, with the minimum beside median and mean: the build machine is shared and noisy.
double fastest(const std::vector<double>& runs)
{
    return *std::min_element(runs.begin(), runs.end());
}
BENCHMARK(BM_ActionsFrame)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

void BM_ActionManagerUpdateOnly(benchmark::State& state)
{
    setLogToConsole(false);
    buildScene(int(state.range(0)));
    ActionManager* manager = Director::getInstance()->getActionManager();
    for (auto _ : state) manager->update(1.0f / 60.0f);
    Director::purge();
}
BENCHMARK(BM_ActionManagerUpdateOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor under the figures above: one plain MoveTo per node, no composites.
void BM_ActionManagerSingleMoveTo(benchmark::State& state)
{
    setLogToConsole(false);
    buildScene(int(state.range(0)), Load::SingleMove);
    ActionManager* manager = Director::getInstance()->getActionManager();
    for (auto _ : state) manager->update(1.0f / 60.0f);
    Director::purge();
}
BENCHMARK(BM_ActionManagerSingleMoveTo)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Dropping a busy scene: every node's actions are stopped one node at a time, which
// must cost each node's own actions, not the whole list (10,000 nodes).
void BM_PurgeOfBusyScene(benchmark::State& state)
{
    setLogToConsole(false);
    for (auto _ : state) {
        state.PauseTiming();
        buildScene(int(state.range(0)));
        state.ResumeTiming();
        Director::purge();
    }
}
BENCHMARK(BM_PurgeOfBusyScene)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
