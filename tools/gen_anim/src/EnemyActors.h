// EnemyActors: the animation files of every enemy kind, the spawn door and the turret.
// Each is written by its own build step: gen_anim <file base> <resources-dir>.
#pragma once

#include <string>
#include <vector>

#include "BodyPose.h"
#include "Figure3D.h"
#include "HumanoidModel.h"

namespace gen {

// The file bases this family of actors writes ("chef", ..., "mondoor", "lianye").
const std::vector<std::string>& enemyActorNames();
// Writes anim/<base>.dat, .plist and .png; false for an unknown base or a failed write.
bool writeEnemyActor(const std::string& base, const std::string& resourcesDir);

// A body that falls over backwards as pose.tip goes from 0 to 1 (shared by the families).
Figure fallingBody(Figure upright, double tip, double thickness);
// The look of each person-shaped kind (shared by the ordinary kinds and the bosses).
HumanoidLook humanoidLook(const std::string& base);

// Families (one source file each).
bool writeOrdinaryEnemy(const std::string& base, const std::string& resourcesDir);
bool writeBoss(const std::string& base, const std::string& resourcesDir);
bool writeStructure(const std::string& base, const std::string& resourcesDir);

}  // namespace gen
