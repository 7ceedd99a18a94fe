// WeaponHud and WeaponHero: what the weapon manager needs of the HUD (the stick flags, the
// reload state of a slot, the gun change and the ammunition read-outs) and of the hero (the
// muzzle box, the aim, the firing pose, and for turret shots its body and its damage).
// Small interfaces so the weapons are tested without a HUD or a hero on screen.
#pragma once

#include "engine/Geometry.h"
#include "sprite/BulletTarget.h"

class WeaponHud {
public:
    virtual ~WeaponHud() = default;
    virtual bool isShooting() const = 0;   // the fire stick is held
    virtual bool isMoveHeld() const = 0;   // the move stick is held
    virtual bool isGunReloading(int slot) const = 0;
    virtual void changeGun(int slot) = 0;
    virtual void startReload() = 0;        // the reload button's action
    virtual void updateGunCapacityValue(int slot) = 0;
    virtual void updateCurAndBulletSpriteShow() = 0;
    virtual void updateAllShow() = 0;
};

class WeaponHero : public BulletHeroTarget {
public:
    virtual void updateGunBoundingBox() = 0;
    virtual engine::Rect getm_rGunRedRect() const = 0;
    virtual float getm_fRadians() const = 0;
    // The firing pose (2 standing, 3 walking) facing the aim, not forced.
    virtual void showFirePose(int heroState) = 0;
};
