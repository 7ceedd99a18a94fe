/*
 * Plays shared animation clips on a node. Creation has a loader fill the node with clips, makes
 * the drawing container and starts the default clip. From then on each update() adds to the
 * elapsed time, derives the passes done and the position within the pass, and asks the clip for
 * the frame there; when that frame differs from the one on show, pooled sprites are pointed at its
 * images. Clips and frames are shared and only read here, while timing, colour, blend and sprites
 * belong to the node. The current clip and frame are weak pointers, so a clip being played has to
 * stay retained, as those in sprites_ are.
 */
#include "extension/animation/MigSpriteNode.h"

#include <algorithm>

#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/String.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "extension/animation/MigAnimationLoader.h"
#include "extension/animation/MigClipSet.h"
#include "extension/animation/MigFrame.h"
#include "extension/animation/MigSprite.h"

namespace {

float floatFromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool endsWith(const char* text, const char* suffix)
{
    size_t n = std::strlen(text);
    size_t m = std::strlen(suffix);
    // The length test comes first so that text + n - m cannot point before the text. The match is
    // case-sensitive: "a.DAT" does not end with ".dat".
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

constexpr unsigned int kBatchCapacity = 29;

} // namespace

// About 0.999999, just below 1: its floor is 0, and multiplied by a clip's total it stays below
// the total, where frameAtUnits() still finds a frame. For a total of 10 units it gives about
// 9.99999.
const float MigSpriteNode::kFrozenProgress = floatFromBits(0x3F7FFFEFu);

MigSpriteNode* MigSpriteNode::create()
{
    MigSpriteNode* node = new (std::nothrow) MigSpriteNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    // A node that failed to initialise has not been autoreleased, so it is deleted directly.
    delete node;
    return nullptr;
}

MigSpriteNode* MigSpriteNode::create(const char* file, const char* plist, const char* prefix, bool batch,
                                     const char* defaultName, float delayPerUnit)
{
    MigSpriteNode* node = new (std::nothrow) MigSpriteNode();
    if (node && node->initWithFile(file, plist, prefix, batch, defaultName, delayPerUnit)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

MigSpriteNode* MigSpriteNode::create(engine::String* file, engine::String* plist, const char* prefix, bool batch,
                                     const char* defaultName, float delayPerUnit)
{
    // A null string becomes an empty name, which initWithFile() logs as an unsupported file while
    // still giving a node.
    return create(file ? file->getCString() : "", plist ? plist->getCString() : "", prefix, batch, defaultName,
                  delayPerUnit);
}

MigSpriteNode::MigSpriteNode() = default;

MigSpriteNode::~MigSpriteNode()
{
    // These drop the references taken by addSprite(), ensureModuleSprites() and useClipSet(); a
    // shared clip lives on while its set or another node retains it.
    for (MigSprite* clip : sprites_) clip->release();
    for (engine::Sprite* sprite : moduleSprites_) sprite->release();
    engine::safeRelease(clipSet_);
}

bool MigSpriteNode::init()
{
    if (!engine::Node::init()) return false;
    scheduleUpdate();
    return true;
}

bool MigSpriteNode::initWithFile(const char* file, const char* plist, const char* prefix, bool batch,
                                 const char* defaultName, float delayPerUnit)
{
    if (!init()) return false;
    if (!file) file = "";
    if (!plist) plist = "";
    {
        // Loading comes first because the container needs the texture name and the default clip is
        // picked from the loaded clips. An unsupported extension is logged and leaves the node
        // without clips, but creation still succeeds.
        MigAnimationLoader loader(prefix);
        if (endsWith(file, ".dat")) {
            loader.loadBin(this, file, plist, batch);
        } else if (endsWith(file, ".xml")) {
            loader.load(this, file, plist, batch);
        } else {
            engine::logAt(engine::LogLevel::Error, "MigSpriteNode: \"%s\" is neither a .dat nor an .xml animation",
                          file);
        }
    }

    // The drawing container: one batch of the animation's texture, or a plain node when
    // batching is off or the texture cannot be loaded.
    if (batch && !textureName_.empty()) drawNode_ = engine::SpriteBatchNode::create(textureName_, kBatchCapacity);
    if (!drawNode_) drawNode_ = engine::Node::create();
    addChild(drawNode_);

    if (defaultName) defaultSprite_ = getSpriteChildByName(defaultName);
    if (!defaultSprite_ && !sprites_.empty()) defaultSprite_ = sprites_.front();

    // The container has to exist by now: showing the first frame without one would make
    // displayFrame() create a plain node in place of the batch.
    setCurrentSprite(defaultSprite_);
    setDelayPerUnit(delayPerUnit);
    setBlendFunc(blendFunc_);
    // The call above marked the blend as chosen by the game. Clearing the mark lets later frames
    // follow their texture, and only the frame now on show is remembered as keeping blendFunc_.
    blendFuncSet_ = false;
    initialBlendFrame_ = currentFrame_;
    return true;
}

// --- Names and timing ----------------------------------------------------------------------

void MigSpriteNode::setDelayPerUnit(float seconds)
{
    delayPerUnit_ = seconds;
    // A clip of 30 units at 1/60 s lasts 0.5 s. Doubling the delay makes it 1 s, so with 0.25 s
    // elapsed the position drops from one half to one quarter.
    if (currentSprite_) spriteDuration_ = currentSprite_->getTotalDelayUnits() * delayPerUnit_;
}

// --- Colour, opacity, blending, mirroring -------------------------------------------------

const engine::Color3B& MigSpriteNode::getDisplayedColor() const
{
    static const engine::Color3B kWhite(255, 255, 255);
    return kWhite;
}

void MigSpriteNode::applyColorTo(engine::Node* child) const
{
    if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) {
        rgba->setColor(color_);
        rgba->setOpacity(opacity_);
    }
}

void MigSpriteNode::setColor(const engine::Color3B& color)
{
    color_ = color;
    for (engine::Node* child : getChildren())
        if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) rgba->setColor(color);
    // Module sprites are children of drawNode_, not of this node, so the loop above does not reach
    // them.
    if (drawNode_) {
        for (engine::Node* child : drawNode_->getChildren())
            if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) rgba->setColor(color);
    }
}

