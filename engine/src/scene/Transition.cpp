/*
 * Runs a timed change between two retained scenes and, in TransitionFade, hides the switch under a
 * coloured veil. onEnter starts the incoming scene and the updates, update sums frame times until
 * finish asks the director for inScene_, and onExit closes the outgoing scene. Progress from 0 to
 * 1 drives the drawing: the outgoing scene shows below one half, the incoming one from there on.
 */
#include "engine/Transition.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// A fade of t seconds ends on the frame where the summed frame times reach t; the slack
// absorbs the rounding of 1/60 s steps.
constexpr double kTimeSlack = 1e-6;

} // namespace

TransitionScene::~TransitionScene()
{
    safeRelease(inScene_);
    safeRelease(outScene_);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene)
{
    if (!scene || !Scene::init()) return false;
    // A negative or NaN duration becomes 0, which getProgress reads as complete, so the first
    // update finishes.
    duration_ = duration > 0.0f ? duration : 0.0f;
    retainAssign(inScene_, scene);
    return true;
}

float TransitionScene::getProgress() const
{
    if (duration_ <= 0.0f) return 1.0f;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::setOutScene(Scene* scene)
{
    retainAssign(outScene_, scene);
}

void TransitionScene::finish()
{
    if (finished_) return;
    finished_ = true;
    Director* director = Director::getInstance();
    // A scene change asked for meanwhile wins; the director hands over first anyway.
    if (!director->getNextScene()) director->replaceScene(inScene_);
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    if (outScene_) outScene_->onExitTransitionDidStart();
    if (inScene_) inScene_->onEnter();
    scheduleUpdate();
}

void TransitionScene::onExit()
{
    Scene::onExit();
    if (outScene_) outScene_->onExit();
    if (inScene_) inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (outScene_) outScene_->cleanup();
}

void TransitionScene::update(float dt)
{
    if (finished_) return;
    elapsed_ += dt;
    // Compared with the slack, a 0.5 s transition still ends on its 30th step of 1/60 s when
    // rounding leaves the sum just short.
    if (elapsed_ + kTimeSlack >= duration_) finish();
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    // Without an outgoing scene the incoming one is drawn from the start.
    if (outScene_ && getProgress() < 0.5f) {
        outScene_->visit(renderer, nodeToWorld);
    } else if (inScene_) {
        inScene_->visit(renderer, nodeToWorld);
    }
}

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    auto* transition = new (std::nothrow) TransitionFade();
    if (transition && transition->initWithDuration(duration, scene)) {
        transition->color_ = color;
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

uint8_t TransitionFade::getVeilOpacity() const
{
    // Up to full colour at the half, back to clear at the end.
    float p = getProgress();
    // Progress 0.25 and 0.75 both give 0.5, hence opacity 128; at 0.5 the veil is 255, just as the
    // base class swaps the scenes.
    float veil = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
    veil = std::max(0.0f, std::min(1.0f, veil));
    return static_cast<uint8_t>(veil * 255.0f + 0.5f);
}

void TransitionFade::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    TransitionScene::draw(renderer, nodeToWorld);
    uint8_t alpha = getVeilOpacity();
    if (alpha == 0) return;
    Size size = Director::getInstance()->getWinSize();
    Color4B colour(color_, alpha);
    Quad quad;
    // Corners are in the transition's own space, so nodeToWorld moves the veil along with the
    // scenes drawn below it.
    quad.bl = {nodeToWorld.apply(Vec2(0.0f, 0.0f)), colour, Vec2(0.0f, 1.0f)};
    quad.br = {nodeToWorld.apply(Vec2(size.width, 0.0f)), colour, Vec2(1.0f, 1.0f)};
    quad.tl = {nodeToWorld.apply(Vec2(0.0f, size.height)), colour, Vec2(0.0f, 0.0f)};
    quad.tr = {nodeToWorld.apply(Vec2(size.width, size.height)), colour, Vec2(1.0f, 0.0f)};
    renderer.drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
}

} // namespace engine
