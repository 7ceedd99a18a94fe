// BulletTarget and BulletTargets: what a bullet sees of the things it can hit. The enemy
// manager offers its enemies, turrets and spawn doors through BulletTargets; the hero is a
// BulletHeroTarget for the turrets' shots. Targets are pooled by their owners and outlive
// the bullets that remember them.
#pragma once

#include <vector>

#include "engine/Geometry.h"

class BulletTarget {
public:
    virtual ~BulletTarget() = default;
    // True while the target takes no hits (dying, hidden, not yet in play).
    virtual bool bCanNotHurt() const = 0;
    // The body box in map coordinates.
    virtual engine::Rect getm_rGreenRect() const = 0;
    virtual void changeToHurt(int bulletKind) = 0;
    // Knock-back along the pellet's angle (enemies only).
    virtual void initMoveBackFromGun(float angle, int count, float speed)
    {
        (void)angle;
        (void)count;
        (void)speed;
    }
    // Kind number and action state, for the bosses' armoured poses.
    virtual int getm_nClass_Id() const { return -1; }
    virtual int getBulletActionState() const { return -1; }
};

class BulletTargets {
public:
    virtual ~BulletTargets() = default;
    // In the enemy manager's list order; turrets and doors in the order of their keys.
    virtual const std::vector<BulletTarget*>& bulletEnemies() const = 0;
    virtual const std::vector<BulletTarget*>& bulletTurrets() const = 0;
    virtual const std::vector<BulletTarget*>& bulletDoors() const = 0;
    // The nearest target within `range` of `point`: true with its position in `out` and
    // `isStructure` true for a turret or a door; false when nothing is in reach.
    virtual bool getNearestEnemyOfPoint(const engine::Vec2& point, engine::Vec2& out, float range,
                                        bool& isStructure) = 0;
    // The rocket's blast.
    virtual void hurtEnemy_from_rpg(const engine::Vec2& point, float range) = 0;
};

class BulletHeroTarget {
public:
    virtual ~BulletHeroTarget() = default;
    virtual engine::Rect getm_rBodyGreenRect() const = 0;
    virtual void do_Hurt(float damage) = 0;
};
