/*
 * Plays the frames of an Animation on a Sprite as an interval action. Initialisation turns the
 * frames' delay units into start fractions of one pass, and update shows the frames whose fraction
 * has been reached. nextFrame_ and executedLoops_ carry the position from one update to the next,
 * so startWithTarget must reset them before a run. If the animation asks for it, the sprite's
 * first frame is kept at the start and put back by stop.
 */
#include "engine/Animate.h"

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation)
{
    Animate* action = new (std::nothrow) Animate();
    if (action && action->initWithAnimation(animation)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

Animate::~Animate()
{
    safeRelease(originalFrame_);
    safeRelease(animation_);
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation || animation->getFrames().empty()) {
        assertLog("Animate: animation is null or has no frames");
        return false;
    }
    // Zero loops counts as one here and in update; the two must agree, since the duration is
    // stretched by the same number that update later splits it by.
    const float loops = static_cast<float>(animation->getLoops() == 0 ? 1 : animation->getLoops());
    if (!ActionInterval::initWithDuration(animation->getDuration() * loops)) return false;
    retainAssign(animation_, animation);
    splitTimes_.clear();
    splitTimes_.reserve(animation->getFrames().size());
    const float total = animation->getTotalDelayUnits();
    float units = 0.0f;
    // Each entry is the share of a pass that lies before its frame: delays of 1, 1 and 2 units
    // give 0, 0.25 and 0.5. With a total of zero all entries are 0, so the frames fall due
    // together and the last one stays.
    for (const Animation::Frame& frame : animation->getFrames()) {
        splitTimes_.push_back(total > 0.0f ? units / total : 0.0f);
        units += frame.delayUnits;
    }
    return true;
}

Animate* Animate::clone() const
{
    return Animate::create(animation_);
}

Animate* Animate::reverse() const
{
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        frames.push_back(it->spriteFrame);
    Animation* reversed = Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    // The restore flag is not among the arguments of createWithSpriteFrames, so it has to be
    // carried over by hand.
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return Animate::create(reversed);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    safeRelease(originalFrame_);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite->displayFrame();
        // Our own reference keeps the frame alive while the sprite shows others.
        if (originalFrame_) originalFrame_->retain();
    }
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::stop()
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite && originalFrame_) sprite->setDisplayFrame(originalFrame_);
    safeRelease(originalFrame_);
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite) return;
    const unsigned int loops = animation_->getLoops() == 0 ? 1 : animation_->getLoops();
    // The end is left out of the loop mapping: with 2 loops, t = 1 would become 2.0, start a third
    // pass and finish on the first frame. Before that, 3 loops at t = 0.5 give 1.5, which is loop
    // 1 at fraction 0.5.
    if (t < 1.0f) {
        t *= static_cast<float>(loops);
        const unsigned int loop = static_cast<unsigned int>(t);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        t = std::fmod(t, 1.0f);
    }
    const auto& frames = animation_->getFrames();
    const int count = static_cast<int>(frames.size());
    // A long time step can make several frames due; they are set in order and the last one
    // remains. Frames already passed in this loop are not set again.
    for (int i = nextFrame_; i < count; ++i) {
        if (splitTimes_[i] > t) break;
        sprite->setDisplayFrame(frames[i].spriteFrame);
        nextFrame_ = i + 1;
    }
}

} // namespace engine
