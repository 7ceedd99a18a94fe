// Particle cost per frame: one system of N particles (gravity mode, spin, size and colour
// over life) stepped by the director at 1/60 s, update only and update plus an off-screen
// draw through the SdlRenderer (one batch). The pool is full before timing starts.
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/String.h"
#include "engine/Texture2D.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

// Drives a scene holding a single particle system through the director's main loop. Both
// benchmarks pass their pool size to run(), which turns it into a settings dictionary, gives the
// system a texture, puts it in a new scene and warms it up before the measured loop. They share
// that whole path and differ in the draw flag alone.
Dictionary* description(int particles)
{
    auto* dict = Dictionary::create();
    // Numbers are stored as text through %g, so 0.2f becomes "0.2" and 2000 becomes "2000".
    auto set = [dict](const char* key, float value) { dict->setObject(String::createWithFormat("%g", value), key); };
    set("maxParticles", static_cast<float>(particles));
    set("particleLifespan", 1.0f);
    set("particleLifespanVariance", 0.2f);
    set("angle", 90);
    set("angleVariance", 40);
    set("speed", 150);
    set("speedVariance", 40);
    set("gravityy", -200);
    set("radialAcceleration", 10);
    set("tangentialAcceleration", 20);
    set("startParticleSize", 12);
    set("startParticleSizeVariance", 4);
    set("finishParticleSize", 2);
    set("rotationEnd", 360);
    set("finishColorAlpha", 0);
    set("sourcePositionVariancex", 20);
    return dict;
}

Texture2D* disc()
{
    // With all bytes at 255 this is a solid, opaque white square of 1024 bytes.
    std::vector<uint8_t> pixels(16 * 16 * 4, 255);
    return Texture2D::createWithRGBA(pixels.data(), 16, 16, false);
}

void run(benchmark::State& state, bool draw)
{
    setLogToConsole(false);
    engine::srand48(5);
    // Static, so the first drawing run creates the renderer and the later sizes reuse it;
    // update-only runs do not create one.
    static std::unique_ptr<SdlRenderer> renderer;
    if (draw && !renderer) renderer = SdlRenderer::createOffscreen(800, 480);
    if (draw && !renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    Director::purge();
    Director* director = Director::getInstance();
    director->setRenderer(draw ? renderer.get() : nullptr);
    Scene* scene = Scene::create();
    ParticleSystem* system = ParticleSystem::createWithDictionary(description(static_cast<int>(state.range(0))), "", "bench");
    system->setTexture(disc());
    system->setPosition(400, 100);
    scene->addChild(system);
    director->runWithScene(scene);
    // 120 steps of 1/60 s make 2 s, longer than the longest life of 1.0 + 0.2 s that the
    // description allows, so the start-up phase is over before timing.
    for (int i = 0; i < 120; ++i) director->mainLoop(1.0f / 60.0f);  // fill the pool

    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    state.counters["particles"] = system->getParticleCount();
    Director::purge();
    director->setRenderer(nullptr);
}

void BM_ParticlesUpdate(benchmark::State& state) { run(state, false); }
void BM_ParticlesUpdateAndDraw(benchmark::State& state) { run(state, true); }

} // namespace

BENCHMARK(BM_ParticlesUpdate)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesUpdateAndDraw)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
