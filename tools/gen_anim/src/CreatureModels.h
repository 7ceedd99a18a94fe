// CreatureModels: the enemies that do not walk on two legs (the dog, the spider) and the
// splitting boss's egg, as solids in the body frame for a pose.
#pragma once

#include "BodyPose.h"
#include "Figure3D.h"

namespace gen {

Figure buildDog(const BodyPose& pose);
Figure buildSpider(const BodyPose& pose);
// The egg the splitting boss curls into; `crack` 0..1 opens it along the top.
Figure buildEgg(double size, double crack, double pulse);

}  // namespace gen
