// StagePort: what any actor on the stage (hero, enemy, drop, skill) may ask of the stage it
// plays on: the game state, the map it stands on and its size, and the running boosts. The
// stage answers through an adapter in Classes/scene; tests answer with a small double.
// See Classes/sprite/PORTS.md for how a new actor joins the stage.
#pragma once

#include "engine/Geometry.h"

class HTMXTiledMap;

class StagePort {
public:
    virtual ~StagePort() = default;
    // One of the GameState values.
    virtual int gameState() const = 0;
    // The map the actors stand on (null before the stage has one).
    virtual HTMXTiledMap* map() const = 0;
    // The tile-map content's size in points (the walkable area).
    virtual engine::Size mapSize() const = 0;
    // A timed boost of that DropGoodsType is running.
    virtual bool isHasAutoSkill(int type) const = 0;
};
