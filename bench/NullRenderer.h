// A renderer that accepts every quad and drops it, for benchmarks that measure the scene
// walk rather than drawing.
#pragma once

#include "engine/Renderer.h"

class NullRenderer : public engine::Renderer {
public:
    void setDesignSize(const engine::Size&, const engine::Size&) override {}
    void beginFrame(const engine::Color4B&) override {}
    void drawQuad(engine::Texture2D*, const engine::BlendFunc&, const engine::Quad&) override {}
    void drawQuads(engine::Texture2D*, const engine::BlendFunc&, const engine::Quad*, int) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return 0; }
    bool saveFrameAsPng(const char*) override { return false; }
};
