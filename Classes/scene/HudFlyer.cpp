/*
 * Moves one sprite along a short path by stepping it every frame. fly copies the legs, places the
 * sprite and starts leg 0; startLeg notes where the leg begins, and update interpolates from there
 * until the last leg takes the sprite off its layer. m_nLeg ties them together: below 0, update
 * does nothing.
 */
#include "scene/HudFlyer.h"

#include <algorithm>
#include <cmath>

HudFlyer* HudFlyer::create(const char* frame)
{
    auto* flyer = new HudFlyer();
    flyer->autorelease();
    return flyer->initWithSpriteFrameName(frame) ? flyer : nullptr;
}

float HudFlyer::eased(Ease ease, float t)
{
    switch (ease) {
    case Ease::BackOut: {
        constexpr float s = 1.70158f;
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::ExponentialIn:
        return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
    case Ease::Linear:
        break;
    }
    return t;
}

void HudFlyer::onEnter()
{
    engine::Sprite::onEnter();
    scheduleUpdate();  // on the scheduler of the scene it joins; does nothing once scheduled
}

void HudFlyer::fly(engine::Node* layer, int z, const engine::Vec2& from, float scale, const Leg* legs, int legCount)
{
    if (!layer || !legs || legCount <= 0) return;
    m_nLegs = std::min(legCount, kMaxLegs);
    std::copy(legs, legs + m_nLegs, m_aLegs);
    setPosition(from);
    setScale(scale);
    if (getParent() != layer) {
        removeFromParentAndCleanup(false);
        layer->addChild(this, z);
    } else {
        layer->reorderChild(this, z);
    }
    startLeg(0);
}

// Takes its start from the sprite's current place and scale, so each leg joins the end of the one
// before, and fly must set both first.
void HudFlyer::startLeg(int leg)
{
    m_nLeg = leg;
    m_fLegTime = 0;
    m_tLegFrom = getPosition();
    m_fLegFromScale = getScaleX();
}

void HudFlyer::update(float dt)
{
    if (m_nLeg < 0) return;
    m_fLegTime += dt;
    for (;;) {
        const Leg& leg = m_aLegs[m_nLeg];
        const float time = std::min(m_fLegTime, leg.seconds);
        // A leg of no length jumps straight to its end.
        const float t = leg.seconds > 0 ? time / leg.seconds : 1.0f;
        if (!leg.holds) setPosition(m_tLegFrom + (leg.to - m_tLegFrom) * eased(leg.ease, t));
        const float scaleSeconds = leg.scaleSeconds > 0 ? std::min(leg.scaleSeconds, leg.seconds) : leg.seconds;
        const float s = scaleSeconds > 0 ? std::min(1.0f, time / scaleSeconds) : 1.0f;
        setScale(m_fLegFromScale + (leg.scale - m_fLegFromScale) * s);
        if (m_fLegTime < leg.seconds) return;
        // With a leg of 0.25 s and 0.30 s elapsed, 0.05 s is carried over and played at once by
        // the loop, so long frames do not stretch the flight.
        const float over = m_fLegTime - leg.seconds;  // goes on into the next leg
        if (m_nLeg + 1 >= m_nLegs) {
            m_nLeg = -1;
            // Kept scheduled (only paused off the layer) and owned by the HUD for the next
            // flight: a fresh schedule would cost the heap.
            removeFromParentAndCleanup(false);
            return;
        }
        startLeg(m_nLeg + 1);
        m_fLegTime = over;
    }
}
