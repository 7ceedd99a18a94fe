/*
 * Restarts one additive sprite per shot: fire() sets its picture, pose and clock, and update()
 * works out scale and opacity from the time elapsed until it leaves its parent. fire() does not
 * put the sprite on a parent, so the caller does that, and the clock waits meanwhile.
 */
#include "sprite/MuzzleFlash.h"

#include <new>

#include "engine/SpriteFrameCache.h"

namespace {
constexpr float kStartScale = 0.3f;
}

MuzzleFlash* MuzzleFlash::createOwned()
{
    MuzzleFlash* flash = new (std::nothrow) MuzzleFlash();
    if (flash && flash->init()) return flash;
    delete flash;
    return nullptr;
}

bool MuzzleFlash::init()
{
    if (!engine::Sprite::init()) return false;
    setAnchorPoint(engine::Vec2(0.04519774f, 0.5f));
    setBlendFunc(engine::BlendFunc::additive());
    return true;
}

engine::Color3B MuzzleFlash::tintOfGun(int gunType)
{
    if (gunType < 0 || gunType >= 16) return engine::Color3B::white();
    static const engine::Color3B tiers[4] = {{255, 255, 255}, {255, 228, 168}, {255, 186, 120}, {190, 226, 255}};
    // Four gun types share a colour: type 6 gives 6 / 4 = 1, the second one.
    return tiers[gunType / 4];
}

void MuzzleFlash::fire(const std::string& frame, const engine::Vec2& at, float radians, float sx, float sy,
                       const engine::Color3B& tint)
{
    if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) {
        setDisplayFrame(f);
    } else {
        // A reused flash would otherwise show the last shot's picture.
        setTextureRect(engine::Rect());
    }
    setBlendFunc(engine::BlendFunc::additive());
    setPosition(at);
    setRotation(-radians * engine::kRadiansToDegrees);
    setScale(kStartScale);
    setOpacity(255);
    setColor(tint);
    m_fScaleX = sx;
    m_fScaleY = sy;
    m_fElapsed = 0.0f;
    scheduleUpdate();
}

void MuzzleFlash::update(float dt)
{
    if (!getParent()) return;
    m_fElapsed += dt;
    // With sx 1.0, at 0.02 s grow is 0.5 and the x scale 0.3 + 0.7 * 0.5 = 0.65.
    const float grow = m_fElapsed >= kGrow ? 1.0f : m_fElapsed / kGrow;
    setScaleX(kStartScale + (m_fScaleX - kStartScale) * grow);
    setScaleY(kStartScale + (m_fScaleY - kStartScale) * grow);
    const float fadeStart = kGrow + kHold;
    if (m_fElapsed > fadeStart) {
        float fade = (m_fElapsed - fadeStart) / kFade;
        // A long frame can overshoot the fade; the clamp keeps the opacity from going below 0
        // before the cast.
        if (fade > 1.0f) fade = 1.0f;
        setOpacity(static_cast<uint8_t>(255.0f * (1.0f - fade)));
    }
    // Off the map without clean-up: the flash keeps its update for the next shot.
    if (m_fElapsed >= kGrow + kHold + kFade) removeFromParentAndCleanup(false);
}
