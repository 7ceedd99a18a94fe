// SpriteFrame: one picture inside a texture (an atlas entry): its rectangle in texture
// pixels, whether the atlas stored it turned 90 degrees, and the trimming data (offset of
// the kept part from the centre and the untrimmed size), so sprites draw it in place.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // The whole rectangle, untrimmed and unrotated.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // `rect` has the picture's own (upright) size; a rotated picture occupies
    // (x, y, height, width) in the texture, turned 90 degrees clockwise. `offset` is the
    // centre of the kept part minus the centre of the untrimmed picture (y up) and
    // `originalSize` the untrimmed size.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // Same texture and same picture data.
    bool isSameAs(const SpriteFrame* other) const;

private:
    friend class SpriteFrameCache;
    SpriteFrame() = default;
    // Not autoreleased: the caller owns the reference.
    static SpriteFrame* newFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize);

    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
