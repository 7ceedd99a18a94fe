// Director: the one object that runs the frame loop: it holds the running scene, switches
// scenes, owns the scheduler, the action manager and the touch dispatcher, knows the design
// resolution and the window's frame size, and draws through the renderer.
//
// One frame, mainLoop(dt):
//   1. nothing at all while the loop is stopped (stopAnimation) or end() was requested;
//      the first frame after startAnimation() uses dt = 0;
//   2. a pending scene change (runWithScene / replaceScene) takes effect: the old scene
//      exits, is cleaned up and released (unless a transition keeps it a while), the new
//      one enters;
//   3. the scheduler: actions, then per-frame updates, then timed selectors;
//   4. with a renderer: beginFrame(black), visit of the running scene, endFrame;
//   5. the autorelease pool is drained; the frame counter goes up.
// replaceScene called during a frame therefore changes nothing until the next frame.
//
// Design resolution, exact fit: the design area (800 x 480 in the game) is stretched over
// the whole frame, each axis on its own. scaleX = frame width / design width, likewise y.
// Window pixels (origin top-left, y down) convert to design points (y up) with
// convertToDesign. Default: frame and design 800 x 480.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/ActionManager.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class Renderer;
class Scene;

class Director {
public:
    static Director* getInstance();
    // Back to a clean director (tests, and the end of a run): the scenes exit, are cleaned
    // up and released; every action, schedule and touch handler is removed; the pool is
    // drained; sizes, interval and counters return to their defaults. The renderer is kept.
    static void purge();

    // The first scene; takes effect at the start of the next frame (like replaceScene).
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame. Pass a TransitionFade for a fade.
    void replaceScene(Scene* scene);
    // The running scene (a transition while one runs); null before the first frame.
    Scene* getRunningScene() const { return runningScene_; }
    // The scene waiting to take over at the next frame, if any.
    Scene* getNextScene() const { return nextScene_; }
    bool isInTransition() const;

    // Window (GL view) size in pixels.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // Exact fit only.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize_; }
    // The design size: what the game calls the window size.
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    float getScaleX() const;
    float getScaleY() const;
    // Window pixel (origin top-left, y down) to design point (origin bottom-left, y up).
    Vec2 convertToDesign(const Vec2& windowPixel) const;
    // Design point to window pixel.
    Vec2 convertToWindow(const Vec2& designPoint) const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }

    // Asks the main loop to end; safe to call from any thread.
    void end() { endRequested_.store(true); }
    bool isEndRequested() const { return endRequested_.load(); }

    // One frame of dt seconds (see above).
    void mainLoop(float dt);
    // The frame time of the frame being run (0 after a resume).
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    // Not owned. Null: frames are updated but not drawn.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    TouchDispatcher* getTouchDispatcher() { return &touchDispatcher_; }

private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void applyNextScene();
    void teardown();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    Renderer* renderer_ = nullptr;
    Scene* runningScene_ = nullptr;  // retained
    Scene* nextScene_ = nullptr;     // retained
    Size frameSize_{800.0f, 480.0f};
    Size designSize_{800.0f, 480.0f};
    double animationInterval_ = 1.0 / 60.0;
    float deltaTime_ = 0.0f;
    uint64_t totalFrames_ = 0;
    bool animating_ = true;
    bool nextDeltaTimeZero_ = false;
    std::atomic<bool> endRequested_{false};
};

} // namespace engine
