// Shared set-up of the UI tests: assets from the UI fixtures and the bundled fonts, a
// running scene to put layout layers into, scripted touches, and a renderer that records.
#pragma once

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/UILayoutReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

// Records what nodes send: one entry per draw call, and the clip stack's pushes.
class RecordingRenderer : public engine::Renderer {
public:
    // One draw call as it arrived. The quads are copied, so they stay valid after the node changes
    // or dies; the texture is a bare pointer and is not kept alive. A null texture stands for a
    // plain colour fill.
    struct Call {
        engine::Texture2D* texture;
        std::vector<engine::Quad> quads;
        int clipDepth;
    };
    std::vector<Call> calls;
    // Rectangles stay here after their pop, so this is a history of pushes and not the current
    // stack; clipDepth tells how many are open.
    std::vector<engine::Rect> clips;
    int clipDepth = 0;
    int pops = 0;

    void setDesignSize(const engine::Size&, const engine::Size&) override {}
    void beginFrame(const engine::Color4B&) override {}
    void drawQuad(engine::Texture2D* texture, const engine::BlendFunc&, const engine::Quad& quad) override
    {
        // A single quad is stored as a list of one, so tests read both kinds of draw call in the
        // same way.
        calls.push_back(Call{texture, {quad}, clipDepth});
    }
    void drawQuads(engine::Texture2D* texture, const engine::BlendFunc&, const engine::Quad* quads, int count) override
    {
        calls.push_back(Call{texture, std::vector<engine::Quad>(quads, quads + count), clipDepth});
    }
    void pushClip(const engine::Rect& rect) override
    {
        clips.push_back(rect);
        ++clipDepth;
    }
    void popClip() override
    {
        --clipDepth;
        ++pops;
    }
    void endFrame() override {}
    int drawCallsLastFrame() const override { return static_cast<int>(calls.size()); }
    bool saveFrameAsPng(const char*) override { return false; }
};

// A handler below the layouts that takes every touch it is offered.
class CatchAllLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(CatchAllLayer)
    int began = 0;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override
    {
        ++began;
        return true;
    }
};

// Gives each test a director with an empty running scene and clears the shared caches afterwards.
// Helpers are static because they reach the director through its singleton. Tests that only build
// widgets can ignore the scene; those that need frames add their nodes to it.
class UITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        engine::FileUtils::getInstance()->setSearchPaths(
            {std::string(TEST_FIXTURES_DIR) + "/engine_ui", std::string(BUILD_RESOURCES_DIR)});
        engine::Director::purge();
        scene_ = engine::Scene::create();
        // The test's own hold on the scene keeps the pointer valid whatever the pool and the
        // director release; teardown gives it back.
        scene_->retain();
        director()->runWithScene(scene_);
        frame();
    }

    void TearDown() override
    {
        // Users go before what they use: first the director and the scene, then the layout reader,
        // the sprite frames and finally the textures.
        engine::Director::purge();
        engine::safeRelease(scene_);
        engine::UILayoutReader::getInstance()->purge();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->reset();
        engine::setLogToConsole(true);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frame(int count = 1)
    {
        // Each step advances a fixed 1/60 second, so timing in tests does not depend on the
        // machine.
        for (int i = 0; i < count; ++i) director()->mainLoop(1.0f / 60.0f);
    }
    static void touch(int id, engine::TouchPhase phase, float x, float y)
    {
        director()->getTouchDispatcher()->dispatchTouch(id, phase, engine::Vec2(x, y));
    }
    // Both phases are dispatched at the same point with no frame between them, so a tap has been
    // handed over in full when this returns.
    static void tap(float x, float y, int id = 1)
    {
        touch(id, engine::TouchPhase::Began, x, y);
        touch(id, engine::TouchPhase::Ended, x, y);
    }

    engine::Scene* scene_ = nullptr;
};

} // namespace uitest
