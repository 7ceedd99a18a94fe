/*
 * Runs the frame and owns the change of scenes. replaceScene only queues a scene; the next
 * mainLoop swaps it in, then updates the scheduler, draws and drains the autorelease pool, so a
 * scene is not torn down in the middle of its own update. The director holds one reference each
 * for the running and the waiting scene, and these move along with the pointers. It also converts
 * between window pixels and design points, and passes both sizes on to the renderer whenever they
 * are set.
 */
#include "engine/Director.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Transition.h"

namespace engine {

namespace {

constexpr float kDefaultWidth = 800.0f;
constexpr float kDefaultHeight = 480.0f;

} // namespace

Director* Director::getInstance()
{
    // Never destroyed: nodes released during static destruction may still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
{
    scheduler_.setActionManager(&actionManager_);
}

Director::~Director()
{
    teardown();
}

void Director::purge()
{
    Director* director = getInstance();
    // The object itself stays, so pointers from getInstance remain valid; only its state goes back
    // to the defaults.
    director->teardown();
    director->frameSize_ = Size(kDefaultWidth, kDefaultHeight);
    director->designSize_ = Size(kDefaultWidth, kDefaultHeight);
    director->animationInterval_ = 1.0 / 60.0;
    director->deltaTime_ = 0.0f;
    director->totalFrames_ = 0;
    director->animating_ = true;
    director->nextDeltaTimeZero_ = false;
    director->endRequested_.store(false);
    director->touchDispatcher_.setDispatchEvents(true);
    if (director->renderer_) director->renderer_->setDesignSize(director->designSize_, director->frameSize_);
}

void Director::teardown()
{
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_)) {
        // Finish the transition at once so both of its scenes leave the normal way.
        Scene* in = transition->getInScene();
        if (in) {
            // The transition may hold the last other reference to this scene, so the director
            // takes its own before letting the transition go.
            in->retain();
            runningScene_ = in;
            transition->onExit();
            transition->cleanup();
            transition->release();
        }
    }
    if (runningScene_) {
        Scene* scene = runningScene_;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        runningScene_ = nullptr;
        scene->release();
    }
    // The queued reference is dropped without entering the scene.
    if (next) next->release();
    touchDispatcher_.cancelAllTouches();
    touchDispatcher_.removeAllDelegates();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    // Drained last, because the steps above can still autorelease objects, as the action manager
    // does with a node that only it holds.
    AutoreleasePool::shared().drain();
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        assertLog("Director::runWithScene: scene is null");
        return;
    }
    // Only reports: the new scene is still queued below and replaces the running one.
    if (runningScene_) assertLog("Director::runWithScene: a scene is already running; replacing it");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        assertLog("Director::replaceScene: scene is null");
        return;
    }
    // Asking twice for the same scene must not add a second reference.
    if (scene == nextScene_) return;
    scene->retain();
    if (nextScene_) nextScene_->release();  // the later call wins
    nextScene_ = scene;
}

bool Director::isInTransition() const
{
    return dynamic_cast<TransitionScene*>(runningScene_) != nullptr;
}

void Director::applyNextScene()
{
    Scene* next = nextScene_;  // the director's reference moves with it
    // Cleared before any scene callback runs, so a replaceScene made from onExit or onEnter stays
    // queued for the next frame.
    nextScene_ = nullptr;
    if (next == runningScene_) {
        // The running scene already has its reference; this drops the extra one from replaceScene.
        next->release();
        return;
    }

    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_)) {
        // Hand over to the transition's incoming scene: it is already entered.
        Scene* in = transition->getInScene();
        in->retain();
        runningScene_ = in;
        transition->onExit();     // the outgoing scene exits, the incoming one finishes entering
        transition->cleanup();    // the outgoing scene is cleaned up
        transition->release();
        // Undoes the block set when the transition began; if the next scene is a transition too,
        // it is set again below.
        touchDispatcher_.setDispatchEvents(true);
        // The incoming scene was entered during the transition, so going on would call its onEnter
        // a second time.
        if (next == in) {
            next->release();      // the running reference was taken above
            return;
        }
    }

    Scene* old = runningScene_;
    auto* nextTransition = dynamic_cast<TransitionScene*>(next);
    // Under a transition the old scene keeps running and exits later, when the transition itself
    // does.
    if (old && !nextTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    runningScene_ = next;
    if (nextTransition) {
        nextTransition->setOutScene(old);  // keeps it alive and running for the fade
        touchDispatcher_.setDispatchEvents(false);
    }
    // Comes after setOutScene, so that the transition has taken hold of the old scene before the
    // director lets go.
    if (old) old->release();
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::setFrameSize(float width, float height)
{
    frameSize_ = Size(width, height);
    if (renderer_) renderer_->setDesignSize(designSize_, frameSize_);
}

void Director::setDesignResolutionSize(float width, float height)
{
    if (width <= 0.0f || height <= 0.0f) {
        assertLog("Director::setDesignResolutionSize: the size must be positive");
        return;
    }
    designSize_ = Size(width, height);
    if (renderer_) renderer_->setDesignSize(designSize_, frameSize_);
}

float Director::getScaleX() const
{
    return designSize_.width > 0.0f ? frameSize_.width / designSize_.width : 1.0f;
}

float Director::getScaleY() const
{
    return designSize_.height > 0.0f ? frameSize_.height / designSize_.height : 1.0f;
}

Vec2 Director::convertToDesign(const Vec2& windowPixel) const
{
    float sx = getScaleX();
    float sy = getScaleY();
    // A window without width or height gives the origin instead of a division by zero.
    if (sx == 0.0f || sy == 0.0f) return Vec2();
    // Window y grows downwards, design y upwards. With a 1600 by 960 window and an 800 by 480
    // design, pixel (400, 160) becomes (200, 400).
    return Vec2(windowPixel.x / sx, (frameSize_.height - windowPixel.y) / sy);
}

Vec2 Director::convertToWindow(const Vec2& designPoint) const
{
    return Vec2(designPoint.x * getScaleX(), frameSize_.height - designPoint.y * getScaleY());
}

void Director::startAnimation()
{
    // Returning here keeps a needless call from zeroing the next frame's time.
    if (animating_) return;
    animating_ = true;
    // The time spent stopped is not frame time.
    nextDeltaTimeZero_ = true;
}

void Director::stopAnimation()
{
    animating_ = false;
}

void Director::setRenderer(Renderer* renderer)
{
    renderer_ = renderer;
    // A renderer set late still learns the current sizes; null detaches it, and frames then update
    // without drawing.
    if (renderer_) renderer_->setDesignSize(designSize_, frameSize_);
}

void Director::mainLoop(float dt)
{
    // While stopped, a queued scene waits too, and the pool is not drained here.
    if (isEndRequested() || !animating_) return;
    if (nextDeltaTimeZero_) {
        dt = 0.0f;
        nextDeltaTimeZero_ = false;
    }
    if (!(dt > 0.0f)) dt = 0.0f;  // also catches NaN
    deltaTime_ = dt;

    // Swapped before the update, so the new scene is already the one drawn in this frame.
    if (nextScene_) applyNextScene();

    scheduler_.update(dt);

    if (renderer_) {
        renderer_->beginFrame(Color4B(0, 0, 0, 255));
        if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity());
        renderer_->endFrame();
    }

    // After drawing, so that objects autoreleased during the update last until the frame is done.
    // Whatever must live longer has to be retained by then.
    AutoreleasePool::shared().drain();
    ++totalFrames_;
}

} // namespace engine
