// MuzzleFlash: the additive flash at a gun's muzzle: it grows from 0.3 to its drawn scale in
// 0.04 s, holds 0.01 s, fades out in 0.03 s and leaves the map. Reused shot after shot.
#pragma once

#include <string>

#include "engine/Sprite.h"

class MuzzleFlash : public engine::Sprite {
public:
    static constexpr float kGrow = 0.04f;
    static constexpr float kHold = 0.01f;
    static constexpr float kFade = 0.03f;

    // One reference for the owner.
    static MuzzleFlash* createOwned();
    bool init() override;

    // Shows `frame` at the point, turned by the aim, aiming for scale (sx, sy), tinted.
    void fire(const std::string& frame, const engine::Vec2& at, float radians, float sx, float sy,
              const engine::Color3B& tint);
    // The flash (and bullet and spark) colour of a gun: white for tier 1, then warmer for tiers 2 and 3 and a cold
    // blue-white for tier 4, so each tier of a family flashes its own way; the gatling and
    // the rocket launcher flash white.
    static engine::Color3B tintOfGun(int gunType);
    bool isFree() const { return getParent() == nullptr; }
    void update(float dt) override;

private:
    float m_fElapsed = 0.0f;
    float m_fScaleX = 0.3f;
    float m_fScaleY = 0.3f;
};
