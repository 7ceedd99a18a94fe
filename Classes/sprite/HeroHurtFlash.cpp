#include "sprite/HeroHurtFlash.h"

#include "engine/Sprite.h"

namespace {

float between(float from, float to, float t) { return from + (to - from) * t; }

} // namespace

HeroHurtFlash* HeroHurtFlash::create()
{
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("fullScreen01.png");
    if (!flash) return nullptr;
    auto* node = new HeroHurtFlash();
    node->autorelease();
    node->m_pFlash = flash;
    flash->retain();
    flash->setPosition(engine::Vec2(400, 240));
    node->addChild(flash);
    node->setVisible(false);
    node->scheduleUpdate();
    return node;
}

HeroHurtFlash::~HeroHurtFlash() { engine::safeRelease(m_pFlash); }

void HeroHurtFlash::play()
{
    m_fElapsed = 0;
    m_pFlash->setScale(1.0f);
    m_pFlash->setOpacity(255);
    setVisible(true);
}

void HeroHurtFlash::update(float dt)
{
    if (m_fElapsed < 0) return;
    m_fElapsed += dt;
    const float t = m_fElapsed;
    if (t >= kSeconds) {
        m_fElapsed = -1;
        setVisible(false);
        return;
    }
    if (t < kStepSeconds) m_pFlash->setScale(between(1.0f, 1.02f, t / kStepSeconds));
    else if (t < 2 * kStepSeconds) m_pFlash->setScale(between(1.02f, 1.0f, t / kStepSeconds - 1));
    else if (t < 3 * kStepSeconds) m_pFlash->setScale(between(1.0f, 1.01f, t / kStepSeconds - 2));
    else m_pFlash->setOpacity(static_cast<uint8_t>(255.0f * (1.0f - (t - 3 * kStepSeconds) / kFadeSeconds)));
}
