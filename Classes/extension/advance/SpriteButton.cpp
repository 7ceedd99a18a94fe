/*
 * Turns one child sprite into a touch button. A factory runs init, which sets up touch handling,
 * and then a second init that adopts the sprite and takes its size. ccTouchBegan records the
 * finger's id and opens a press; later touch calls are matched against that id before they reach
 * the onPressed hooks, which swap frames and call the stored handlers. Frame changes go through
 * showFrame, which does nothing in sprite mode.
 */
#include "extension/advance/SpriteButton.h"

#include <new>

#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Touch.h"

namespace {
constexpr int kZoomActionTag = 0x5B2;  // the press zoom replaces its own earlier run
const engine::Color3B kWhite(255, 255, 255);
} // namespace

SpriteButton* SpriteButton::createWithFrame(engine::SpriteFrame* normal, engine::SpriteFrame* highlight,
                                            engine::SpriteFrame* disable)
{
    if (!normal) {
        engine::assertLog("normal frame cannot be null!");
        return nullptr;
    }
    auto* button = new (std::nothrow) SpriteButton();
    // init has to come first: it resets the content size to zero, which would wipe the size taken
    // from the sprite. Once autoreleased, the button must be added to a parent or retained by the
    // caller to stay alive.
    if (button && button->init() && button->initWithFrame(normal, highlight, disable)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

SpriteButton* SpriteButton::createWithSprite(engine::Sprite* sprite)
{
    if (!sprite) {
        engine::assertLog("SpriteButton::createWithSprite(sprite)-sprite cannot be null!");
        return nullptr;
    }
    auto* button = new (std::nothrow) SpriteButton();
    if (button && button->init() && button->initWithSprite(sprite)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

SpriteButton::~SpriteButton()
{
    // Balances the retains taken by the frame setters and initWithFrame. The sprite is not
    // released here because it belongs to the node tree as a child.
    engine::safeRelease(m_pNormalFrame);
    engine::safeRelease(m_pHighlightFrame);
    engine::safeRelease(m_pDisableFrame);
}

bool SpriteButton::init()
{
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    // Placed by its centre like a sprite.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(engine::Size());
    return true;
}

bool SpriteButton::initWithFrame(engine::SpriteFrame* normal, engine::SpriteFrame* highlight,
                                 engine::SpriteFrame* disable)
{
    if (!normal) {
        engine::assertLog("normal frame cannot be null!");
        return false;
    }
    engine::retainAssign(m_pNormalFrame, normal);
    engine::retainAssign(m_pHighlightFrame, highlight);
    engine::retainAssign(m_pDisableFrame, disable);
    m_bSpriteMode = false;
    adoptSprite(engine::Sprite::createWithSpriteFrame(normal));
    // If the sprite could not be created, adoptSprite returned early and m_pSprite is still null,
    // so the factory deletes the button.
    return m_pSprite != nullptr;
}

bool SpriteButton::initWithSprite(engine::Sprite* sprite)
{
    if (!sprite) {
        engine::assertLog("SpriteButton::createWithSprite(sprite)-sprite cannot be null!");
        return false;
    }
    m_bSpriteMode = true;
    adoptSprite(sprite);
    return true;
}

void SpriteButton::adoptSprite(engine::Sprite* sprite)
{
    if (!sprite) return;
    if (m_pSprite) removeChild(m_pSprite, true);
    m_pSprite = sprite;
    // The button takes the sprite's size and the sprite sits in its middle: an 80 x 40 sprite
    // gives an 80 x 40 button with the sprite at (40, 20). isTouchInside depends on this size.
    const engine::Size size = sprite->getContentSize();
    setContentSize(size);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(sprite);
}

void SpriteButton::showFrame(engine::SpriteFrame* frame)
{
    // Null frames are ignored, so callers may pass an optional frame unchecked and the current
    // image stays. The button's content size is not updated, so the touch area does not follow a
    // frame of another size.
    if (!m_bSpriteMode && m_pSprite && frame) m_pSprite->setDisplayFrame(frame);
}

void SpriteButton::setPressedDownHandler(engine::Ref* target, SEL_MenuHandler selector)
{
    // A null target also drops the selector, which clears the handler. The target is not retained:
    // it must outlive the button or be cleared here first.
    m_tPressedDown = ButtonHandler{target, target ? selector : nullptr};
}

void SpriteButton::setPressedUpHandler(engine::Ref* target, SEL_MenuHandler selector)
{
    m_tPressedUp = ButtonHandler{target, target ? selector : nullptr};
}

void SpriteButton::setPressedMoveInsideHandler(engine::Ref* target, SEL_MenuHandler selector)
{
    m_tPressedMoveInside = ButtonHandler{target, target ? selector : nullptr};
}

void SpriteButton::setPressedMoveOutsideHandler(engine::Ref* target, SEL_MenuHandler selector)
{
    m_tPressedMoveOutside = ButtonHandler{target, target ? selector : nullptr};
}

void SpriteButton::setOpacity(uint8_t opacity)
{
    // Reaches only the children present now; a child added later does not receive the stored
    // value. Children without the colour interface are skipped.
    m_cOpacity = opacity;
    for (engine::Node* child : getChildren())
        if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) rgba->setOpacity(opacity);
}

void SpriteButton::setColor(const engine::Color3B& color)
{
    m_tColor = color;
    for (engine::Node* child : getChildren())
        if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) rgba->setColor(color);
}

void SpriteButton::setOpacityModifyRGB(bool modify)
{
    m_bOpacityModifyRGB = modify;
    for (engine::Node* child : getChildren())
        if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) rgba->setOpacityModifyRGB(modify);
}

const engine::Color3B& SpriteButton::getDisplayedColor() const
{
    // The result is a reference, so it needs an object that outlives the call, here the file-level
    // constant.
    return kWhite;
}

void SpriteButton::setNormalFrame(engine::SpriteFrame* frame)
{
    engine::retainAssign(m_pNormalFrame, frame);
    showFrame(frame);
}

void SpriteButton::setHighlightFrame(engine::SpriteFrame* frame)
{
    engine::retainAssign(m_pHighlightFrame, frame);
}

void SpriteButton::setDisableFrame(engine::SpriteFrame* frame)
{
    // Only stored: a button that is already disabled keeps its look until it is enabled and
    // disabled again.
    engine::retainAssign(m_pDisableFrame, frame);
}

void SpriteButton::setEnable(bool enable)
{
    // Setting the same state again changes nothing, so a colour set since the last change
    // survives.
    if (enable == m_bEnable) return;
    m_bEnable = enable;
    if (enable) {
        showFrame(m_pNormalFrame);
        // Undoes the tint of the disabled state, and also replaces any colour set through
        // setColor.
        setColor(kWhite);
    } else if (m_pDisableFrame) {
        showFrame(m_pDisableFrame);
    } else {
        setColor(m_tUnableColor);
    }
}

bool SpriteButton::isAllParentVisible() const
{
    // Starts at the parent, so callers test the button's own visibility themselves. A button
    // without a parent passes.
    for (const engine::Node* node = getParent(); node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool SpriteButton::isTouchInside(engine::Touch* touch) const
{
    if (!touch) return false;
    engine::Vec2 point = touch->getLocation();
    // boundingBox is in the parent's space, so the point must be too. The box follows the scale: a
    // button 100 wide zoomed to 1.1 is hit over 110.
    if (getParent()) point = getParent()->convertToNodeSpace(point);
    return boundingBox().containsPoint(point);
}

void SpriteButton::runScaleTo(float scale)
{
    // A quick release would otherwise leave the press zoom and the return zoom both driving the
    // scale.
    stopActionByTag(kZoomActionTag);
    engine::Action* zoom = engine::ScaleTo::create(kZoomDuration, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void SpriteButton::onPressedDown()
{
    if (m_pHighlightFrame) showFrame(m_pHighlightFrame);
    m_tPressedDown.call(this);
}

void SpriteButton::onPressedUp()
{
    showFrame(m_pNormalFrame);
    m_tPressedUp.call(this);
}

void SpriteButton::onPressedMoveInside()
{
    m_tPressedMoveInside.call(this);
}

void SpriteButton::onPressedMoveOutside()
{
    m_tPressedMoveOutside.call(this);
}

void SpriteButton::onPressedCancel()
{
    m_bPressed = false;
    showFrame(m_pNormalFrame);
    // The zoom is stopped before the scale is set, or its next step would overwrite the 1.0. A
    // cancel calls none of the four handlers.
    stopActionByTag(kZoomActionTag);
    setScale(1.0f);
}

bool SpriteButton::isPressTouch(const engine::Touch* touch) const
{
    // A null touch counts as id -1, which differs from kNoPress (-2), so it is never mistaken for
    // the idle state.
    return m_nPressTouchId != kNoPress && (touch ? touch->getID() : -1) == m_nPressTouchId;
}

bool SpriteButton::ccTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (m_nPressTouchId != kNoPress) return false;  // one press at a time; it stays as it is
    m_bPressed = false;
    if (!m_bEnable || !isVisible() || !isAllParentVisible() || !isTouchInside(touch)) return false;
    m_bPressed = true;
    // Recorded before onPressedDown: if the handler takes the button off the stage, onExit can
    // then clear the id, which a later assignment would bring back.
    m_nPressTouchId = touch ? touch->getID() : -1;
    onPressedDown();
    if (m_bZoomInOnHighlight) runScaleTo(kZoomScale);
    return true;
}

void SpriteButton::ccTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (!m_bPressed || !isPressTouch(touch)) return;
    // The hook runs on every move of the finger, not only when it crosses the edge.
    if (isTouchInside(touch)) onPressedMoveInside();
    else onPressedMoveOutside();
}

void SpriteButton::ccTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (!isPressTouch(touch)) return;
    // Cleared before the handler runs, so a touch begun from inside it can open a new press.
    m_nPressTouchId = kNoPress;
    // The button is still used after this call, so it must survive its own handler;
    // TouchForwardList keeps a retain on it for touches that it forwards.
    if (m_bPressed) onPressedUp();
    // With the zoom off, a button at scale 0.5 is left alone, but one still at 1.1 because the
    // zoom was switched off during the press goes back to 1.0.
    if (!m_bZoomInOnHighlight && getScale() <= 1.0f) return;
    // A handler that closed the button's dialog took it off the stage: an action started now
    // would wait, paused, for an entry that never comes, and hold the button for good.
    if (isRunning()) {
        runScaleTo(1.0f);
    } else {
        stopActionByTag(kZoomActionTag);
        setScale(1.0f);
    }
}

void SpriteButton::ccTouchCancelled(engine::Touch* touch, engine::Event*)
{
    if (!isPressTouch(touch)) return;
    m_nPressTouchId = kNoPress;
    if (m_bPressed) onPressedCancel();
}

void SpriteButton::onExit()
{
    // The dispatcher forgets the button's touches when it leaves: so does the button.
    m_nPressTouchId = kNoPress;
    engine::Layer::onExit();
}
