// Repeat: runs an action a counted number of times.
#include "engine/ActionInterval.h"

#include "ActionCreate.h"

#include <cmath>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    return createAction<Repeat>([&](Repeat& a) { return a.initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times)
{
    if (!action || times == 0) return false;
    // The whole duration only informs parents; the loops themselves are counted exactly.
    if (!ActionInterval::initWithDuration(float(double(action->getDuration()) * times))) return false;
    retainAssign(inner_, action);
    times_ = times;
    return true;
}

Repeat::~Repeat()
{
    safeRelease(inner_);
}

Repeat* Repeat::clone() const
{
    return Repeat::create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = inner_->reverse();
    return back ? Repeat::create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    loopsDone_ = 0;
    loopElapsed_ = 0.0;
    running_ = true;
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void Repeat::endLoop()
{
    // Last update of this loop, then a fresh start for the next one.
    inner_->update(1.0f);
    if (!running_) return;
    inner_->stop();
    innerRunning_ = false;
    ++loopsDone_;
    if (loopsDone_ < times_) {
        inner_->startWithTarget(getTarget());
        innerRunning_ = true;
    }
}

void Repeat::step(float dt)
{
    if (!running_ || loopsDone_ >= times_) return;
    if (firstTick_) {
        firstTick_ = false;
        dt = 0.0f;  // like every interval action: the first step applies t = 0
    }
    loopElapsed_ += dt;
    const double length = inner_->getDuration();
    while (running_ && loopsDone_ < times_ && loopElapsed_ >= length) {
        loopElapsed_ -= length;
        endLoop();
    }
    if (!running_) return;
    elapsed_ = float(double(loopsDone_) * length + loopElapsed_);  // informative only
    if (loopsDone_ < times_) inner_->update(float(loopElapsed_ / length));
}

void Repeat::update(float t)
{
    // Driven by a parent (a sequence or spawn holding this repeat): t covers all loops.
    advanceTo(double(t) * times_);
}

void Repeat::advanceTo(double loopPosition)
{
    if (!running_) return;
    while (running_ && loopsDone_ < times_ && loopPosition >= double(loopsDone_) + 1.0) endLoop();
    if (running_ && loopsDone_ < times_) inner_->update(float(loopPosition - loopsDone_));
}

void Repeat::stop()
{
    if (running_) {
        running_ = false;
        if (innerRunning_) {
            innerRunning_ = false;
            inner_->stop();
        }
    }
    ActionInterval::stop();
}

bool Repeat::isDone() const
{
    return loopsDone_ >= times_;
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return createAction<RepeatForever>([&](RepeatForever& a) { return a.initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action)
{
    if (!action) return false;
    if (!ActionInterval::initWithDuration(action->getDuration())) return false;
    retainAssign(inner_, action);
    return true;
}

RepeatForever::~RepeatForever()
{
    safeRelease(inner_);
}

RepeatForever* RepeatForever::clone() const
{
    return RepeatForever::create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = inner_->reverse();
    return back ? RepeatForever::create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    loopElapsed_ = 0.0;
    running_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    if (!running_) return;
    if (firstTick_) {
        firstTick_ = false;
        dt = 0.0f;  // like every interval action: the first step applies t = 0
    }
    const double length = inner_->getDuration();
    if (length <= 0.0) {
        // An action without duration runs once per frame.
        inner_->update(1.0f);
        if (!running_) return;
        inner_->stop();
        inner_->startWithTarget(getTarget());
        return;
    }
    loopElapsed_ += dt;
    while (loopElapsed_ >= length) {
        loopElapsed_ -= length;
        inner_->update(1.0f);
        if (!running_) return;
        inner_->stop();
        inner_->startWithTarget(getTarget());
    }
    inner_->update(float(loopElapsed_ / length));
}

void RepeatForever::update(float t)
{
    // Only reached when a parent drives it, which cannot wait forever: one loop then.
    if (running_) inner_->update(t);
}

void RepeatForever::stop()
{
    if (running_) {
        running_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

bool RepeatForever::isDone() const
{
    return false;
}

} // namespace engine
