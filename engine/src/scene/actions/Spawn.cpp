// Spawn: runs its children side by side on the same target.
#include "engine/ActionInterval.h"

#include "ActionCreate.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create({first, second});
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return createAction<Spawn>(
        [&](Spawn& a) { return a.initWithActions(actions.begin(), actions.size()); });
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAction<Spawn>(
        [&](Spawn& a) { return a.initWithActions(actions.data(), actions.size()); });
}

// Children are taken up to the first null, so {a, null, b} gives a spawn of one child. An empty
// list, or one that starts with null, fails here before anything is retained.
bool Spawn::initWithActions(const FiniteTimeAction* const* actions, std::size_t count)
{
    std::size_t used = 0;
    while (used < count && actions[used]) ++used;
    if (used == 0) return false;

    children_.reserve(used);
    float longest = 0.0f;
    for (std::size_t i = 0; i < used; ++i) {
        FiniteTimeAction* action = const_cast<FiniteTimeAction*>(actions[i]);
        // The spawn lasts as long as its longest child: 1, 3 and 2 seconds give 3.
        longest = std::max(longest, action->getDuration());
        // This reference is the one the destructor drops.
        action->retain();
        children_.push_back({action, false});
    }
    return ActionInterval::initWithDuration(longest);
}

Spawn::~Spawn()
{
    for (Child& child : children_) child.action->release();
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(children_.size());
    for (const Child& child : children_) copies.push_back(child.action->clone());
    return Spawn::create(copies);
}

Spawn* Spawn::reverse() const
{
    // Reversed children, each padded in front so that they still end together.
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(children_.size());
    for (const Child& child : children_) {
        FiniteTimeAction* back = child.action->reverse();
        // One child without a reverse makes the whole spawn irreversible.
        if (!back) return nullptr;
        // With children of 1 and 3 seconds, the reversed short one gets a lead of 2 seconds and so
        // runs from 2 to 3, mirroring its first run from 0 to 1.
        const float lead = getDuration() - back->getDuration();
        if (lead > 0.0f) back = Sequence::createWithTwoActions(DelayTime::create(lead), back);
        reversed.push_back(back);
    }
    return Spawn::create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    running_ = true;
    // Flags are cleared in a pass of their own, so none from an earlier run is left when the first
    // child starts.
    for (Child& child : children_) child.ended = false;
    for (Child& child : children_) {
        child.action->startWithTarget(target);
        if (!running_) return;
    }
}

void Spawn::update(float t)
{
    const float duration = getDuration();
    const float elapsed = t * duration;
    for (Child& child : children_) {
        if (!running_) return;
        if (child.ended) continue;
        const float length = child.action->getDuration();
        // In a spawn of 3 seconds, t = 0.5 means 1.5 elapsed, so a child of 1 second ends here. A
        // child without length ends on the first update, which also keeps the division below away
        // from zero.
        if (length <= 0.0f || (length < duration && elapsed >= length)) {
            // A shorter child ends on time (its stop runs then, not with the spawn's).
            child.ended = true;
            child.action->update(1.0f);
            if (!running_) return;
            child.action->stop();
        } else if (length < duration) {
            child.action->update(elapsed / length);
        } else {
            // The longest children follow the spawn's own fraction, overshoot included.
            child.action->update(t);
        }
    }
}

void Spawn::stop()
{
    if (running_) {
        // Cleared before the loop: a child that calls back into stop() does not enter it again,
        // and an update() still under way returns at its next check.
        running_ = false;
        for (Child& child : children_) {
            if (!child.ended) {
                child.ended = true;
                child.action->stop();
            }
        }
    }
    ActionInterval::stop();
}

} // namespace engine
