// Tools: static helpers shared by the battle and the screens.
#pragma once

#include "engine/Geometry.h"

namespace engine {
class Node;
class TMXTiledMap;
} // namespace engine

class Tools {
public:
    // Pause or resume the scheduled updates and actions of a node and of all its descendants.
    static void pauseAllChildren(engine::Node* node);
    static void resumeAllChildren(engine::Node* node);
    // The centre of a tile in map coordinates (y up).
    static engine::Vec2 TiledMapPos_to_FixPos(int column, int row, engine::TMXTiledMap* tileMap);
};
