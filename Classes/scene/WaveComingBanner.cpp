/*
 * Plays the banner as a function of one clock, m_fElapsed: play sets it to 0 and puts the three
 * parts on the layer, and update derives every position and opacity from it. The bars come off at
 * 2.9 s and the caption, which is the banner itself, at 3.2 s. Between waves the parts have no
 * parent, so they live on references: the banner holds the bars, and the caller must hold the
 * banner.
 */
#include "scene/WaveComingBanner.h"

#include <algorithm>

namespace {

constexpr float kTopY = 319.5f;
constexpr float kBottomY = 249;
constexpr float kMiddleY = 284.5f;
constexpr float kCentreX = 400;
// Each bar leaves on the side it came from. It covers 600 units coming in and 800 going out in the
// same 0.3 s, so it leaves faster.
constexpr float kTopFromX = -200, kTopToX = -400;
constexpr float kBottomFromX = 1000, kBottomToX = 1200;
constexpr int kBarsZ = 99, kCaptionZ = 98;

// A bar's x at time t: from `in` to the centre, held, then on to `out`.
float barX(float t, float in, float out)
{
    // For the top bar, t = 0.15 is half the slide in, giving -200 + 600 * 0.5 = 100. Leaving
    // starts at 2.6, so t = 2.75 gives 400 - 800 * 0.5 = 0.
    constexpr float slide = WaveComingBanner::kSlideSeconds;
    constexpr float outFrom = slide + WaveComingBanner::kHoldSeconds;
    if (t < slide) return in + (kCentreX - in) * (t / slide);
    if (t < outFrom) return kCentreX;
    return kCentreX + (out - kCentreX) * std::min(1.0f, (t - outFrom) / slide);
}

float captionOpacity(float t)
{
    const float shown = t - WaveComingBanner::kCaptionDelay;
    if (shown <= 0) return 0;
    const float fade = WaveComingBanner::kCaptionFadeSeconds;
    // Rises for 1.5 s and falls at once for 1.5 s, with no hold: the peak of 255 is at t = 1.7,
    // and both t = 0.95 and t = 2.45 give 127.5.
    const float level = shown < fade ? shown / fade : 1.0f - (shown - fade) / fade;
    return 255.0f * std::clamp(level, 0.0f, 1.0f);
}

void putOn(engine::Node* layer, engine::Node* part, int z)
{
    // A part already on this layer stays, which is what lets a running banner restart. Otherwise
    // it leaves its old parent first, without cleanup so that its schedule survives.
    if (part->getParent() == layer) return;
    part->removeFromParentAndCleanup(false);
    layer->addChild(part, z);
}

} // namespace

WaveComingBanner* WaveComingBanner::create()
{
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("tishikuang01.png");
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("tishikuang02.png");
    auto* banner = new WaveComingBanner();
    banner->autorelease();
    if (!top || !bottom || !banner->initWithSpriteFrameName("tishikuang03.png")) return nullptr;
    banner->m_pTop = top;
    banner->m_pBottom = bottom;
    // Retained only once all three frames are found, so the failure return above has nothing to
    // release.
    top->retain();
    bottom->retain();
    return banner;
}

WaveComingBanner::~WaveComingBanner()
{
    engine::safeRelease(m_pTop);
    engine::safeRelease(m_pBottom);
}

void WaveComingBanner::onEnter()
{
    engine::Sprite::onEnter();
    scheduleUpdate();  // on the scheduler of the scene it joins; does nothing once scheduled
}

void WaveComingBanner::play(engine::Node* layer)
{
    if (!layer) return;
    m_fElapsed = 0;
    putOn(layer, this, kCaptionZ);
    putOn(layer, m_pTop, kBarsZ);
    putOn(layer, m_pBottom, kBarsZ);
    // Puts the parts at their starting places at once; otherwise they could be drawn where the
    // last run left them.
    update(0);
}

void WaveComingBanner::update(float dt)
{
    if (m_fElapsed < 0) return;
    m_fElapsed += dt;
    const float t = m_fElapsed;
    // Tested apart from the end of the caption, so one long step past 3.2 s clears the bars and
    // the caption in the same call.
    if (t >= kBarsSeconds) {
        m_pTop->removeFromParentAndCleanup(false);
        m_pBottom->removeFromParentAndCleanup(false);
    } else {
        m_pTop->setPosition(engine::Vec2(barX(t, kTopFromX, kTopToX), kTopY));
        m_pBottom->setPosition(engine::Vec2(barX(t, kBottomFromX, kBottomToX), kBottomY));
    }
    if (t >= kSeconds) {
        m_fElapsed = -1;
        // Kept scheduled (only paused off the layer) and owned by the caller for the next
        // wave: a fresh schedule would cost the heap.
        removeFromParentAndCleanup(false);
        return;
    }
    setPosition(engine::Vec2(kCentreX, kMiddleY));
    setOpacity(static_cast<uint8_t>(captionOpacity(t)));
}
