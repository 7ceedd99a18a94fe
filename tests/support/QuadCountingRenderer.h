// A renderer that draws nothing and counts the quads it is handed, for tests that check
// what a node sends to drawing without a window.
#pragma once

#include "engine/Renderer.h"

namespace testsupport {

struct QuadCountingRenderer : engine::Renderer {
    int quads = 0;
    void setDesignSize(const engine::Size&, const engine::Size&) override {}
    void beginFrame(const engine::Color4B&) override {}
    void drawQuad(engine::Texture2D*, const engine::BlendFunc&, const engine::Quad&) override { ++quads; }
    void drawQuads(engine::Texture2D*, const engine::BlendFunc&, const engine::Quad*, int count) override
    {
        quads += count;
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return 0; }
    bool saveFrameAsPng(const char*) override { return false; }
};

} // namespace testsupport
