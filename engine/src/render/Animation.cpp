/*
 * Keeps an ordered list of sprite frames, each with its own delay in units, and the running total
 * of those units. Adding by name or by file first finds or builds a frame and then goes through
 * addSpriteFrame, which takes a reference that the destructor gives back. Animate reads the list
 * and the total to time playback.
 */
#include "engine/Animation.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Animation* Animation::create()
{
    Animation* animation = new (std::nothrow) Animation();
    if (animation) animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops)
{
    Animation* animation = create();
    if (!animation) return nullptr;
    animation->frames_.reserve(frames.size());
    // A null entry is logged and skipped by addSpriteFrame, so the animation can end up with fewer
    // frames than the vector.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation::~Animation()
{
    for (Frame& frame : frames_) safeRelease(frame.spriteFrame);
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits)
{
    if (!frame) {
        assertLog("Animation::addSpriteFrame: frame is null");
        return;
    }
    frame->retain();
    frames_.push_back(Frame{frame, delayUnits});
    // The total must grow with every frame pushed, because Animate divides by it to get the start
    // fractions.
    totalDelayUnits_ += delayUnits;
}

void Animation::addSpriteFrameWithName(const std::string& name, float delayUnits)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    // An unknown name only logs a warning; the frames before and after it stay in place.
    if (!frame) {
        logAt(LogLevel::Warning, "Animation: no sprite frame named %s", name.c_str());
        return;
    }
    addSpriteFrame(frame, delayUnits);
}

void Animation::addSpriteFrameWithFileName(const std::string& file, float delayUnits)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return;  // the cache logged the file
    // The rectangle spans the texture's full content size, so the whole picture becomes one frame.
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())), delayUnits);
}

} // namespace engine
