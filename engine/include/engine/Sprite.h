// Sprite: a node that shows a picture: a whole texture, a rectangle of one, or a sprite
// frame of an atlas (trimmed and rotated frames are drawn in place). It tints with its
// colour and opacity, mirrors with flip x / y, blends with its blend function, and draws
// as one quad through the Renderer.
//
// Defaults: anchor (0.5, 0.5); content size = the frame's untrimmed size (the rectangle's
// size for a texture rectangle). Blending follows the texture: source-alpha blending for
// ordinary pictures, (ONE, ONE_MINUS_SRC_ALPHA) with opacity-modifies-RGB for textures
// with premultiplied alpha; a blend function the game set itself (additive flashes) is
// kept when the texture changes.
//
// Creation: create(file) gives null (the texture cache logs the file) for a missing or
// damaged picture. createWithSpriteFrameName(name) with an unknown name gives an EMPTY
// sprite (no texture, size 0, draws nothing) and reports nothing: the game uses empty
// sprites as containers and relies on that.
#pragma once

#include "engine/BlendProtocol.h"
#include "engine/NodeRGBA.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public NodeRGBA, public BlendProtocol {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // The texture (retained). Changing it keeps the texture rectangle.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    // The rectangle of the texture shown, in texture pixels (upright size). Sets the
    // content size to the rectangle's size; a zero width or height shows nothing.
    virtual void setTextureRect(const Rect& rect);
    // `untrimmedSize` becomes the content size; `rotated`: stored turned 90 degrees clockwise.
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the shown rectangle's lower-left corner lies in the node (trimming offset).
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    // Shows a frame: its texture, rectangle, rotation and trimming. The sprite copies the
    // frame (it does not retain it). A null frame changes nothing.
    virtual void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new frame (autoreleased) describing what the sprite shows now.
    SpriteFrame* displayFrame() const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blendFunc) override { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return blendFunc_; }

    // The quad in the node's own space with texture coordinates; colours are filled at
    // drawing. Batches and tests read it.
    const Quad& getLocalQuad() const { return quad_; }
    // The quad as drawn with `nodeToWorld` (design points, colours applied). False when
    // the sprite shows nothing (no rectangle).
    bool makeWorldQuad(const AffineTransform& nodeToWorld, Quad& out) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    void updateQuadPositions();
    void updateQuadTexCoords();
    void updateBlendFuncForTexture(Texture2D* oldTexture);

    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;  // frame offset (centre of kept part - centre of picture)
    Vec2 offsetPosition_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blendFunc_;
    Quad quad_;
};

} // namespace engine
