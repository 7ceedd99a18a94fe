// Property-list cost: reading the game's largest balance table from memory, and looking
// values up in a read table the way the game's lookups do (nested valueForKey).
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/String.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

// Times two separate halves of property-list work: turning XML text into objects, and walking
// nested dictionaries. The parse case loads its text once through table(), which keeps file access
// out of the loop, while the lookup case needs no file and builds its own table. Both lean on the
// autorelease pool, so where it is drained decides what stays alive.
std::string table(const char* name)
{
    setLogToConsole(false);
    FileUtils::getInstance()->reset();
    FileUtils::getInstance()->addSearchPath(SOURCE_RESOURCES_DIR);
    return FileUtils::getInstance()->getStringFromFile(name);
}

void BM_ParseEnemyTable(benchmark::State& state)
{
    std::string xml = table("plist/enemyInfo.plist");
    if (xml.empty()) {
        state.SkipWithError("plist/enemyInfo.plist missing");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(plist::parse(xml.data(), xml.size(), "enemyInfo"));
        // Draining inside the loop frees the parsed objects on each pass, so memory does not pile
        // up; the cost of freeing them is part of the figure.
        AutoreleasePool::shared().drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}

void BM_NestedLookup(benchmark::State& state)
{
    Dictionary* weapons = Dictionary::create();
    for (int gun = 0; gun < 18; ++gun) {
        Dictionary* entry = Dictionary::create();
        Dictionary* hurt = Dictionary::create();
        for (int grade = 0; grade < 10; ++grade) {
            Dictionary* g = Dictionary::create();
            // The value follows the grade: grade 0 holds "0.5" and grade 3 holds "30.5".
            g->setObject(String::createWithFormat("%d.5", grade * 10), "value");
            hurt->setObject(g, String::createWithFormat("grade_%d", grade)->getString());
        }
        entry->setObject(hurt, "hurt");
        weapons->setObject(entry, String::createWithFormat("gun_%d", gun)->getString());
    }
    // The retain must come before the drain, which would otherwise free the table the loop reads.
    weapons->retain();
    AutoreleasePool::shared().drain();
    float sum = 0;
    for (auto _ : state) {
        auto* entry = static_cast<Dictionary*>(weapons->objectForKey("gun_7"));
        auto* hurt = static_cast<Dictionary*>(entry->objectForKey("hurt"));
        auto* grade = static_cast<Dictionary*>(hurt->objectForKey("grade_3"));
        sum += grade->valueForKey("value")->floatValue();
    }
    benchmark::DoNotOptimize(sum);
    weapons->release();
}

} // namespace

BENCHMARK(BM_ParseEnemyTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NestedLookup);
BENCHMARK_MAIN();
