/*
 * Takes the target node out of its parent when the action runs; a missing target is ignored, and
 * one without a parent is reported through assertLog.
 */
#include "scene/advance/RemoveSelfAndClean.h"

#include <new>

#include "engine/Log.h"
#include "engine/Node.h"

RemoveSelfAndClean* RemoveSelfAndClean::create()
{
    RemoveSelfAndClean* action = new (std::nothrow) RemoveSelfAndClean();
    if (action) action->autorelease();
    return action;
}

void RemoveSelfAndClean::update(float /*t*/)
{
    if (!target_) return;
    if (!target_->getParent()) {
        engine::assertLog("RemoveSelfAndClean: the node has no parent");
        return;
    }
    target_->removeFromParentAndCleanup(true);
}
