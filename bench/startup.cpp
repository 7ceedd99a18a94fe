// Wall time from launch to the main menu (headless, with the real assets), and from the
// start button to the first battle frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "AppDelegate.h"
#include "TempFolder.h"
#include "data/GameWorld.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

// Launches the whole game on a headless platform and measures wall-clock time until the world
// reports a wanted scene. secondsUntil() sets up paths and a save folder, then runs the game with
// a frame call-back that notes the arrival and ends the director. The benchmarks pass the returned
// seconds on as manual time, so deleting the save folder does not count.
void prepare(const std::string& saveDir)
{
    engine::setLogToConsole(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->addSearchPath(BUILD_RESOURCES_DIR);
    files->addSearchPath(SOURCE_RESOURCES_DIR);
    files->setWritablePath(saveDir);
    engine::AudioEngine::setOutput(engine::AudioOutput::Silent);
}

// Runs a new game until the world reports `scene`; the time to reach it, in seconds.
double secondsUntil(int scene, const char* touches)
{
    std::string saveDir = testsupport::makeTempFolder("bench");
    prepare(saveDir);
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    // -1 means not reached yet, and the test against it keeps later frames from overwriting the
    // first arrival.
    double reached = -1;
    engine::HeadlessOptions options;
    options.frames = 600;
    options.touches = engine::TouchScript::parse(touches);
    options.onFrame = [&](int) {
        // exists() is tested before shared() is used, because frames can run before there is a
        // world. Waiting for the transition to finish makes it part of the measured time.
        if (reached < 0 && GameWorld::exists() && GameWorld::shared()->m_nCurSceneID == scene &&
            engine::Director::getInstance()->getRunningScene() &&
            !engine::Director::getInstance()->isInTransition()) {
            reached = std::chrono::duration<double>(Clock::now() - start).count();
            engine::Director::getInstance()->end();
        }
    };
    engine::HeadlessPlatform(options).run(createGameApplication());
    std::system(("rm -rf '" + saveDir + "'").c_str());
    return reached;
}

void BM_StartToMainMenu(benchmark::State& state)
{
    for (auto _ : state) {
        double seconds = secondsUntil(SCENE_MAIN_MENU, "");
        state.SetIterationTime(seconds);
        state.counters["seconds"] = seconds;
    }
}
BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartToFirstBattleFrame(benchmark::State& state)
{
    for (auto _ : state) {
        // The touch begins and ends on the same point. The clock still starts at launch, so this
        // time includes the way to the menu.
        double seconds = secondsUntil(SCENE_GAMING, "20 1 began 400 200\n22 1 ended 400 200\n");
        state.SetIterationTime(seconds);
        state.counters["seconds"] = seconds;
    }
}
BENCHMARK(BM_StartToFirstBattleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
