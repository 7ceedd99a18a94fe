// SimpleDPadDelegate: how the HUD reports its two sticks to the stage (the stage implements
// it): the move stick's direction and angle, and the fire stick's angle (or a point).
#pragma once

#include "data/GameTypes.h"
#include "engine/Geometry.h"

class HudLayer;

class SimpleDPadDelegate {
public:
    virtual ~SimpleDPadDelegate() = default;
    virtual void didChangeDirectionTo(HudLayer* hud, EightDirection direction, float radians) = 0;
    virtual void isHoldingDirection(HudLayer* hud, EightDirection direction, float radians) = 0;
    virtual void simpleDPadTouchEnded(HudLayer* hud) = 0;
    virtual void didChangeShootingDir(HudLayer* hud, const engine::Vec2& point) = 0;
    virtual void isHoldingShooting(HudLayer* hud, const engine::Vec2& point) = 0;
    virtual void stopShooting(HudLayer* hud) = 0;
    virtual void didChangeShootingDir(HudLayer* hud, float radians) = 0;
    virtual void isHoldingShooting(HudLayer* hud, float radians) = 0;
};
