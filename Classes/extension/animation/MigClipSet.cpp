/*
 * Holds the clips shared by a template's nodes, with a weak link in both directions between set
 * and record. Attaching a set displaces the one the record had, and facts noted while building
 * decide later whether the set may be handed out again.
 */
#include "extension/animation/MigClipSet.h"

#include <new>

#include "engine/SpriteFrameCache.h"
#include "extension/animation/MigAnimationRecords.h"
#include "extension/animation/MigSprite.h"

MigClipSet* MigClipSet::create()
{
    MigClipSet* set = new (std::nothrow) MigClipSet();
    if (set) set->autorelease();
    return set;
}

MigClipSet::~MigClipSet()
{
    // A newer set may have taken this one's place in the record; its pointer must then stay.
    if (record_ && record_->clipSet == this) record_->clipSet = nullptr;
    for (MigSprite* clip : clips_) clip->release();
}

void MigClipSet::addClip(MigSprite* clip)
{
    if (!clip) return;
    clip->retain();
    clips_.push_back(clip);
}

void MigClipSet::noteMissingModule(const std::string& name)
{
    if (missingModules_++ == 0) firstMissingModule_ = name;
}

void MigClipSet::noteImage(const std::string& name, engine::SpriteFrame* image)
{
    if (firstImage_) return;
    firstImageName_ = name;
    firstImage_ = image;
}

bool MigClipSet::isCurrent() const
{
    if (missingModules_ > 0) return false;
    return !firstImage_ || engine::SpriteFrameCache::getInstance()->spriteFrameByName(firstImageName_) == firstImage_;
}

void MigClipSet::attachTo(AnimationCache* record)
{
    record_ = record;
    if (!record) return;
    if (record->clipSet && record->clipSet != this) record->clipSet->forgetRecord();
    record->clipSet = this;
}
