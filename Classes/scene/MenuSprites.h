// Small builders the menu screens share: sprites and sprite buttons from atlas frames that
// log a missing frame and still give a node, so a lost picture never stops a screen.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "extension/advance/SpriteButton.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace MenuSprites {

// The frame's sprite (an empty sprite, logged, when the frame is missing).
engine::Sprite* sprite(const std::string& frame, const engine::Vec2& position);
// A zoom-on-press button of the frame, its pressed-up handler set; null (logged) when the
// frame is missing.
SpriteButton* button(const std::string& frame, const engine::Vec2& position, engine::Ref* target,
                     SEL_MenuHandler pressedUp);
void clickSound();

} // namespace MenuSprites
