/*
 * Stores a region of a texture with its rotation, trim offset and untrimmed size. A frame retains
 * its texture until another replaces it or the frame is destroyed.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

// The caller owns the returned reference and must release it; createWithTexture hands it to the
// autorelease pool instead. Returns null if allocation fails.
SpriteFrame* SpriteFrame::newFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                   const Size& originalSize)
{
    SpriteFrame* frame = new (std::nothrow) SpriteFrame();
    if (!frame) return nullptr;
    frame->setTexture(texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize)
{
    SpriteFrame* frame = newFrame(texture, rect, rotated, offset, originalSize);
    if (frame) frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame()
{
    safeRelease(texture_);
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    retainAssign(texture_, texture);
}

// Textures are compared by pointer, so equal pictures loaded as two textures make different
// frames.
bool SpriteFrame::isSameAs(const SpriteFrame* other) const
{
    return other && texture_ == other->texture_ && rect_ == other->rect_ && rotated_ == other->rotated_ &&
           offset_ == other->offset_ && originalSize_ == other->originalSize_;
}

} // namespace engine
