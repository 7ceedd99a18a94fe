#include "game/utils/Tools.h"

#include "engine/Node.h"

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
