// Image: one sprite at the centre of the widget's box.
#include "engine/UIImageView.h"

#include "UIPicture.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

bool UIImageView::init()
{
    if (!UIWidget::init()) return false;
    sprite_ = Sprite::create();
    if (!sprite_) return false;
    addChild(sprite_);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// Remembers whether a frame was found and where it starts in its texture, which setTextureRect
// needs later. If none was found, the sprite is blanked but the widget keeps its previous size.
void UIImageView::loadTexture(const std::string& name, TextureResType type)
{
    SpriteFrame* frame = uiPictureFrame(name, type);
    framed_ = frame != nullptr;
    if (frame) {
        sprite_->setDisplayFrame(frame);
        frameOrigin_ = frame->isRotated() ? Vec2() : frame->getRect().origin;
        setContentSize(sprite_->getContentSize());
    } else {
        sprite_->setTextureRect(Rect());
        frameOrigin_ = Vec2();
    }
    applyColorToRenderedNode();
}

// Takes rect relative to the loaded frame: with the frame at (64, 32), a rect at (10, 5) reads the
// texture from (74, 37). The widget then shrinks or grows to the rect's size. Ignored while no
// frame is loaded.
void UIImageView::setTextureRect(const Rect& rect)
{
    if (!framed_) return;
    sprite_->setTextureRect(Rect(frameOrigin_.x + rect.origin.x, frameOrigin_.y + rect.origin.y, rect.size.width,
                                 rect.size.height));
    setContentSize(rect.size);
}

void UIImageView::setFlipX(bool flip)
{
    sprite_->setFlipX(flip);
}

void UIImageView::setFlipY(bool flip)
{
    sprite_->setFlipY(flip);
}

bool UIImageView::isFlipX() const
{
    return sprite_->isFlipX();
}

bool UIImageView::isFlipY() const
{
    return sprite_->isFlipY();
}

Node* UIImageView::getRenderedNode()
{
    return sprite_;
}

void UIImageView::setContentSize(const Size& size)
{
    UIWidget::setContentSize(size);
    // The sprite is null until init creates it, and a size set before then has nothing to centre.
    if (sprite_) sprite_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

} // namespace engine
