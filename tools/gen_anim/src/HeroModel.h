// HeroModel: the hero as solids in the body frame (x forward, y left, z up, origin between
// the feet), for one moment of the stand or walk cycle. The gun model is separate (the
// game draws the gun with its own animation node at the hero's hand).
#pragma once

#include "Figure3D.h"

namespace gen {

// Everything is modelled at unit scale and multiplied by this, so the hero stands about
// 56 points tall on screen.
constexpr double kHeroScale = 1.2;
// The view: seen from above, tilted this far towards the player (radians).
constexpr double kViewTilt = 0.70;

struct HeroPose {
    bool walking = false;
    double phase = 0;  // 0..1 through the cycle
};

struct HeroHands {
    V3 grip;      // the gun hand: the gun model's origin sits here
    V3 foreGrip;  // the support hand, ahead of the grip along the facing
};

// The hands in the body frame for a pose.
HeroHands heroHands(const HeroPose& pose);
// The hero's solids for a pose.
Figure buildHero(const HeroPose& pose);
// The support hand relative to the gun hand in the rest pose (the gun model draws gloves
// at its origin and here).
V3 foreGripOffset();

}  // namespace gen
