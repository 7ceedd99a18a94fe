/*
 * Shakes a node around its resting place, either as an action (CCShake) or from a node's own frame
 * update (ScreenShake). Both note the target's position at the start, place it at that position
 * plus a fresh random offset on each step, and put it back at the end. Since offsets are added to
 * the noted position and not to the current one, they do not add up to a drift.
 */
#include "extension/advance/CCShake.h"

#include "engine/Node.h"
#include "engine/Random.h"

namespace {

// A uniform number in [0, 1): a 31-bit random integer divided by 2^31.
float unitRandom()
{
    return static_cast<float>(engine::lrand48()) / 2147483648.0f;
}

} // namespace

CCShake* CCShake::create(float duration, float strength)
{
    return createWithStrength(duration, strength, strength);
}

CCShake* CCShake::createWithStrength(float duration, float strengthX, float strengthY)
{
    CCShake* shake = new CCShake();
    shake->initWithDuration(duration, strengthX, strengthY);
    shake->autorelease();
    return shake;
}

bool CCShake::initWithDuration(float duration, float strengthX, float strengthY)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_fStrengthX = strengthX;
    m_fStrengthY = strengthY;
    return true;
}

void CCShake::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    // Taken at the start and not at creation, so the target may move before the action runs.
    m_fInitialX = target->getPositionX();
    m_fInitialY = target->getPositionY();
}

void CCShake::update(float t)
{
    engine::Node* target = getTarget();
    if (!target) return;
    const float dx = jitter(m_fStrengthX, t);
    const float dy = jitter(m_fStrengthY, t);
    target->setPosition(m_fInitialX + dx, m_fInitialY + dy);
}

void CCShake::stop()
{
    // The target is put back before the base class ends the action, while getTarget() can still
    // give it.
    if (engine::Node* target = getTarget()) target->setPosition(m_fInitialX, m_fInitialY);
    ActionInterval::stop();
}

CCShake* CCShake::clone() const
{
    // The noted position is not copied; the clone takes its own when it starts.
    return createWithStrength(getDuration(), m_fStrengthX, m_fStrengthY);
}

float CCShake::jitter(float strength, float t)
{
    // A random 0.75 with strength 10 at t 0.5 gives (15 - 10) * 0.5 = 2.5.
    return (unitRandom() * 2 * strength - strength) * t;
}

ScreenShake* ScreenShake::create(std::function<void()> onFinished)
{
    auto* shake = new ScreenShake();
    shake->autorelease();
    shake->m_fnFinished = std::move(onFinished);
    // Updates are scheduled once and run on between shakes, where update() returns at once for
    // lack of a target.
    shake->scheduleUpdate();
    return shake;
}

void ScreenShake::onExit()
{
    // A shake cut short by leaving the scene still ends, so its owner is not left waiting.
    if (isShaking()) {
        cancel();
        if (m_fnFinished) m_fnFinished();
    }
    engine::Node::onExit();
}

void ScreenShake::start(engine::Node* target, float duration, float strengthX, float strengthY)
{
    // A running shake is undone before the position is read. Without this, a hit while a target
    // from x 100 stands at 104 would make 104 its new resting place. A null target therefore just
    // ends the current shake.
    cancel();
    if (!target) return;
    m_pTarget = target;
    m_fDuration = duration;
    m_fElapsed = 0;
    m_fStrengthX = strengthX;
    m_fStrengthY = strengthY;
    m_fInitialX = target->getPositionX();
    m_fInitialY = target->getPositionY();
}

void ScreenShake::cancel()
{
    if (!m_pTarget) return;
    m_pTarget->setPosition(m_fInitialX, m_fInitialY);
    m_pTarget = nullptr;
}

void ScreenShake::update(float dt)
{
    if (!m_pTarget) return;
    m_fElapsed += dt;
    // A duration of 0 fails this test on the first step, so the shake ends without the division
    // below.
    if (m_fElapsed < m_fDuration) {
        const float t = m_fElapsed / m_fDuration;
        const float dx = CCShake::jitter(m_fStrengthX, t);
        const float dy = CCShake::jitter(m_fStrengthY, t);
        m_pTarget->setPosition(m_fInitialX + dx, m_fInitialY + dy);
        return;
    }
    // The shake is over before the callback runs, so the callback sees isShaking() false and can
    // start a new one.
    cancel();
    if (m_fnFinished) m_fnFinished();
}