void MigSpriteNode::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
    for (engine::Node* child : getChildren())
        if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) rgba->setOpacity(opacity);
    if (drawNode_) {
        for (engine::Node* child : drawNode_->getChildren())
            if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) rgba->setOpacity(opacity);
    }
}

void MigSpriteNode::setBlendFunc(const engine::BlendFunc& blendFunc)
{
    blendFunc_ = blendFunc;
    // From here on displayFrame() applies this blend to each frame it shows instead of choosing
    // one by texture.
    blendFuncSet_ = true;
    for (engine::Node* child : getChildren())
        if (auto* blend = dynamic_cast<engine::BlendProtocol*>(child)) blend->setBlendFunc(blendFunc);
    if (drawNode_) {
        for (engine::Node* child : drawNode_->getChildren())
            if (auto* blend = dynamic_cast<engine::BlendProtocol*>(child)) blend->setBlendFunc(blendFunc);
    }
}

void MigSpriteNode::setFlipX(bool flip)
{
    flipX_ = flip;
    // Working from the magnitude makes repeated calls harmless: a scale of 1.5 flipped twice with
    // true is -1.5 both times.
    float magnitude = std::fabs(getScaleX());
    setScaleX(flip ? -magnitude : magnitude);
}

void MigSpriteNode::setFlipY(bool flip)
{
    flipY_ = flip;
    float magnitude = std::fabs(getScaleY());
    setScaleY(flip ? -magnitude : magnitude);
}

// --- Playing -----------------------------------------------------------------------------

bool MigSpriteNode::runAnimation(const char* name, unsigned int loops, bool backToDefault)
{
    MigSprite* clip = getSpriteChildByName(name);
    if (!clip) {
        engine::log("MigAnimation-runAnimation:cannot find animation by name=%s.", name ? name : "");
        return false;
    }
    runAnimation(clip, loops, backToDefault);
    return true;
}

bool MigSpriteNode::runAnimation(int index, unsigned int loops, bool backToDefault)
{
    MigSprite* clip = getSpriteChildByIndex(index);
    if (!clip) {
        engine::log("MigAnimation-runAnimation:cannot find animation by index=%d.", index);
        return false;
    }
    runAnimation(clip, loops, backToDefault);
    return true;
}

void MigSpriteNode::runAnimation(MigSprite* clip, unsigned int loops, bool backToDefault)
{
    // This has to precede the loop settings of the new run only in effect, not in data: it resets
    // the clock and shows the clip, and a null clip clears the display.
    setCurrentSprite(clip);
    loopCount_ = loops;
    excutedLoopCount_ = 0;
    backToDefault_ = backToDefault;
}

