// Action: the base classes of everything a node runs with runAction (timed changes,
// instant call-backs, composites and the game's own actions).
//
// Life of an action, as the ActionManager drives it:
//   node->runAction(a)   the manager retains `a` and calls a->startWithTarget(node) at once;
//   every frame          a->step(dt) while the node is not paused, then a->isDone();
//   when done            a->stop(), then the manager releases it;
//   when ended early     a->stop() too: stopAllActions, stopAction, removal with clean-up,
//                        Node::cleanup. Every action that changes its target must leave it
//                        in a consistent state in stop() (the screen shake puts the node back).
// stop() may run while the action is inside its own step (a call-back of a sequence stops
// the actions of its node): after stop() the action must not touch its target any more.
// The manager never calls stop() twice for one run, and never steps a stopped action.
#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    ~Action() override;

    // A new, autoreleased copy that has not been started (the copy protocol).
    virtual Action* clone() const = 0;
    // A new, autoreleased action that undoes this one, or null when there is none.
    virtual Action* reverse() const { return nullptr; }

    // Remembers the node; overrides call the base first, then read the node's start state.
    virtual void startWithTarget(Node* target);
    // Clears the target. Overrides do their own ending first, then call the base.
    virtual void stop();
    // One frame of `dt` seconds.
    virtual void step(float dt);
    // Applies the state at time fraction t (0 = start, 1 = end). Instant actions fire here.
    virtual void update(float t);
    virtual bool isDone() const;

    // The node the action changes right now (null before the start and after the stop).
    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was started with (composites hand their target to children).
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    // Tags are optional labels (-1 = none): Node::getActionByTag / stopActionByTag.
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action();

    Node* target_ = nullptr;          // weak: the manager keeps the node alive while it runs
    Node* originalTarget_ = nullptr;  // weak
    int tag_ = -1;
};

// An action with a duration in seconds (instant actions have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;
    float duration_ = 0.0f;
};

// An action that runs over `duration` seconds.
// Timing: the first step after the start applies t = 0 (elapsed 0, the frame time of that
// step is not counted); each later step adds dt; t = min(1, elapsed / duration). The action
// is done once elapsed >= duration, after update(1) has been applied. A duration of 0 (or
// below) is done on its first step, which applies t = 1, without any division by zero.
class ActionInterval : public FiniteTimeAction {
public:
    // Sets the duration (negative becomes 0). Concrete init functions call this first.
    bool initWithDuration(float duration);

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    // Seconds counted since the start (0 until the second step).
    float getElapsed() const { return elapsed_; }
    // True until the first step after a start.
    bool isFirstTick() const { return firstTick_; }

protected:
    ActionInterval() = default;
    float elapsed_ = 0.0f;
    bool firstTick_ = true;
};

// An action that does its whole work in one step (update(1)) and is then done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() = default;
    bool done_ = false;
};

} // namespace engine
