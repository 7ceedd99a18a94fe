// Layer: a node that can take touches. Its content size is the window size (design
// points); it is placed by its lower-left corner (ignores the anchor (0.5, 0.5) for
// positioning until told otherwise).
//
// Touch: setTouchEnabled(true) registers the layer with the director's touch dispatcher
// while it is in the running scene: registerWithTouchDispatcher() runs on enter (before
// the children enter), and the layer is unregistered on exit. The default registration is
// targeted, with the layer's priority (default 0) and swallowing (default on). Override
// registerWithTouchDispatcher() to register differently, or call it from
// onEnterTransitionDidFinish() with touch left disabled; exit always unregisters. The four
// call-backs claim nothing by default.
#pragma once

#include "engine/Node.h"
#include "engine/TouchDelegate.h"

namespace engine {

// Only one-by-one (targeted) dispatch exists; the mode is kept for the classic calls.
enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TargetedTouchDelegate {
public:
    ENGINE_CREATE_FUNC(Layer)

    Layer();
    ~Layer() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode) { touchMode_ = mode; }
    TouchMode getTouchMode() const { return touchMode_; }
    // Takes effect at the next registration (re-registers when currently registered).
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    virtual void registerWithTouchDispatcher();

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    void onEnter() override;
    void onExit() override;

private:
    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::OneByOne;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
};

} // namespace engine
