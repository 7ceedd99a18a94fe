// Drawing cost: 2,000 rotated, tinted sprites of one atlas drawn off screen through the
// engine (director frame: scene visit, sprite quads, SdlRenderer batching) against the same
// quads sent by hand with one SDL_RenderGeometry call on the same renderer, in one run.
// Each frame ends with a one-pixel read-back so both paths wait for the GPU alike. A fourth
// figure is the engine's CPU share alone: the scene visited into a renderer that drops quads.
// Goal: engine / raw at most 1.25.
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kWidth = 800, kHeight = 480;

// One World serves every benchmark here, so the engine path and the raw path share the renderer,
// the texture and the sprite layout. A null renderer means no off-screen renderer could be made;
// the other members are then left unset.
struct World {
    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
    Texture2D* texture = nullptr;
    std::vector<SDL_Vertex> vertices;  // the engine's quads, in frame pixels
    std::vector<int> indices;
};

// Builds the shared state on the first call and hands back the same object afterwards. If the
// renderer could not be created, w.renderer stays null and the next call tries again, so callers
// must pass the result through ready() before using it.
World& world()
{
    static World w;
    if (w.renderer) return w;
    setLogToConsole(false);
    w.renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
    if (!w.renderer) return w;
    FileUtils::getInstance()->addSearchPath(std::string(TEST_FIXTURES_DIR) + "/engine_render/");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist");
    Director* director = Director::getInstance();
    director->setFrameSize(kWidth, kHeight);
    director->setDesignResolutionSize(kWidth, kHeight);
    director->setRenderer(w.renderer.get());

    w.scene = Scene::create();
    // The static World keeps its own reference, because BM_EngineVisitOnly2000Sprites visits the
    // scene directly, without going through the director.
    w.scene->retain();
    SpriteBatchNode* batch = SpriteBatchNode::create("atlas.png", kSprites);
    w.texture = batch->getTexture();
    const char* names[] = {"plain.png", "trimmed.png", "rotated.png", "white.png"};
    // Every value is derived from i, so each run draws the same picture. For i = 100 the position
    // is (3700 % 800, 5300 % 480) = (500, 20), the rotation 700 % 360 = 340, and the red byte 1300
    // wraps to 20.
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(names[i % 4]);
        s->setPosition(float((i * 37) % kWidth), float((i * 53) % kHeight));
        s->setRotation(float(i * 7 % 360));
        s->setScale(2.0f);
        s->setColor(Color3B(uint8_t(i * 13), uint8_t(255 - i % 200), uint8_t(i * 5)));
        // Opacity runs from 155 to 254 and never reaches 255, so every sprite is translucent.
        s->setOpacity(uint8_t(155 + i % 100));
        batch->addChild(s);
    }
    w.scene->addChild(batch);
    director->runWithScene(w.scene);
    // One frame is drawn during set-up, before any timed loop starts, so what the first frame
    // costs is not measured.
    director->mainLoop(1.0f / 60.0f);

    // The same quads, for the raw path.
    for (Node* child : batch->getChildren()) {
        Quad q;
        auto* sprite = static_cast<Sprite*>(child);
        // A sprite that yields no quad is left out of the raw list as well. With all 2000 present
        // the lists hold 8000 vertices and 12000 indices.
        if (!sprite->makeWorldQuad(sprite->nodeToWorldTransform(), q)) continue;
        const int base = static_cast<int>(w.vertices.size());
        for (const QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            SDL_Vertex out;
            // SDL_RenderGeometry takes positions in pixels, so the conversion happens once here
            // and adds nothing to the raw path's time.
            const Vec2 p = w.renderer->designToPixels(v->position);
            out.position = SDL_FPoint{p.x, p.y};
            out.color = SDL_Color{v->color.r, v->color.g, v->color.b, v->color.a};
            out.tex_coord = SDL_FPoint{v->texCoord.x, v->texCoord.y};
            w.vertices.push_back(out);
        }
        // With the corners stored as bl, br, tl, tr, the two triangles are bl-br-tl and br-tr-tl.
        // The second quad has base 4 and adds 4, 5, 6, 5, 7, 6.
        for (int k : {0, 1, 2, 1, 3, 2}) w.indices.push_back(base + k);
    }
    return w;
}

