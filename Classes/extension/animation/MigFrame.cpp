#include "extension/animation/MigFrame.h"

#include <new>

#include "engine/Sprite.h"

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
    for (engine::Sprite* sprite : moduleSprites_) sprite->release();
}

void MigFrame::addModuleSprite(engine::Sprite* sprite)
{
    if (!sprite) return;
    sprite->retain();
    moduleSprites_.push_back(sprite);
}
