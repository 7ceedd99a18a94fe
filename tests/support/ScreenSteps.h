// For scenario tests that walk the real screens with scripted taps: the screen on show once
// its fade has ended, taps at design points or on a layout's widgets, off-screen pictures
// into the build folder, and a list of steps each taken once its screen has stood still.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/Transition.h"
#include "engine/UIWidget.h"
#include "extension/advance/UIBaseLayer.h"

namespace scenario {

// The first child of type T of the running scene; null while a transition runs.
template <typename T>
T* steadyScreen()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || dynamic_cast<engine::TransitionScene*>(running)) return nullptr;
    for (engine::Node* child : running->getChildren())
        if (auto* screen = dynamic_cast<T*>(child)) return screen;
    return nullptr;
}

// The first child of type T of `parent`.
template <typename T>
T* childOf(engine::Node* parent)
{
    if (!parent) return nullptr;
    for (engine::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

inline void tapAt(const engine::Vec2& point, int touchId = 9)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->dispatchTouch(touchId, engine::TouchPhase::Began, point);
    touches->dispatchTouch(touchId, engine::TouchPhase::Ended, point);
}

// The middle of a node's content on the design screen.
inline engine::Vec2 centreOf(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// Taps the middle of a layout widget; false (and no tap) when the layout lacks it.
inline bool tapWidget(const UIBaseLayer* layer, const char* name)
{
    engine::UIWidget* widget = layer ? layer->getWidget(name) : nullptr;
    if (!widget) return false;
    tapAt(centreOf(widget));
    return true;
}

// Writes the frame drawn last as build/<name> (nothing without a renderer).
inline void saveShot(engine::SdlRenderer* renderer, const std::string& name)
{
    if (renderer) renderer->saveFrameAsPng((std::string(BUILD_RESOURCES_DIR "/../") + name).c_str());
}

struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
    int settleFrames = 0;  // 0: the runner's own
};

// Takes each step once its `ready` has held for its settle frames in a row, in order.
class StepRunner {
public:
    explicit StepRunner(std::vector<Step> steps, int settleFrames = 12)
        : steps_(std::move(steps)), settleFrames_(settleFrames)
    {
    }
    void onFrame()
    {
        if (done()) return;
        settled_ = steps_[next_].ready() ? settled_ + 1 : 0;
        const int settle = steps_[next_].settleFrames > 0 ? steps_[next_].settleFrames : settleFrames_;
        if (settled_ < settle) return;
        settled_ = 0;
        reached_.push_back(steps_[next_].name);
        steps_[next_++].act();
    }
    bool done() const { return next_ >= steps_.size(); }
    // The step waited for now ("" once all are taken).
    std::string waitingFor() const { return done() ? std::string() : steps_[next_].name; }
    const std::vector<std::string>& reached() const { return reached_; }
    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const Step& step : steps_) all.push_back(step.name);
        return all;
    }

private:
    std::vector<Step> steps_;
    int settleFrames_;
    size_t next_ = 0;
    int settled_ = 0;
    std::vector<std::string> reached_;
};

} // namespace scenario
