// Transition: scenes that lead from the running scene to a new one over some seconds.
//
// director->replaceScene(TransitionFade::create(0.4f, next)):
//   - at the start of the next frame the transition becomes the running scene; the
//     outgoing scene gets onExitTransitionDidStart but stays entered and keeps being
//     updated (its updates, selectors and actions run); the incoming scene enters
//     (onEnter) and is updated from this first frame on;
//   - new touches are not dispatched while the transition runs;
//   - when `duration` seconds of frame time have passed (counted in double precision, so
//     0.4 s at 1/60 s lasts 24 frames), the incoming scene becomes the running scene at the
//     start of the following frame: the outgoing scene exits and is cleaned up and released,
//     then the incoming scene gets onEnterTransitionDidFinish.
// TransitionFade draws the outgoing scene under a veil that darkens to the colour during the
// first half, then the incoming scene under a veil that clears during the second half.
#pragma once

#include "engine/Color.h"
#include "engine/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;

    bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // Seconds of frame time since the transition started.
    double getElapsed() const { return elapsed_; }
    // Time fraction 0..1.
    float getProgress() const;
    bool isFinished() const { return finished_; }

    // Set by the director when the transition starts (retained).
    void setOutScene(Scene* scene);
    // Hands over to the incoming scene at the start of the next frame.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    // Draws the scene shown now (the outgoing one during the first half, then the incoming
    // one); children added to the transition itself are drawn around it as usual.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    TransitionScene() = default;

    Scene* inScene_ = nullptr;   // retained
    Scene* outScene_ = nullptr;  // retained
    float duration_ = 0.0f;
    double elapsed_ = 0.0;
    bool finished_ = false;
};

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    const Color3B& getColor() const { return color_; }
    // Opacity of the veil now (0..255).
    uint8_t getVeilOpacity() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    TransitionFade() = default;
    Color3B color_ = Color3B::black();
};

} // namespace engine
