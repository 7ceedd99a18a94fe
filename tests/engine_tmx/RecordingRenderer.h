// A Renderer that only remembers what it was asked to draw (headless, no device). Its
// storage is reserved up front, so recording a frame allocates nothing.
#pragma once

#include "engine/Renderer.h"

#include <vector>

struct DrawCall {
    engine::Texture2D* texture;
    engine::BlendFunc blend;
    int first;  // index into quads
    int count;
};

class RecordingRenderer : public engine::Renderer {
public:
    RecordingRenderer()
    {
        calls.reserve(4096);
        quads.reserve(65536);
    }
    void setDesignSize(const engine::Size&, const engine::Size&) override {}
    void beginFrame(const engine::Color4B&) override
    {
        calls.clear();
        quads.clear();
    }
    void drawQuad(engine::Texture2D* texture, const engine::BlendFunc& blend, const engine::Quad& quad) override
    {
        drawQuads(texture, blend, &quad, 1);
    }
    void drawQuads(engine::Texture2D* texture, const engine::BlendFunc& blend, const engine::Quad* q, int count) override
    {
        calls.push_back({texture, blend, static_cast<int>(quads.size()), count});
        quads.insert(quads.end(), q, q + count);
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return static_cast<int>(calls.size()); }
    bool saveFrameAsPng(const char*) override { return false; }

    std::vector<DrawCall> calls;
    std::vector<engine::Quad> quads;
};
