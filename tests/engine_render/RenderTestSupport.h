// Shared helpers of the drawing tests: a clean texture/frame cache per test with the
// fixture folder as search path, one off-screen renderer for the whole program, a
// renderer that records quads.
#pragma once

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace render_test {

inline std::string fixtureDir()
{
    return std::string(TEST_FIXTURES_DIR) + "/engine_render/";
}

// One off-screen renderer of 160 x 96 pixels, made on first use and kept.
engine::SdlRenderer& offscreen();

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(fixtureDir());
    }
    void TearDown() override
    {
        engine::AutoreleasePool::shared().drain();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::AutoreleasePool::shared().drain();
    }
    static void drain() { engine::AutoreleasePool::shared().drain(); }
};

// Keeps every draw call: texture, blend function and quads.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        engine::Texture2D* texture;
        engine::BlendFunc blend;
        std::vector<engine::Quad> quads;
    };
    std::vector<Call> calls;

    void setDesignSize(const engine::Size&, const engine::Size&) override {}
    void beginFrame(const engine::Color4B&) override { calls.clear(); }
    void drawQuad(engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad& q) override
    {
        drawQuads(t, b, &q, 1);
    }
    void drawQuads(engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad* q, int n) override
    {
        calls.push_back(Call{t, b, std::vector<engine::Quad>(q, q + n)});
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return static_cast<int>(calls.size()); }
    bool saveFrameAsPng(const char*) override { return false; }
};

// Area covered by a quad's two triangles (bl, br, tl) and (br, tr, tl).
inline float quadArea(const engine::Quad& q)
{
    auto tri = [](const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c) {
        return std::abs((b - a).cross(c - a)) * 0.5f;
    };
    return tri(q.bl.position, q.br.position, q.tl.position) + tri(q.br.position, q.tr.position, q.tl.position);
}

// RGBA of one pixel of a frame read back (x, y from the top-left).
inline engine::Color4B pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

} // namespace render_test
