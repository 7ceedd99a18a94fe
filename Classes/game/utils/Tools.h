// Tools: static helpers shared by the battle and the screens.
#pragma once

#include <string>

#include "data/GameTypes.h"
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
    // A frame's red (attack) or green (body) rectangle in the actor's parent space: the
    // animation node sits at the actor's origin with scale (sx, sy); a negative scale
    // reflects the rectangle about the origin.
    static engine::Rect getRectFromMigAnim(const engine::Rect& rect, const engine::Node* actor, float sx, float sy);
    // The centre of a tile in map coordinates (y up).
    static engine::Vec2 TiledMapPos_to_FixPos(int column, int row, engine::TMXTiledMap* tileMap);

    // ---- hero clip names: "stand_"/"walk_" + body suffix; gun prefix + "_" or "_fire_" +
    // short suffix. Empty for hurt and death, the diagonals 4-7 and guns of no class.
    static std::string getHeroAnimNameFromStateADir(int state, int direction);
    static std::string getGunAnimName(int gunType, int state, int direction);
    // The same without building a string: a pointer to a fixed table entry, or null.
    static const char* heroAnimName(int state, int direction);
    static const char* gunAnimName(int gunType, int state, int direction);

    // ---- gun classes; a gun belongs to at most one, an empty slot (22) to none
    static bool isShouQiang(int gunType);
    static bool isJiQiang(int gunType);
    static bool isSanDanQiang(int gunType);
    static bool isJujiQiang(int gunType);
    static bool isJiaTeLing(int gunType);
    static bool isHuojian(int gunType);
};
