/*
 * Builds sprites from files, textures or frames and keeps a local quad ready for drawing. The
 * create functions end in one three-argument initWithTexture, which sets the texture, blend
 * function and rectangle. Later changes of texture, rectangle or flip recompute the quad's corner
 * positions, texture coordinates or both, so draw has only to transform the stored quad and add
 * the colour. The sprite holds a reference to its texture, released in the destructor.
 */
#include "engine/Sprite.h"

#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <utility>

namespace engine {

namespace {

// Shared body of the create functions. On success the sprite is autoreleased, so a caller that
// wants to keep it must retain it or add it to a parent. If init returns false the half-built
// sprite is deleted and the caller gets null.
template <typename InitFn>
Sprite* makeSprite(InitFn init)
{
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// A null texture counts as not premultiplied. updateBlendFuncForTexture calls this for the old
// texture to tell whether the current blend function is still the default.
BlendFunc defaultBlendFor(const Texture2D* texture)
{
    return texture && texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                       : BlendFunc::alphaNonPremultiplied();
}

} // namespace

Sprite* Sprite::create()
{
    return makeSprite([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file)
{
    return makeSprite([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return makeSprite([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() = default;

Sprite::~Sprite()
{
    safeRelease(texture_);
}

// Makes a sprite with no texture and an empty rectangle; makeWorldQuad refuses the empty size, so
// it draws nothing until it is given a picture.
bool Sprite::init()
{
    return initWithTexture(nullptr, Rect(), false);
}

// Null is refused here because the size comes from the texture. The three-argument form accepts
// null, and init relies on that.
bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!NodeRGBA::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    flipX_ = flipY_ = false;
    unflippedOffset_ = Vec2();
    retainAssign(texture_, texture);
    blendFunc_ = defaultBlendFor(texture);
    setOpacityModifyRGB(texture && texture->hasPremultipliedAlpha());
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

// initWithTexture takes the trimmed rectangle as the content size; setDisplayFrame then applies
// the frame's offset and untrimmed size.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setDisplayFrame(frame);
    return true;
}

// An unknown name gives a blank sprite and not a failure, so createWithSpriteFrameName does not
// return null just because a frame is missing.
bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame ? initWithSpriteFrame(frame) : init();
}

// The rectangle stays the same, but texture coordinates are fractions of the texture's pixel size
// and must be computed again.
void Sprite::setTexture(Texture2D* texture)
{
    if (texture == texture_) return;
    Texture2D* old = texture_;
    if (old) old->retain();  // keep it alive for the blend comparison
    retainAssign(texture_, texture);
    updateBlendFuncForTexture(old);
    if (old) old->release();
    updateQuadTexCoords();
}

void Sprite::updateBlendFuncForTexture(Texture2D* oldTexture)
{
    // Only a default blend function follows the texture; one the game chose stays.
    if (blendFunc_ == defaultBlendFor(oldTexture) || blendFunc_ == BlendFunc::alphaNonPremultiplied())
        blendFunc_ = defaultBlendFor(texture_);
    // The opacity flag follows the new texture even when the blend function stays.
    setOpacityModifyRGB(texture_ && texture_->hasPremultipliedAlpha());
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

// The content size is set first because updateQuadPositions centres the rectangle in it.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    updateQuadPositions();
    updateQuadTexCoords();
}

// Places the trimmed picture inside the untrimmed content box; the offset is measured between
// their centres. With content 100x80, rect 60x40 and offset (5,-10), the lower left corner is (5 +
// 20, -10 + 20) = (25,10) and the upper right is (85,50). With flipX the offset is -5 and x runs
// from 15 to 75, the mirror image of 25 to 85 within 100.
void Sprite::updateQuadPositions()
{
    const Vec2 offset(flipX_ ? -unflippedOffset_.x : unflippedOffset_.x,
                      flipY_ ? -unflippedOffset_.y : unflippedOffset_.y);
    offsetPosition_ = Vec2(offset.x + (contentSize_.width - rect_.size.width) * 0.5f,
                           offset.y + (contentSize_.height - rect_.size.height) * 0.5f);
    const float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    quad_.bl.position = Vec2(x1, y1);
    quad_.br.position = Vec2(x2, y1);
    quad_.tl.position = Vec2(x1, y2);
    quad_.tr.position = Vec2(x2, y2);
}

void Sprite::updateQuadTexCoords()
{
    if (!texture_) {
        quad_.bl.texCoord = quad_.br.texCoord = quad_.tl.texCoord = quad_.tr.texCoord = Vec2();
        return;
    }
    const float w = static_cast<float>(texture_->getPixelsWide());
    const float h = static_cast<float>(texture_->getPixelsHigh());
    const Rect& r = rect_;
    if (rectRotated_) {
        // Stored turned 90 degrees clockwise: the picture's left edge is the region's top.
        const float left = r.origin.x / w, right = (r.origin.x + r.size.height) / w;
        // Width and height change places here: a 40x20 picture covers 20 pixels across and 40
        // down. At (64,32) in a 256x128 texture, x runs from 64/256 to 84/256 and y from 32/128 to
        // 72/128.
        const float top = r.origin.y / h, bottom = (r.origin.y + r.size.width) / h;
        quad_.bl.texCoord = Vec2(left, top);
        quad_.br.texCoord = Vec2(left, bottom);
        quad_.tl.texCoord = Vec2(right, top);
        quad_.tr.texCoord = Vec2(right, bottom);
    } else {
        const float left = r.origin.x / w, right = (r.origin.x + r.size.width) / w;
        const float top = r.origin.y / h, bottom = (r.origin.y + r.size.height) / h;
        // Texture rows count down from the top while node y goes up, so the lower corners take the
        // larger y coordinate.
        quad_.bl.texCoord = Vec2(left, bottom);
        quad_.br.texCoord = Vec2(right, bottom);
        quad_.tl.texCoord = Vec2(left, top);
        quad_.tr.texCoord = Vec2(right, top);
    }
    // Flipping swaps coordinates between corners after the rotation has been resolved, so it
    // mirrors the upright picture in both cases. With both flips the picture is turned by 180
    // degrees.
    if (flipX_) {
        std::swap(quad_.bl.texCoord, quad_.br.texCoord);
        std::swap(quad_.tl.texCoord, quad_.tr.texCoord);
    }
    if (flipY_) {
        std::swap(quad_.bl.texCoord, quad_.tl.texCoord);
        std::swap(quad_.br.texCoord, quad_.tr.texCoord);
    }
}

// The offset must be stored before setTextureRect, which uses it for the corner positions. Setting
// the texture first computes coordinates from the old rectangle, and setTextureRect then replaces
// them.
void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) return;
    unflippedOffset_ = frame->getOffset();
    if (frame->getTexture() != texture_) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Offset and original size are not compared, so two frames that differ only in trimming both count
// as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_;
}

// Builds a new autoreleased frame from the sprite's current state; it is not the object passed to
// setDisplayFrame, so compare contents and not pointers. The unflipped offset is used, so a flip
// does not leak into the frame.
SpriteFrame* Sprite::displayFrame() const
{
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, unflippedOffset_, contentSize_);
}

void Sprite::setFlipX(bool flip)
{
    if (flipX_ == flip) return;
    flipX_ = flip;
    // Positions change as well as coordinates, because the trim offset is mirrored.
    updateQuadPositions();
    updateQuadTexCoords();
}

void Sprite::setFlipY(bool flip)
{
    if (flipY_ == flip) return;
    flipY_ = flip;
    updateQuadPositions();
    updateQuadTexCoords();
}

// Works on a copy, so quad_ stays in node space and can be used again with another transform. On
// false, out is not touched.
bool Sprite::makeWorldQuad(const AffineTransform& m, Quad& out) const
{
    if (rect_.size.width <= 0.0f || rect_.size.height <= 0.0f) return false;
    const Color4B color = getDrawColor();
    out = quad_;
    out.bl.position = m.apply(quad_.bl.position);
    out.br.position = m.apply(quad_.br.position);
    out.tl.position = m.apply(quad_.tl.position);
    out.tr.position = m.apply(quad_.tr.position);
    out.bl.color = out.br.color = out.tl.color = out.tr.color = color;
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    // A fully faded sprite under alpha blending leaves every pixel as it was: a full-screen
    // overlay at opacity 0 would still cost the rasteriser the whole screen.
    const Color4B color = getDrawColor();
    // Premultiplied blending adds the source colour as it is, so alpha 0 with a nonzero colour
    // still brightens the screen; the colour must be zero too. Sprites with other blend functions
    // are not skipped.
    const bool invisible = color.a == 0 && (blendFunc_ == BlendFunc::alphaNonPremultiplied() ||
                                            (blendFunc_ == BlendFunc::alphaPremultiplied() && color.r == 0 &&
                                             color.g == 0 && color.b == 0));
    if (invisible) return;
    Quad quad;
    if (makeWorldQuad(nodeToWorld, quad)) renderer.drawQuad(texture_, blendFunc_, quad);
}

} // namespace engine
