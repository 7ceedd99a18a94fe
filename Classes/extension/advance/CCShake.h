// CCShake: an interval action that jitters its target around where it stood, the jitter
// growing to the full strength over the duration; on stop (at the end or when removed early)
// the target is put back exactly where it was.
#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Node.h"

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

    // One axis's jitter at normalised time t: uniform in [-strength, strength) scaled by t.
    static float jitter(float strength, float t);

private:
    float m_fStrengthX = 0;
    float m_fStrengthY = 0;
    float m_fInitialX = 0;
    float m_fInitialY = 0;
};

// The same shake stepped by a node's own frame update instead of an action: made once and
// started again on every hit, so shaking costs the heap nothing. It steps while it is in a
// running scene; leaving the scene ends a shake with the target put back, so the target (not
// retained) must outlive the shake's time on the scene, as the scene above it does.
class ScreenShake : public engine::Node {
public:
    // `onFinished` runs at the end of every shake, also of one cut short by leaving the scene
    // (not of one replaced by a new start).
    static ScreenShake* create(std::function<void()> onFinished);
    void onExit() override;

    void start(engine::Node* target, float duration, float strengthX, float strengthY);
    // Ends a shake at once, the target back in place (no finish call).
    void cancel();
    bool isShaking() const { return m_pTarget != nullptr; }
    void update(float dt) override;

private:
    std::function<void()> m_fnFinished;
    engine::Node* m_pTarget = nullptr;  // while shaking
    float m_fDuration = 0;
    float m_fElapsed = 0;
    float m_fStrengthX = 0;
    float m_fStrengthY = 0;
    float m_fInitialX = 0;
    float m_fInitialY = 0;
};
