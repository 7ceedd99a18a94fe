// The easing wrappers: back-out, exponential in and out, sine out.
#include "engine/ActionEase.h"

#include <cmath>

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action) return false;
    if (!ActionInterval::initWithDuration(action->getDuration())) return false;
    retainAssign(inner_, action);
    return true;
}

ActionEase::~ActionEase()
{
    safeRelease(inner_);
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t)
{
    // The eased value may pass 1, as with EaseBackOut, so the inner action has to cope with an
    // overshoot.
    inner_->update(ease(t));
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

namespace {
template <typename E>
E* wrapClone(const ActionInterval* inner)
{
    // The inner action is cloned too, because each run keeps its state there and two wrappers must
    // not share it.
    return E::create(inner->clone());
}
} // namespace

// ---- EaseBackOut ----

EaseBackOut* EaseBackOut::create(ActionInterval* action)
{
    return wrap<EaseBackOut>(action);
}

EaseBackOut* EaseBackOut::clone() const
{
    return wrapClone<EaseBackOut>(inner_);
}

ActionInterval* EaseBackOut::reverse() const
{
    // Null means no reverse; callers such as EaseExponentialIn::reverse test for it.
    return nullptr;
}

float EaseBackOut::ease(float t) const
{
    constexpr float s = 1.70158f;
    const float u = t - 1.0f;
    // Gives 0 at t = 0, about 1.088 at 0.5 and 1 at the end, so the motion overshoots and settles
    // back.
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

// ---- EaseExponentialIn ----

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action)
{
    return wrap<EaseExponentialIn>(action);
}

EaseExponentialIn* EaseExponentialIn::clone() const
{
    return wrapClone<EaseExponentialIn>(inner_);
}

ActionInterval* EaseExponentialIn::reverse() const
{
    ActionInterval* back = inner_->reverse();
    // Played backwards the curve is 1 - 2^(-10t), which is the exponential out ease, so the
    // wrapper type swaps.
    return back ? EaseExponentialOut::create(back) : nullptr;
}

float EaseExponentialIn::ease(float t) const
{
    // The formula alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
    return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
}

// ---- EaseExponentialOut ----

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action)
{
    return wrap<EaseExponentialOut>(action);
}

EaseExponentialOut* EaseExponentialOut::clone() const
{
    return wrapClone<EaseExponentialOut>(inner_);
}

ActionInterval* EaseExponentialOut::reverse() const
{
    ActionInterval* back = inner_->reverse();
    return back ? EaseExponentialIn::create(back) : nullptr;
}

float EaseExponentialOut::ease(float t) const
{
    // Pinned at the end, where the formula reaches only about 0.999.
    return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}

// ---- EaseSineOut ----

EaseSineOut* EaseSineOut::create(ActionInterval* action)
{
    return wrap<EaseSineOut>(action);
}

EaseSineOut* EaseSineOut::clone() const
{
    return wrapClone<EaseSineOut>(inner_);
}

ActionInterval* EaseSineOut::reverse() const
{
    return nullptr;
}

float EaseSineOut::ease(float t) const
{
    // A quarter sine wave: t = 0.5 gives about 0.707.
    return std::sin(t * 1.57079632679f);
}

} // namespace engine
