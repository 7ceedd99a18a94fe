/*
 * Builds the frames of a clip, each holding its own reference to the images it draws.
 */
#include "extension/animation/MigFrame.h"

#include <new>

#include "engine/SpriteFrame.h"

MigFrame* MigFrame::create()
{
    MigFrame* frame = new (std::nothrow) MigFrame();
    if (frame && frame->init()) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

MigFrame::~MigFrame()
{
    for (MigModule& module : modules_) module.image->release();
}

void MigFrame::addModule(const MigModule& module)
{
    // Keeping null out of modules_ lets the destructor release without a check.
    if (!module.image) return;
    module.image->retain();
    modules_.push_back(module);
}