void MigSpriteNode::setCurrentSprite(MigSprite* clip)
{
    excutedLoopCount_ = 0;
    elapsedTime_ = 0.0f;
    animationDone_ = false;
    // Replaying the current clip rewinds the clock but does not redraw; the next update picks the
    // frame for the new time.
    if (clip == currentSprite_) return;
    currentSprite_ = clip;
    if (!clip) {
        // Nothing to play: nothing on show.
        spriteDuration_ = 0.0f;
        currentFrame_ = nullptr;
        if (drawNode_) drawNode_->removeAllChildrenWithCleanup(true);
        return;
    }
    spriteDuration_ = clip->getTotalDelayUnits() * delayPerUnit_;
    updateSprite(0.0f);
    // The first frame is already on show, so the next update would see no change of frame. This
    // flag lets its key frame be reported all the same.
    spriteJustStarted_ = true;
}

void MigSpriteNode::updateAnimation(float dt)
{
    if (!currentSprite_) return;

    // The elapsed time runs over all passes and is not wrapped, so a progress of 2.25 means two
    // passes done and a quarter of the third.
    elapsedTime_ += dt;
    // A clip without length (no shipped clip has one) completes one pass per step.
    float progress = spriteDuration_ > 0.0f ? elapsedTime_ / spriteDuration_
                                            : static_cast<float>(excutedLoopCount_) + 1.0f;
    if (!(progress >= 0.0f)) progress = 0.0f;  // NaN or a negative step
    MigFrame* shownBefore = currentFrame_;

    bool finished = false;
    float whole = std::floor(progress);
    // Converting a float beyond the unsigned range is undefined behaviour, so such values are
    // capped first.
    unsigned int passes = whole >= static_cast<float>(UINT_MAX) ? UINT_MAX : static_cast<unsigned int>(whole);
    // At most one pass is counted per step. After a long step to progress 3.2 the count goes from
    // 0 to 1, and later steps catch up.
    if (excutedLoopCount_ < passes) {
        // With 2 loops this holds when the count goes from 1 to 2. With 0 loops the subtraction
        // wraps to UINT_MAX, so an endless clip does not finish in practice.
        finished = excutedLoopCount_ == loopCount_ - 1u;
        ++excutedLoopCount_;
        if (loopCount_ != 0 && excutedLoopCount_ >= loopCount_) {
            if (backToDefault_) {
                setCurrentSprite(defaultSprite_);
                // setCurrentSprite() has rewound the clock and pass count; a loop count of 0 makes
                // the default clip run forever, and progress restarts with it.
                loopCount_ = 0;
                progress = 0.0f;
            } else {
                // The clock keeps running while a clip is frozen, so later passes come through
                // here again. Pulling the count back to loopCount_ keeps it above the value tested
                // for finished, and the end is reported once.
                excutedLoopCount_ = loopCount_;
            }
        }
    }
    if (loopCount_ != 0 && excutedLoopCount_ >= loopCount_) progress = kFrozenProgress;

    updateSprite(progress - std::floor(progress));

    // The comparison uses the frame shown before this step, so a key frame at the start of the
    // default clip counts as a change after a switch back.
    if ((spriteJustStarted_ || currentFrame_ != shownBefore) && currentFrame_ && currentFrame_->getFlag() > 0) {
        spriteJustStarted_ = false;
        onKeyFrame();
    }
    // The end is reported last, so a clip started by the handler is not altered by the rest of
    // this step.
    if (finished) onAnimationDone();
}

void MigSpriteNode::update(float dt)
{
    updateAnimation(dt);
}

void MigSpriteNode::updateSprite(float progress)
{
    if (!currentSprite_) return;
    // A progress of 0.5 in a clip of 10 units asks for the frame at 5 units. When none matches, as
    // in a clip of zero length, the previous frame stays on show.
    MigFrame* frame = currentSprite_->frameAtUnits(progress * currentSprite_->getTotalDelayUnits());
    if (frame && frame != currentFrame_) {
        currentFrame_ = frame;
        displayFrame(frame);
    }
}

