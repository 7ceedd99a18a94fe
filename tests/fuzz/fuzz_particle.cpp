// Fuzz target of particle plists: any bytes that read as a dictionary either give no system
// or a system that runs 30 frames and draws only finite quads, whatever the values.
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <cmath>
#include <cstdlib>

namespace {

// Checks every vertex it is given and draws nothing.
class FiniteRenderer : public engine::Renderer {
public:
    void setDesignSize(const engine::Size&, const engine::Size&) override {}
    void beginFrame(const engine::Color4B&) override {}
    void drawQuad(engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad& q) override { drawQuads(t, b, &q, 1); }
    void drawQuads(engine::Texture2D*, const engine::BlendFunc&, const engine::Quad* quads, int count) override
    {
        for (int i = 0; i < count; ++i) {
            for (const engine::QuadVertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr}) {
                if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y)) std::abort();
            }
        }
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return 0; }
    bool saveFrameAsPng(const char*) override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    engine::setLogToConsole(false);
    static FiniteRenderer renderer;
    engine::Director::purge();  // drains the pool too, so it comes before the parse
    engine::Ref* root = engine::plist::parse(reinterpret_cast<const char*>(data), size, "fuzz_particle.plist");
    auto* dict = dynamic_cast<engine::Dictionary*>(root);
    if (dict) {
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&renderer);
        if (engine::ParticleSystem* system = engine::ParticleSystem::createWithDictionary(dict, "", "fuzz")) {
            engine::Scene* scene = engine::Scene::create();
            system->setPosition(400, 240);
            scene->addChild(system);
            director->runWithScene(scene);
            for (int frame = 0; frame < 30; ++frame) director->mainLoop(1.0f / 60.0f);
            if (system->getParticleCount() > system->getTotalParticles()) std::abort();
        }
        director->setRenderer(nullptr);
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
