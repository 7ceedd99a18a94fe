// NearestEnemyIndicator: when no enemy is on screen, an arrow on the edge of the view points
// to the first enemy of the list, with an enemy-head icon 84 points behind it toward the hero.
#pragma once

#include "engine/Geometry.h"
#include "sprite/StageEnemySource.h"

namespace engine {
class Node;
} // namespace engine

class NearestEnemyIndicator {
public:
    // The 800 x 480 part of the map around the hero, kept inside the map.
    static engine::Rect heroViewRect(const engine::Vec2& hero, float mapWidth, float mapHeight);

    // One frame: hides both sprites, then shows them on the view's edge when the first
    // live enemy is off screen and no live enemy is on it. Allocates nothing.
    static void update(const StageEnemySource& enemies, const engine::Vec2& hero, float mapWidth, float mapHeight,
                       engine::Node* arrow, engine::Node* head);

    static constexpr int kDeadState = 4;
    static constexpr int kDisappearingState = 5;
    static constexpr float kHeadDistance = 84.0f;
};
