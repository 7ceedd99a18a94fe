// Inside the level bot: what the pilot reads off the map and the actors: which enemies are
// alive, where bullets hit a target, where the hero can walk and what a wall hides.
#pragma once

#include <vector>

#include "engine/Geometry.h"

class BulletTarget;
class Enemy;
class HTMXTiledMap;

namespace levelbot {

constexpr float kPi = 3.14159265f;
constexpr float kBehindWall = 700.0f;  // what a bullet wall adds to a target's distance

bool alive(const Enemy* enemy);
bool isBig(const Enemy* enemy);  // a boss
engine::Vec2 unit(float radians);
// A point the hero may stand on: inside the map's margin and in no people wall.
bool walkable(const HTMXTiledMap* map, const engine::Vec2& point);
float clearDistance(const HTMXTiledMap* map, const engine::Vec2& from, const engine::Vec2& dir, float reach);
engine::Vec2 middleOf(const BulletTarget& target);
bool segmentCrosses(const engine::Vec2& a, const engine::Vec2& b, const engine::Rect& r);
bool wallBetween(const HTMXTiledMap* map, const engine::Vec2& a, const engine::Vec2& b, bool bulletWalls,
                 std::vector<engine::Rect>& scratch);
float openness(const HTMXTiledMap* map, const engine::Vec2& point);

} // namespace levelbot
