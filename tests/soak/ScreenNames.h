// What the player sees, named for a long run's log: the game's own layers in the running
// scene (screens, dialogs, HUD), by class name, and the taps that would reach something.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace soak {

// The scene on show: the running one, or the one a transition leads to.
engine::Scene* sceneOnShow();

// The game's layers (classes outside the engine) down to `depth` below the scene, in
// tree order, joined with " + ": "UIMainMenuLayer", "StageScene + HudLayer + UIPause".
// Empty while there is no scene.
std::string screenName(int depth = 4);

// Every game layer class name that screenName() would name, one entry each.
std::vector<std::string> layerNames(int depth = 4);

// Centres (design points) of the buttons and widgets on screen that would take a touch:
// visible down from the scene, enabled, inside the 800 x 480 screen.
void collectTapTargets(std::vector<engine::Vec2>& out);

} // namespace soak
