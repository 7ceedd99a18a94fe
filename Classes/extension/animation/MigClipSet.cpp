#include "extension/animation/MigClipSet.h"

#include <new>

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

void MigClipSet::attachTo(AnimationCache* record)
{
    record_ = record;
    if (record) record->clipSet = this;
}
