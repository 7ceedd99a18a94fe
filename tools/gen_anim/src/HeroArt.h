// HeroArt: draws the hero's body frames, its drop shadow and the gun frames into trimmed
// sprite images, with the hand and muzzle points the animation boxes are built from.
#pragma once

#include "GunModel.h"
#include "HeroModel.h"
#include "SpriteImage.h"

namespace gen {

struct BodyFrameArt {
    SpriteImage image;
    int gripX = 0, gripY = 0;  // editor position of the gun hand
};

struct GunFrameArt {
    SpriteImage image;         // relative to the gun hand
    int muzzleX = 0, muzzleY = 0;  // editor position of the muzzle tip, relative to the hand
};

BodyFrameArt renderBodyFrame(double facing, const HeroPose& pose);
// The soft shadow on the ground under the feet (one picture for every frame).
SpriteImage renderShadow();
// A gun frame for a facing; the parts the body covers (seen from behind) are cut away.
GunFrameArt renderGunFrame(GunClass gun, double facing, double recoil, bool flash);

}  // namespace gen
