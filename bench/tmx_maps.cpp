// Tile-map cost: reading a stage-sized TMX map (40 x 25 tiles, as the editor saved it) and
// a large generated one (200 x 200, zlib), and drawing the ground layer of a scrolling map
// in the 800 x 480 window through a renderer that only counts the quads.
#include "engine/AutoreleasePool.h"
#include "engine/Base64.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TMXLayer.h"
#include "engine/TMXMapInfo.h"
#include "engine/TMXTiledMap.h"
#include "engine/ZipUtils.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Times the parsing of TMX text and the drawing of a loaded tile map, with no window involved. The
// two read cases parse the same text on each pass and drain the pool after it, so they measure
// creation and release together. The draw case loads its map once and then moves and visits it
// frame by frame. CountingRenderer takes the place of a real renderer there, which leaves the
// map's own work in the figure.
const std::string fixtures = std::string(PROJECT_SOURCE_DIR) + "/tests/fixtures/engine_tmx/";

// Counts what it is given and draws nothing. beginFrame() sets both counters to zero, so they
// describe the latest frame and not the whole run.
class CountingRenderer : public Renderer {
public:
    void setDesignSize(const Size&, const Size&) override {}
    void beginFrame(const Color4B&) override { quads = calls = 0; }
    void drawQuad(Texture2D*, const BlendFunc&, const Quad&) override { ++quads, ++calls; }
    void drawQuads(Texture2D*, const BlendFunc&, const Quad* q, int count) override
    {
        quads += count;
        ++calls;
        // Marks the quad pointer as used, so the compiler cannot drop the work of preparing the
        // array.
        benchmark::DoNotOptimize(q);
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return calls; }
    bool saveFrameAsPng(const char*) override { return false; }
    int quads = 0, calls = 0;
};

std::string largeMap(int side)
{
    std::vector<unsigned char> raw(static_cast<std::size_t>(side) * side * 4, 0);
    // TMX stores a tile as a 32-bit little-endian id, so setting the first of its four bytes is
    // enough for small ids. The ids run from 1 to 8 and repeat: tile 0 gets 1, tile 7 gets 8, tile
    // 8 gets 1 again. They match the tileset below, which starts at 1 and has 8 tiles; an id of 0
    // would mean an empty cell.
    for (int i = 0; i < side * side; ++i) raw[static_cast<std::size_t>(i) * 4] = static_cast<unsigned char>(1 + i % 8);
    Data packed = zip::deflateZlib(raw.data(), raw.size());
    std::string xml = "<map orientation=\"orthogonal\" width=\"" + std::to_string(side) + "\" height=\"" +
                      std::to_string(side) + "\" tilewidth=\"32\" tileheight=\"32\">"
                      "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\">"
                      "<image source=\"tiles.png\" width=\"128\" height=\"64\"/></tileset>"
                      "<layer name=\"ground\" width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) +
                      "\"><data encoding=\"base64\" compression=\"zlib\">" +
                      base64::encode(packed.getBytes(), packed.getSize()) + "</data></layer>"
                      "<objectgroup name=\"collide_people\">";
    // The 500 objects stay inside the 6400-pixel map that a side of 200 gives. The last one, i =
    // 499, has x = 3493 and y = 6487 % 6000 = 487.
    for (int i = 0; i < 500; ++i)
        xml += "<object x=\"" + std::to_string(i * 7 % 6000) + "\" y=\"" + std::to_string(i * 13 % 6000) +
               "\" width=\"64\" height=\"32\"/>";
    return xml + "</objectgroup></map>";
}

void setUp()
{
    setLogToConsole(false);
    FileUtils::getInstance()->reset();
    FileUtils::getInstance()->addSearchPath(fixtures);
}

void BM_ReadEditorStageMap(benchmark::State& state)
{
    setUp();
    std::string xml = FileUtils::getInstance()->getStringFromFile("editor/level_zlib.tmx");
    for (auto _ : state) {
        TMXMapInfo* map = TMXMapInfo::createWithXML(xml.data(), xml.size(), "editor/level_zlib.tmx");
        benchmark::DoNotOptimize(map);
        AutoreleasePool::shared().drain();
    }
}

void BM_ReadLargeMap(benchmark::State& state)
{
    setUp();
    std::string xml = largeMap(200);
    for (auto _ : state) {
        TMXMapInfo* map = TMXMapInfo::createWithXML(xml.data(), xml.size(), "large.tmx");
        benchmark::DoNotOptimize(map);
        AutoreleasePool::shared().drain();
    }
    state.counters["tiles"] = 200 * 200;
}

void BM_DrawScrollingGround(benchmark::State& state)
{
    setUp();
    std::string xml = largeMap(200);
    TMXTiledMap* map = TMXTiledMap::createWithXML(xml, "large.tmx");
    if (!map) {
        state.SkipWithError("map not loaded");
        return;
    }
    // Keeps the map alive through the loop whatever happens to the pool; the release after the
    // loop balances it.
    map->retain();
    CountingRenderer renderer;
    int frame = 0;
    for (auto _ : state) {
        // The map shifts by 1 pixel in x and 3 in y per frame, and both offsets wrap at 5000:
        // frame 2000 gives -2000 and -1000. The largest offset plus the window, 4999 + 800, is
        // below 6400, so the view never runs past the tiles.
        map->setPosition(Vec2(-static_cast<float>(frame % 5000), -static_cast<float>(frame * 3 % 5000)));
        renderer.beginFrame(Color4B());
        map->visit(renderer, AffineTransform::identity());
        ++frame;
    }
    state.counters["quads"] = renderer.quads;
    state.counters["drawCalls"] = renderer.calls;
    map->release();
    AutoreleasePool::shared().drain();
}

} // namespace

BENCHMARK(BM_ReadEditorStageMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLargeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScrollingGround)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
