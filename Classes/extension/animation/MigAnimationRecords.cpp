/*
 * Keeps ownership of the parsed template tree: each record retains the children added to it and
 * releases them in its destructor.
 */
#include "extension/animation/MigAnimationRecords.h"

#include "extension/animation/MigClipSet.h"

FrameCache::~FrameCache()
{
    for (ModuleCache* module : modules) module->release();
}

void FrameCache::addModule(ModuleCache* module)
{
    if (!module) return;
    module->retain();
    modules.push_back(module);
}

SpriteCache::~SpriteCache()
{
    for (FrameCache* frame : frames) frame->release();
}

void SpriteCache::addFrame(FrameCache* frame)
{
    if (!frame) return;
    frame->retain();
    frames.push_back(frame);
}

AnimationCache::~AnimationCache()
{
    // The set can outlive this record through its nodes, so its back pointer is cleared before it
    // dangles.
    if (clipSet) clipSet->forgetRecord();
    for (SpriteCache* sprite : sprites) sprite->release();
}

void AnimationCache::addSprite(SpriteCache* sprite)
{
    if (!sprite) return;
    sprite->retain();
    sprites.push_back(sprite);
}
