/*
 * Two interval actions that move a ProgressTimer's percentage in a straight line over time.
 * ProgressTo reads its starting value from the target when it starts, while ProgressFromTo has
 * both ends fixed at creation and can therefore be reversed. On a target that is not a
 * ProgressTimer, update does nothing.
 */
#include "engine/ActionProgressTimer.h"

#include "engine/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent)
{
    ProgressTo* action = new (std::nothrow) ProgressTo();
    if (action && action->initWithDuration(duration, percent)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool ProgressTo::initWithDuration(float duration, float percent)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    to_ = percent;
    return true;
}

ProgressTo* ProgressTo::clone() const
{
    // from_ is not copied, because each start reads it from the target again.
    return ProgressTo::create(getDuration(), to_);
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    from_ = timer ? timer->getPercentage() : 0.0f;
    // A full timer starts over from empty: at 100 with a goal of 50 it runs from 0 up to 50, not
    // down.
    if (from_ >= 100.0f) from_ = 0.0f;
}

void ProgressTo::update(float t)
{
    // From 20 to 80, t = 0.5 gives 50. The goal is not limited here but by setPercentage: from 0
    // to 150 the timer is full at two thirds of the time.
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget())) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    ProgressFromTo* action = new (std::nothrow) ProgressFromTo();
    if (action && action->initWithDuration(duration, fromPercent, toPercent)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercent, float toPercent)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    from_ = fromPercent;
    to_ = toPercent;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const
{
    return ProgressFromTo::create(getDuration(), from_, to_);
}

ProgressFromTo* ProgressFromTo::reverse() const
{
    // Swapping the ends is enough, since the movement is linear.
    return ProgressFromTo::create(getDuration(), to_, from_);
}

void ProgressFromTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget())) timer->setPercentage(from_ + (to_ - from_) * t);
}

} // namespace engine
