/*
 * Turns time into progress for actions. An interval passes update a value from 0 to 1, while an
 * instant action passes 1 in its step and is finished. startWithTarget comes before the steps, as
 * it resets the progress and lets an action run again.
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

Action::Action() = default;

Action::~Action() = default;

void Action::startWithTarget(Node* target)
{
    originalTarget_ = target;
    target_ = target;
}

void Action::stop()
{
    target_ = nullptr;
}

void Action::step(float dt)
{
    (void)dt;
}

void Action::update(float t)
{
    (void)t;
}

bool Action::isDone() const
{
    return true;
}

bool ActionInterval::initWithDuration(float duration)
{
    duration_ = duration > 0.0f ? duration : 0.0f;
    elapsed_ = 0.0f;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0f;
    firstTick_ = true;
}

void ActionInterval::step(float dt)
{
    if (firstTick_) {
        // The first step ignores dt: with a duration of 1 and steps of 0.25, update gets 0, 0.25,
        // 0.5, 0.75 and 1.
        firstTick_ = false;
        elapsed_ = 0.0f;
    } else {
        elapsed_ += dt;
    }
    // A zero duration jumps to the end at once instead of dividing by zero.
    float t = duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    update(std::max(0.0f, t));
}

bool ActionInterval::isDone() const
{
    // Without the firstTick_ test a zero duration would be done before its first step.
    return !firstTick_ && elapsed_ >= duration_;
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt)
{
    (void)dt;
    update(1.0f);
    done_ = true;
}

} // namespace engine
