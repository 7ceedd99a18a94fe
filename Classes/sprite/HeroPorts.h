// HeroSticks, HeroWeapons and HeroStage: what the hero needs of the HUD (the two sticks, the
// move angle it turns in automatic aim, the hit-point bar and the gun change), of the weapon
// manager (the slot in hand) and of the stage (its state, the map, the nearest enemy, boosts,
// the hurt shake, defeat and the walking tutorial's ring). Small interfaces so the hero is
// tested without a HUD or a stage on screen; Classes/scene/StageHeroPorts implements them
// for a battle. A hero without ports stands still and takes no hits.
#pragma once

#include "engine/Geometry.h"
#include "sprite/StagePort.h"

namespace engine {
class Node;
}

class HeroSticks {
public:
    virtual ~HeroSticks() = default;
    virtual bool isMoveHeld() const = 0;  // the move stick is held
    virtual bool isShooting() const = 0;  // the fire stick is held
    // Cosine and sine of the move stick's angle.
    virtual float moveCos() const = 0;
    virtual float moveSin() const = 0;
    // Automatic aim turns the (idle) move angle to the aim.
    virtual void setMoveRadians(float radians) = 0;
    virtual void updateHPSprite() = 0;
    // Puts a slot in hand with the HUD's read-outs (the pick-up guns).
    virtual void changeGun(int slot) = 0;
};

class HeroWeapons {
public:
    virtual ~HeroWeapons() = default;
    // The gun type in hand, GUN_NONE without one.
    virtual int curGunType() const = 0;
    // The slot in hand (-1 without one), the slot before a pick-up, and their change.
    virtual int curSlot() const = 0;
    virtual void setCurSlot(int slot) = 0;
    virtual void setPreviousSlot(int slot) = 0;
    // Fills the slot in hand to capacity.
    virtual void topUpCurGun() = 0;
};

class HeroStage : public StagePort {
public:
    // The nearest enemy within `range` of `from`: false while none is near.
    virtual bool findNearestEnemy(const engine::Vec2& from, float range, engine::Vec2& out) const = 0;
    virtual void addAutoSkill(int type) = 0;
    // The hurt shake of the battle scene.
    virtual void doZhengPing() = 0;
    // The hero's hit points reached 0.
    virtual void do_GameFailed() = 0;
    // The walking tutorial's ring was reached.
    virtual void onTeachingRingReached() = 0;
    // The node that carries full-screen effects (the red hurt flash); null for none.
    virtual engine::Node* screenEffectsLayer() const = 0;
};

struct HeroPorts {
    HeroSticks* sticks = nullptr;
    HeroWeapons* weapons = nullptr;
    HeroStage* stage = nullptr;
};
