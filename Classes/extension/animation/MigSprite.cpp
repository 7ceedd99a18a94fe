/*
 * Collects a clip's frames and turns their durations into a table of start times that maps a time
 * to a frame. addFrame() leaves the table untouched, so refreshFrameInfo() has to run after the
 * last frame and before any lookup.
 */
#include "extension/animation/MigSprite.h"

#include <new>

#include "extension/animation/MigFrame.h"

MigSprite* MigSprite::create()
{
    MigSprite* sprite = new (std::nothrow) MigSprite();
    if (sprite && sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

MigSprite* MigSprite::create(const std::string& name)
{
    MigSprite* sprite = create();
    if (sprite) sprite->setName(name);
    return sprite;
}

MigSprite::~MigSprite()
{
    for (MigFrame* frame : frames_) frame->release();
}

void MigSprite::addFrame(MigFrame* frame)
{
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

void MigSprite::refreshFrameInfo()
{
    frameCount_ = static_cast<int>(frames_.size());
    // Durations 2, 0, 3 give starts 0, 2, 2, 5: one entry more than there are frames, so reading
    // entry i + 1 is valid for the last frame too.
    frameStarts_.assign(1, 0);
    frameStarts_.reserve(frames_.size() + 1);
    long long total = 0;
    mostModules_ = 0;
    for (MigFrame* frame : frames_) {
        int modules = static_cast<int>(frame->getModules().size());
        if (modules > mostModules_) mostModules_ = modules;
        // Durations come from files: a negative hold counts as none, and the sum is kept
        // within int so the start table stays ordered.
        int duration = frame->getDuration();
        if (duration > 0) total += duration;
        if (total > 0x7fffffffLL) total = 0x7fffffffLL;
        frameStarts_.push_back(static_cast<int>(total));
    }
    totalDelayUnits_ = static_cast<int>(total);
}

MigFrame* MigSprite::frameAtUnits(float units) const
{
    for (int i = 0; i < frameCount_; ++i) {
        // With starts 0, 2, 2, 5, a time of 2 passes over the empty frame 1 and picks frame 2; a
        // time of 5 finds nothing.
        if (static_cast<float>(frameStarts_[i]) <= units && units < static_cast<float>(frameStarts_[i + 1]))
            return frames_[i];
    }
    return nullptr;
}