// Reading a pixel back makes SDL submit its queued commands and wait for the result, so a frame's
// time includes its drawing and not just the queuing. The pitch of 4 is one RGBA32 pixel.
void waitForGpu(SDL_Renderer* renderer)
{
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

void engineFrame(World& w)
{
    Director::getInstance()->mainLoop(1.0f / 60.0f);
    waitForGpu(w.renderer->sdlRenderer());
}

// Sets its draw state on every call because the engine draws through the same SDL renderer and may
// have left other values there. The vertex and index lists are ready-made, so this is a floor for
// the cost: clear, one geometry call, flush, read-back.
void rawFrame(World& w)
{
    SDL_Renderer* r = w.renderer->sdlRenderer();
    SDL_Texture* texture = w.renderer->deviceTexture(w.texture);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, texture, w.vertices.data(), static_cast<int>(w.vertices.size()), w.indices.data(),
                       static_cast<int>(w.indices.size()));
    SDL_RenderFlush(r);
    waitForGpu(r);
}

// On failure the benchmark is marked as skipped, and the caller must return at once, since both
// its loop and its label would use the null renderer.
bool ready(benchmark::State& state, World& w)
{
    if (w.renderer) return true;
    state.SkipWithError("no off-screen renderer");
    return false;
}

void BM_EngineDraw2000Sprites(benchmark::State& state)
{
    World& w = world();
    if (!ready(state, w)) return;
    for (auto _ : state) engineFrame(w);
    // Read after the loop, so this is the count for the last engine frame, not a sum over all
    // iterations.
    state.counters["draw_calls"] = w.renderer->drawCallsLastFrame();
    state.SetLabel(w.renderer->driverName());
}

void BM_RawGeometry2000Sprites(benchmark::State& state)
{
    World& w = world();
    if (!ready(state, w)) return;
    for (auto _ : state) rawFrame(w);
    state.SetLabel(w.renderer->driverName());
}

// The engine's own share: the same scene visited into a renderer that drops the quads.
class DroppingRenderer : public Renderer {
public:
    void setDesignSize(const Size&, const Size&) override {}
    // The reset makes quads() a count for one frame, however many iterations run.
    void beginFrame(const Color4B&) override { quads_ = 0; }
    // DoNotOptimize keeps the compiler from discarding the work that produced a quad nobody draws.
    void drawQuad(Texture2D*, const BlendFunc&, const Quad& q) override { quads_ += 1; benchmark::DoNotOptimize(q); }
    void drawQuads(Texture2D*, const BlendFunc&, const Quad* q, int n) override { quads_ += n; benchmark::DoNotOptimize(q); }
    // Clips are ignored, so quads that a clip would hide are still counted.
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return 0; }
    bool saveFrameAsPng(const char*) override { return false; }
    int quads() const { return quads_; }

private:
    int quads_ = 0;
};

void BM_EngineVisitOnly2000Sprites(benchmark::State& state)
{
    World& w = world();
    if (!ready(state, w)) return;
    DroppingRenderer dropping;
    for (auto _ : state) {
        dropping.beginFrame(Color4B());
        // Visiting the scene directly bypasses the director's main loop, so only the traversal and
        // the building of quads are timed.
        w.scene->visit(dropping, AffineTransform::identity());
        dropping.endFrame();
    }
    // Shows how many quads the last visit delivered; a visit that skipped sprites would otherwise
    // just look fast.
    state.counters["quads"] = dropping.quads();
}

// Both paths alternately in one loop, so the ratio compares like with like.
void BM_EngineOverRawRatio(benchmark::State& state)
{
    World& w = world();
    if (!ready(state, w)) return;
    using clock = std::chrono::steady_clock;
    double engineSeconds = 0, rawSeconds = 0;
    // The library's own time for this benchmark covers both frames together, so the separate
    // figures come from the clock readings below.
    for (auto _ : state) {
        const auto t0 = clock::now();
        engineFrame(w);
        // t1 ends one span and starts the other. engineFrame() has already waited for its
        // read-back, so its GPU work does not spill into the raw span.
        const auto t1 = clock::now();
        rawFrame(w);
        const auto t2 = clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / frames * 1000.0;
    state.counters["raw_ms"] = rawSeconds / frames * 1000.0;
    // A ratio of the summed times, so one odd frame weighs only by its length: 2.5 ms against 2.0
    // ms gives 1.25, just at the goal. Zero raw time reports 0 instead of dividing.
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0.0;
    state.SetLabel(w.renderer->driverName());
}

} // namespace

BENCHMARK(BM_EngineDraw2000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGeometry2000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOverRawRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineVisitOnly2000Sprites)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
