// Cost of building UI layouts: the achievement screen builds sixty rows from one layout
// file each time the menu side is entered, so the file is parsed once and the rows are
// built from the cached description. Reports the parse alone, one row, and sixty rows.
// Target: sixty rows well under one frame (16.7 ms), text rendering included.
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UILayer.h"
#include "engine/UILayoutParser.h"
#include "engine/UILayoutReader.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

const char* const kRow = "UI/Sample/Sample.ExportJson";

void setUp()
{
    setLogToConsole(false);
    FileUtils::getInstance()->setSearchPaths(
        {std::string(TEST_FIXTURES_DIR) + "/engine_ui", std::string(BUILD_RESOURCES_DIR)});
}

void BM_ParseLayout(benchmark::State& state)
{
    setUp();
    const std::string text = FileUtils::getInstance()->getStringFromFile(kRow);
    for (auto _ : state) {
        LayoutDescription layout;
        std::string error;
        benchmark::DoNotOptimize(parseUILayout(text.data(), text.size(), layout, error));
    }
}
BENCHMARK(BM_ParseLayout);

void BM_BuildRows(benchmark::State& state)
{
    setUp();
    const int rows = static_cast<int>(state.range(0));
    UILayoutReader::getInstance()->descriptionForFile(kRow);  // parsed once, as in the game
    for (auto _ : state) {
        for (int i = 0; i < rows; ++i) benchmark::DoNotOptimize(UILayer::createWithFile(kRow));
        AutoreleasePool::shared().drain();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BuildRows)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
