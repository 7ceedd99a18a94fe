// Ease wrappers: an interval action run with its time fraction bent by an easing curve.
#pragma once

#include "engine/Action.h"

namespace engine {

// Base of the easing wrappers: starts, stops and updates the inner action with ease(t).
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return inner_; }
    // The easing curve: maps the elapsed fraction to the fraction given to the inner action.
    virtual float ease(float t) const = 0;

protected:
    // Creates the wrapper of type E around `action` (null when action is null).
    template <typename E>
    static E* wrap(ActionInterval* action)
    {
        E* ease = new (std::nothrow) E();
        if (ease && ease->initWithAction(action)) {
            ease->autorelease();
            return ease;
        }
        delete ease;
        return nullptr;
    }

    ActionInterval* inner_ = nullptr;
};

// Back-out: overshoots a little past the end and settles (s = 1.70158):
// t' = t - 1; t'^2 ((s + 1) t' + s) + 1.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionInterval* reverse() const override;  // no back-in here: null
    float ease(float t) const override;
};

// Exponential-in: 0 at t = 0, else 2^(10 (t - 1)). No offset is subtracted, so t = 1
// lands exactly on the end (the step at t = 0+ is 2^-10, under a thousandth).
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    EaseExponentialIn* clone() const override;
    ActionInterval* reverse() const override;  // exponential-out of the reversed action
    float ease(float t) const override;
};

// Exponential-out: 1 at t = 1, else 1 - 2^(-10 t).
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
    ActionInterval* reverse() const override;  // exponential-in of the reversed action
    float ease(float t) const override;
};

// Sine-out: sin(t pi / 2).
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    ActionInterval* reverse() const override;  // no sine-in here: null
    float ease(float t) const override;
};

} // namespace engine
