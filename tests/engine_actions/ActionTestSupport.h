// Shared pieces of the action tests: a running scene driven frame by frame, and small
// probe actions that record how the engine drives them.
#pragma once

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/NodeRGBA.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace actions_test {

// A fresh director with a running scene; frame(dt) runs one Director::mainLoop.
class RunningScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::purge();
        director_ = engine::Director::getInstance();
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        director_->mainLoop(0.0f);
        ASSERT_TRUE(scene_->isRunning());
    }
    void TearDown() override { engine::Director::purge(); }

    // Ends every action in the scene while the test's own records still exist (TearDown
    // runs after the test body's locals are gone).
    void stopEverything() { scene_->removeAllChildrenWithCleanup(true); }

    void frame(float dt = 0.125f) { director_->mainLoop(dt); }
    void frames(int count, float dt = 0.125f)
    {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    // A colour node in the running scene at (0, 0), scale 1, rotation 0, opacity 255.
    engine::NodeRGBA* addNode()
    {
        engine::NodeRGBA* node = engine::NodeRGBA::create();
        scene_->addChild(node);
        return node;
    }

    engine::Director* director_ = nullptr;
    engine::Scene* scene_ = nullptr;
};

// What a probe saw, kept outside the probe so that it outlives the action.
struct ProbeLog {
    int starts = 0;
    int stops = 0;
    int updatesAfterStop = 0;
    std::vector<float> updates;
    bool running = false;
};

// An interval action of the game's own kind (like a screen shake) that only records.
class ProbeAction : public engine::ActionInterval {
public:
    static ProbeAction* create(float duration, ProbeLog* log)
    {
        ProbeAction* action = new ProbeAction();
        action->initWithDuration(duration);
        action->log_ = log;
        action->autorelease();
        return action;
    }
    ProbeAction* clone() const override { return create(getDuration(), log_); }
    void startWithTarget(engine::Node* target) override
    {
        ActionInterval::startWithTarget(target);
        ++log_->starts;
        log_->running = true;
    }
    void update(float t) override
    {
        if (!log_->running) ++log_->updatesAfterStop;
        log_->updates.push_back(t);
    }
    void stop() override
    {
        ++log_->stops;
        log_->running = false;
        ActionInterval::stop();
    }

private:
    ProbeLog* log_ = nullptr;
};

// Call-backs append their names here, so tests compare the order of firing.
using Trace = std::vector<std::string>;

} // namespace actions_test
