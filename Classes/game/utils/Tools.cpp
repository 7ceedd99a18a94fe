#include "game/utils/Tools.h"

#include "engine/Node.h"
#include "engine/TMXTiledMap.h"

void Tools::pauseAllChildren(engine::Node* node)
{
    if (!node) return;
    node->pauseSchedulerAndActions();
    for (engine::Node* child : node->getChildren()) pauseAllChildren(child);
}

void Tools::resumeAllChildren(engine::Node* node)
{
    if (!node) return;
    node->resumeSchedulerAndActions();
    for (engine::Node* child : node->getChildren()) resumeAllChildren(child);
}

engine::Vec2 Tools::TiledMapPos_to_FixPos(int column, int row, engine::TMXTiledMap* tileMap)
{
    if (!tileMap) return engine::Vec2();
    const engine::Size& tile = tileMap->getTileSize();
    float mapHeight = tileMap->getMapSize().height * tile.height;
    return engine::Vec2((column + 0.5f) * tile.width, mapHeight - (row + 0.5f) * tile.height);
}
