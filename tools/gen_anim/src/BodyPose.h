// BodyPose: one moment of an enemy's or creature's motion, shared by every body model so
// one clip description (walk, strike, hurt, fall) drives people, dogs and spiders alike.
#pragma once

namespace gen {

struct BodyPose {
    double stride = 0;  // 0..1 how far the legs swing (0 standing)
    double phase = 0;   // 0..1 through the walk cycle
    double lean = 0;    // trunk forward (+) or back (-), about -1..1
    double strike = 0;  // striking arm: -1 wound back and up, 0 at rest, 1 thrust forward
    double reach = 0;   // 0..1 both arms held forward (zombies, grabbing)
    double raise = 0;   // 0..1 both arms raised overhead (summoning)
    double crouch = 0;  // 0..1 knees bent, body lowered
    double tip = 0;     // 0..1 falling over backwards (1 lies on the ground)
    double gear = 0;    // 0..1 how much of an actor's extra gear is on (a boss's armour)
    double swell = 0;   // -1..1 breathing or pulsing of the whole body
};

}  // namespace gen
