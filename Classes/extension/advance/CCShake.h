// CCShake: an interval action that jitters its target around where it stood, the jitter
// growing to the full strength over the duration; on stop (at the end or when removed early)
// the target is put back exactly where it was.
#pragma once

#include "engine/Action.h"

class CCShake : public engine::ActionInterval {
public:
    static CCShake* create(float duration, float strength);
    static CCShake* createWithStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;
    CCShake* clone() const override;
    CCShake* reverse() const override { return clone(); }

private:
    float m_fStrengthX = 0;
    float m_fStrengthY = 0;
    float m_fInitialX = 0;
    float m_fInitialY = 0;
};