void MigSpriteNode::displayFrame(MigFrame* frame)
{
    if (!drawNode_) {
        // A node made empty and given clips by hand draws into a plain container.
        drawNode_ = engine::Node::create();
        addChild(drawNode_);
    }
    // The sprites survive removal because moduleSprites_ retains them, which is what allows their
    // reuse below.
    drawNode_->removeAllChildrenWithCleanup(true);
    const std::vector<MigModule>& modules = frame->getModules();
    ensureModuleSprites(modules.size());
    // Room for a generous frame at the first showing: no growth when a larger frame shows later.
    drawNode_->reserveChildren(std::max<size_t>(modules.size(), 16));
    // The second bound matters when sprite creation failed and the pool is smaller than the frame.
    for (size_t i = 0; i < modules.size() && i < moduleSprites_.size(); ++i) {
        const MigModule& module = modules[i];
        engine::Sprite* sprite = moduleSprites_[i];
        sprite->setDisplayFrame(module.image);
        // A pooled sprite still carries the placement of the last image it drew, so rotation, both
        // scales and position are all set again.
        sprite->setRotation(module.rotation);
        sprite->setScaleX(module.scaleX);
        sprite->setScaleY(module.scaleY);
        sprite->setPosition(module.position);
        drawNode_->addChild(sprite);
        sprite->setColor(color_);
        sprite->setOpacity(opacity_);
        // A blend the game chose itself (an additive flash) holds for every frame shown.
        if (blendFuncSet_ || frame == initialBlendFrame_) {
            sprite->setBlendFunc(blendFunc_);
        } else {
            // Premultiplied textures already have alpha in their colours, so they need a different
            // blend from plain ones.
            engine::Texture2D* texture = sprite->getTexture();
            sprite->setBlendFunc(texture && texture->hasPremultipliedAlpha() ? engine::BlendFunc::alphaPremultiplied()
                                                                             : engine::BlendFunc::alphaNonPremultiplied());
        }
    }
}

void MigSpriteNode::ensureModuleSprites(size_t count)
{
    if (moduleSprites_.size() >= count) return;
    moduleSprites_.reserve(count);
    while (moduleSprites_.size() < count) {
        engine::Sprite* sprite = engine::Sprite::create();
        // The pool is left short here; displayFrame() then draws as many images as it has sprites.
        if (!sprite) return;
        sprite->retain();
        moduleSprites_.push_back(sprite);
    }
}

void MigSpriteNode::onKeyFrame()
{
    if (!currentFrame_) return;
    // Decoding comes before the call so that getKeyFrameParam() agrees with what the handler
    // receives.
    keyFrameParam_.decode(currentFrame_->getFlag());
    if (keyFrameHandler_) keyFrameHandler_->KeyFrameEvent(this, keyFrameParam_);
}

void MigSpriteNode::onAnimationDone()
{
    // Set before the handler runs: if the handler starts another clip, setCurrentSprite() clears
    // the flag and it stays cleared.
    animationDone_ = true;
    if (keyFrameHandler_) keyFrameHandler_->animationDone(this);
}

// --- Clips ---------------------------------------------------------------------------------

MigSprite* MigSpriteNode::getSpriteChildByName(const char* name) const
{
    if (!name) return nullptr;
    for (MigSprite* clip : sprites_)
        if (clip->getName() == name) return clip;
    return nullptr;
}

MigSprite* MigSpriteNode::getSpriteChildByIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(sprites_.size())) return nullptr;
    return sprites_[static_cast<size_t>(index)];
}

void MigSpriteNode::addSprite(MigSprite* clip)
{
    if (!clip) return;
    clip->retain();
    sprites_.push_back(clip);
    // Growing the pool here, from the count made by refreshFrameInfo(), spares displayFrame() from
    // creating sprites during play.
    ensureModuleSprites(static_cast<size_t>(clip->getMostModules()));
}

void MigSpriteNode::useClipSet(MigClipSet* clips)
{
    // Passing the set already in use is ignored, since its clips would otherwise be listed twice.
    if (!clips || clips == clipSet_) return;
    // The set is retained besides its clips because its destructor unlinks it from the template's
    // record, and later nodes could then no longer share it.
    clips->retain();
    engine::safeRelease(clipSet_);
    clipSet_ = clips;
    sprites_.reserve(sprites_.size() + clips->getClips().size());
    // Clips are appended, so those added earlier keep their indices and win a lookup by the same
    // name.
    for (MigSprite* clip : clips->getClips()) addSprite(clip);
}

int MigSpriteNode::indexOfSprite(MigSprite* clip) const
{
    // Compares pointers, not names, so clips with equal names keep distinct indices.
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i] == clip) return static_cast<int>(i);
    return -1;
}

int MigSpriteNode::indexOfCurrentSprite() const
{
    return currentSprite_ ? indexOfSprite(currentSprite_) : -1;
}
