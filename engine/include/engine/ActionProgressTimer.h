// Progress actions: move a ProgressTimer's percentage over time (cool-downs, loading).
// A zero duration reaches the end on the first step. Targets that are not progress
// timers are left unchanged.
#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// From the timer's percentage when started to `percent`. A timer standing at 100 starts
// from 0, so a repeated cool-down runs again instead of standing still.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressTo() = default;
    float to_ = 0.0f;
    float from_ = 0.0f;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool initWithDuration(float duration, float fromPercent, float toPercent);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

private:
    ProgressFromTo() = default;
    float from_ = 0.0f;
    float to_ = 0.0f;
};

} // namespace engine
