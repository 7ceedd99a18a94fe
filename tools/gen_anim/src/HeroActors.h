// HeroActors: the hero's two animation files: the body ("hero0": stand and walk in sixteen
// directions) and the gun in hand ("guns0": six gun classes, held and firing).
#pragma once

#include <string>

namespace gen {

bool writeHeroBody(const std::string& resourcesDir);
bool writeHeroGuns(const std::string& resourcesDir);
// A contact sheet of every direction (stand, walk, fire) for looking at the drawing.
bool writeHeroSheet(const std::string& pngPath);

}  // namespace gen
