// GunModel: the six gun classes as solids in the hero's body frame with the origin at the
// gun hand, plus the gloves that hold them, the muzzle point and the recoil of a shot.
#pragma once

#include <string>

#include "Figure3D.h"

namespace gen {

enum class GunClass { Pistol, MachineGun, Shotgun, Sniper, Gatling, Rocket };
constexpr int kGunClassCount = 6;

GunClass gunClassAt(int index);
const char* gunClipPrefix(GunClass c);  // "sq", "jq", "sdq", "jjq", "jtl", "rpg"

// `recoil` pushes the gun back along the facing (model units before scaling); the gloves
// stay where the hands are.
Figure buildGun(GunClass c, double recoil);
// The muzzle tip, relative to the gun hand.
V3 gunMuzzle(GunClass c, double recoil);
// How the class kicks: recoil per fire frame (the last frame is back at rest).
struct FireCycle {
    double recoil[3];
    int frames;
};
FireCycle fireCycle(GunClass c);

}  // namespace gen
