// Button: picture per state on one sprite, optional press zoom on that sprite.
#include "engine/UIButton.h"

#include "UIPicture.h"

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

namespace {
constexpr int kZoomActionTag = 0x5a4f;
}

UIButton::UIButton() = default;

UIButton::~UIButton()
{
    safeRelease(normal_);
    safeRelease(pressed_);
    safeRelease(disabled_);
}

bool UIButton::init()
{
    if (!UIWidget::init()) return false;
    sprite_ = Sprite::create();
    if (!sprite_) return false;
    addChild(sprite_);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    return true;
}

// Takes the slot by reference so that one helper can replace any of the three held frames,
// releasing the old one.
void UIButton::setFrame(SpriteFrame*& slot, const std::string& name, TextureResType type)
{
    retainAssign(slot, uiPictureFrame(name, type));
}

void UIButton::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                            TextureResType type)
{
    setFrame(normal_, normal, type);
    setFrame(pressed_, pressed, type);
    setFrame(disabled_, disabled, type);
    // Only the normal picture sets the button's size; pressed and disabled pictures leave it
    // alone. Without a normal frame the former size stays.
    if (normal_) setContentSize(normal_->getOriginalSize());
    refreshPicture();
}

void UIButton::loadTextureNormal(const std::string& name, TextureResType type)
{
    setFrame(normal_, name, type);
    if (normal_) setContentSize(normal_->getOriginalSize());
    refreshPicture();
}

void UIButton::loadTexturePressed(const std::string& name, TextureResType type)
{
    setFrame(pressed_, name, type);
    refreshPicture();
}

void UIButton::loadTextureDisabled(const std::string& name, TextureResType type)
{
    setFrame(disabled_, name, type);
    refreshPicture();
}

SpriteFrame* UIButton::getShownFrame() const
{
    return shown_;
}

// Disabled or not bright takes precedence over highlighted, and a missing state picture falls back
// to the normal one. So a disabled button without a disabled picture shows normal even while
// highlighted. With no frame at all, the empty rect blanks the sprite.
void UIButton::refreshPicture()
{
    SpriteFrame* frame = normal_;
    if (!isEnabled() || !isBright()) {
        if (disabled_) frame = disabled_;
    } else if (isHighlighted() && pressed_) {
        frame = pressed_;
    }
    // This pointer is not retained; it borrows from one of the three slots, so every slot change
    // must be followed by a refresh.
    shown_ = frame;
    if (frame) {
        sprite_->setDisplayFrame(frame);
    } else {
        sprite_->setTextureRect(Rect());
    }
    applyColorToRenderedNode();
}

void UIButton::onHighlightChanged()
{
    refreshPicture();
    if (!pressedActionEnabled_) return;
    // A quick release can arrive while the press zoom is still running. Stopping it by tag keeps
    // two scale actions from competing, and the new one starts from the scale reached so far.
    sprite_->stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(kZoomDuration, isHighlighted() ? kPressedZoom : 1.0f);
    zoom->setTag(kZoomActionTag);
    sprite_->runAction(zoom);
}

void UIButton::onLookChanged()
{
    refreshPicture();
}

void UIButton::setFlipX(bool flip)
{
    sprite_->setFlipX(flip);
}

void UIButton::setFlipY(bool flip)
{
    sprite_->setFlipY(flip);
}

bool UIButton::isFlipX() const
{
    return sprite_->isFlipX();
}

bool UIButton::isFlipY() const
{
    return sprite_->isFlipY();
}

void UIButton::cleanup()
{
    UIWidget::cleanup();
    // A zoom cut short would leave the sprite at an in-between scale, so it is put back to 1.
    if (sprite_) sprite_->setScale(1.0f);
}

void UIButton::setContentSize(const Size& size)
{
    UIWidget::setContentSize(size);
    // Keeps the sprite centred: a 100 by 40 button places it at (50, 20). The check covers calls
    // made before init has created the sprite.
    if (sprite_) sprite_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

Node* UIButton::getRenderedNode()
{
    return sprite_;
}

} // namespace engine
