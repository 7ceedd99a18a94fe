// Shared helpers of the scene-core tests: a clean director per test, a journal that
// records what nodes saw, and small nodes and actions that write into it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace scenetest {

using Journal = std::vector<std::string>;

// Starts and ends every test with a clean director and an empty pool.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        engine::Director::purge();
    }
    void TearDown() override
    {
        engine::Director::purge();
        engine::AutoreleasePool::shared().drain();
    }
    engine::Director* director() { return engine::Director::getInstance(); }
    // Outlives every node of the test: the director is purged before it goes.
    Journal journal;
    void frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i) director()->mainLoop(dt);
    }
    // A new empty scene, running after one frame.
    engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        frames(1);
        return scene;
    }
};

// A node that writes its life-cycle calls and updates into a journal under its name.
class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(const std::string& name, Journal* journal)
    {
        auto* node = new ProbeNode();
        node->name_ = name;
        node->journal_ = journal;
        node->autorelease();
        return node;
    }
    void onEnter() override { note("enter"); engine::Node::onEnter(); }
    void onEnterTransitionDidFinish() override { note("enterDone"); engine::Node::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("exitStart"); engine::Node::onExitTransitionDidStart(); }
    void onExit() override { note("exit"); engine::Node::onExit(); }
    void cleanup() override { note("cleanup"); engine::Node::cleanup(); }
    void update(float dt) override
    {
        ++updates;
        lastDt = dt;
        if (logUpdates) note("update");
        if (onUpdate) onUpdate(this);
    }

    int updates = 0;
    float lastDt = -1.0f;
    bool logUpdates = false;
    std::function<void(ProbeNode*)> onUpdate;
    const std::string& name() const { return name_; }

private:
    void note(const char* what)
    {
        if (journal_) journal_->push_back(name_ + ":" + what);
    }
    std::string name_;
    Journal* journal_ = nullptr;
};

// An interval action that records its calls; optionally runs a function at each update.
class ProbeAction : public engine::ActionInterval {
public:
    static ProbeAction* create(float duration, Journal* journal, const std::string& name = "a")
    {
        auto* action = new ProbeAction();
        action->initWithDuration(duration);
        action->journal_ = journal;
        action->name_ = name;
        action->autorelease();
        return action;
    }
    ProbeAction* clone() const override { return create(duration_, journal_, name_); }
    void startWithTarget(engine::Node* target) override
    {
        engine::ActionInterval::startWithTarget(target);
        note("start");
    }
    void update(float t) override
    {
        lastT = t;
        ++updates;
        if (onUpdate) onUpdate(this, t);
    }
    void stop() override
    {
        note("stop");
        engine::ActionInterval::stop();
    }

    float lastT = -1.0f;
    int updates = 0;
    std::function<void(ProbeAction*, float)> onUpdate;

private:
    void note(const char* what)
    {
        if (journal_) journal_->push_back(name_ + ":" + what);
    }
    Journal* journal_ = nullptr;
    std::string name_;
};

// A renderer that records the colour of each quad (tests identify nodes by colour).
class RecordingRenderer : public engine::Renderer {
public:
    void setDesignSize(const engine::Size& design, const engine::Size& frame) override
    {
        designSize = design;
        frameSize = frame;
    }
    void beginFrame(const engine::Color4B&) override { ++framesBegun; quads.clear(); }
    void drawQuad(engine::Texture2D*, const engine::BlendFunc&, const engine::Quad& quad) override
    {
        quads.push_back(quad);
    }
    void drawQuads(engine::Texture2D*, const engine::BlendFunc&, const engine::Quad* q, int count) override
    {
        for (int i = 0; i < count; ++i) quads.push_back(q[i]);
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override { ++framesEnded; }
    int drawCallsLastFrame() const override { return static_cast<int>(quads.size()); }
    bool saveFrameAsPng(const char*) override { return false; }

    engine::Size designSize, frameSize;
    std::vector<engine::Quad> quads;
    int framesBegun = 0;
    int framesEnded = 0;
};

} // namespace scenetest
