// Sequence: runs its children one after the other on the same target.
#include "engine/ActionInterval.h"

#include "ActionCreate.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create({first, second});
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return createAction<Sequence>(
        [&](Sequence& a) { return a.initWithActions(actions.begin(), actions.size()); });
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAction<Sequence>(
        [&](Sequence& a) { return a.initWithActions(actions.data(), actions.size()); });
}

bool Sequence::initWithActions(const FiniteTimeAction* const* actions, std::size_t count)
{
    std::size_t used = 0;
    while (used < count && actions[used]) ++used;
    if (used == 0) return false;

    children_.reserve(used);
    float total = 0.0f;
    for (std::size_t i = 0; i < used; ++i) {
        FiniteTimeAction* action = const_cast<FiniteTimeAction*>(actions[i]);
        const float start = total;
        total += std::max(0.0f, action->getDuration());
        action->retain();
        children_.push_back({action, start, total});
    }
    return ActionInterval::initWithDuration(total);
}

Sequence::~Sequence()
{
    for (Child& child : children_) child.action->release();
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(children_.size());
    for (const Child& child : children_) copies.push_back(child.action->clone());
    return Sequence::create(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(children_.size());
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        FiniteTimeAction* back = it->action->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return Sequence::create(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    currentFired_ = false;
    running_ = true;
}

void Sequence::update(float t)
{
    const float elapsed = t * getDuration();
    // Steady frames: the running child goes on. Its entry is copied into this object, so
    // such a step reads no memory but this sequence and the child.
    if (running_ && currentStarted_ && (activeIsLast_ || elapsed < active_.end) &&
        active_.end > active_.start) {
        active_.action->update(std::max(0.0f, (elapsed - active_.start) / (active_.end - active_.start)));
        return;
    }
    const std::size_t last = children_.size() - 1;
    // A child's call-back may stop this sequence (its node removed with clean-up): every
    // call into a child is followed by a check of running_.
    while (running_) {
        Child& child = children_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            currentFired_ = false;
            active_ = child;
            activeIsLast_ = current_ == last;
            child.action->startWithTarget(getTarget());
            if (!running_) return;
        }
        if (current_ < last && elapsed >= child.end) {
            // This child's time is over (perhaps jumped over by a long frame): end it.
            if (!currentFired_ || child.end > child.start) child.action->update(1.0f);
            if (!running_) return;
            child.action->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        const float length = child.end - child.start;
        if (length <= 0.0f) {
            if (!currentFired_) {
                currentFired_ = true;
                child.action->update(1.0f);
            }
        } else {
            // Past the end only under an overshooting ease, and then only for the last child.
            child.action->update(std::max(0.0f, (elapsed - child.start) / length));
        }
        return;
    }
}

void Sequence::stop()
{
    if (running_) {
        running_ = false;
        if (currentStarted_) {
            currentStarted_ = false;
            children_[current_].action->stop();
        }
    }
    ActionInterval::stop();
}

} // namespace engine
