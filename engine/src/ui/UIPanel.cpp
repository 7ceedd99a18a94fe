// Panel: background quads in draw(), clip around the children in visit().
#include "engine/UIPanel.h"

#include "UIPicture.h"

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

UIPanel::UIPanel() = default;

UIPanel::~UIPanel()
{
    safeRelease(backgroundImage_);
}

void UIPanel::setBackGroundColor(const Color3B& color)
{
    backgroundColor_ = color;
    // Setting a colour also switches the fill on; setting its opacity does not.
    colorEnabled_ = true;
}

void UIPanel::setBackGroundColorOpacity(uint8_t opacity)
{
    backgroundOpacity_ = opacity;
}

void UIPanel::setBackGroundImage(const std::string& name, TextureResType type)
{
    // The old picture goes first, so an empty or unknown name leaves the panel without a picture
    // instead of with the former one.
    removeBackGroundImage();
    SpriteFrame* frame = uiPictureFrame(name, type);
    if (!frame) return;
    backgroundImage_ = Sprite::createWithSpriteFrame(frame);
    // This reference belongs to the panel and is given back in removeBackGroundImage() or the
    // destructor.
    if (backgroundImage_) backgroundImage_->retain();
}

void UIPanel::removeBackGroundImage()
{
    safeRelease(backgroundImage_);
}

void UIPanel::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!clipping_ || !isVisible()) {
        UIWidget::visit(renderer, parentToWorld);
        return;
    }
    // The clip box is needed in world space, but the base visit still gets parentToWorld, because
    // it takes the parent's transform and not the panel's own.
    const AffineTransform toWorld = parentToWorld.after(nodeToParentTransform());
    renderer.pushClip(toWorld.apply(Rect(0, 0, contentSize_.width, contentSize_.height)));
    UIWidget::visit(renderer, parentToWorld);
    renderer.popClip();
}

void UIPanel::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const float w = contentSize_.width, h = contentSize_.height;
    if (w <= 0 || h <= 0) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (colorEnabled_) {
        const Color3B tint = getDisplayedColor();
        Quad q;
        // Each channel is multiplied as an int before the division, so nothing is cut to a byte
        // too early: 200 under a tint of 128 gives 25600 / 255 = 100.
        const Color4B c(static_cast<uint8_t>(backgroundColor_.r * tint.r / 255),
                        static_cast<uint8_t>(backgroundColor_.g * tint.g / 255),
                        static_cast<uint8_t>(backgroundColor_.b * tint.b / 255),
                        static_cast<uint8_t>(backgroundOpacity_ * opacity / 255));
        q.bl.position = nodeToWorld.apply(Vec2(0, 0));
        q.br.position = nodeToWorld.apply(Vec2(w, 0));
        q.tl.position = nodeToWorld.apply(Vec2(0, h));
        q.tr.position = nodeToWorld.apply(Vec2(w, h));
        q.bl.color = q.br.color = q.tl.color = q.tr.color = c;
        if (c.a) renderer.drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), q);
    }
    if (backgroundImage_) {
        const Size picture = backgroundImage_->getContentSize();
        if (picture.width <= 0 || picture.height <= 0) return;
        // The picture is not added as a child, so the panel hands it the current tint and opacity
        // at each draw.
        backgroundImage_->setColor(getDisplayedColor());
        backgroundImage_->setOpacity(opacity);
        // Stretch the picture's box over the panel's box.
        const AffineTransform stretch = AffineTransform::make(w / picture.width, 0, 0, h / picture.height, 0, 0);
        // The stretch is applied before nodeToWorld: a picture 50 wide in a panel 200 wide is
        // scaled by 4.
        Quad q;
        if (backgroundImage_->makeWorldQuad(nodeToWorld.after(stretch), q))
            renderer.drawQuad(backgroundImage_->getTexture(), backgroundImage_->getBlendFunc(), q);
    }
}

} // namespace engine
