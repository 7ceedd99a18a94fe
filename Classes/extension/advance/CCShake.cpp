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
    m_fInitialX = target->getPositionX();
    m_fInitialY = target->getPositionY();
}

void CCShake::update(float t)
{
    engine::Node* target = getTarget();
    if (!target) return;
    float dx = (unitRandom() * 2 * m_fStrengthX - m_fStrengthX) * t;
    float dy = (unitRandom() * 2 * m_fStrengthY - m_fStrengthY) * t;
    target->setPosition(m_fInitialX + dx, m_fInitialY + dy);
}

void CCShake::stop()
{
    if (engine::Node* target = getTarget()) target->setPosition(m_fInitialX, m_fInitialY);
    ActionInterval::stop();
}

CCShake* CCShake::clone() const
{
    return createWithStrength(getDuration(), m_fStrengthX, m_fStrengthY);
}
