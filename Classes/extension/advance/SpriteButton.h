// SpriteButton: a button made of one sprite, with a normal, a highlighted and a disabled
// frame (or a ready sprite whose look never changes), four press handlers and an optional
// zoom on press. A targeted, swallowing touch handler at priority 2: it takes a touch that
// begins inside its box while it is enabled and it and all its ancestors are visible. A
// press that began on it always ends in its pressed-up handler, wherever the finger lifts.
#pragma once

#include "engine/Color.h"
#include "engine/Layer.h"
#include "engine/RGBAProtocol.h"

namespace engine {
class Sprite;
class SpriteFrame;
} // namespace engine

// A press handler: a member function of the target taking the sender (the button).
using SEL_MenuHandler = void (engine::Ref::*)(engine::Ref*);
#define menu_selector(_SELECTOR) static_cast<SEL_MenuHandler>(&_SELECTOR)

struct ButtonHandler {
    engine::Ref* target = nullptr;  // not owned; null means no handler
    SEL_MenuHandler selector = nullptr;
    void call(engine::Ref* sender) const
    {
        if (target && selector) (target->*selector)(sender);
    }
};

class SpriteButton : public engine::Layer, public engine::RGBAProtocol {
public:
    static constexpr int kTouchPriority = 2;
    static constexpr float kZoomScale = 1.1f;
    static constexpr float kZoomDuration = 0.1f;

    // A frame-mode button; `highlight` and `disable` may be null, `normal` must not be.
    static SpriteButton* createWithFrame(engine::SpriteFrame* normal, engine::SpriteFrame* highlight,
                                         engine::SpriteFrame* disable);
    // A sprite-mode button around a ready sprite (frames are never swapped).
    static SpriteButton* createWithSprite(engine::Sprite* sprite);
    ~SpriteButton() override;
    bool init() override;

    virtual void setPressedDownHandler(engine::Ref* target, SEL_MenuHandler selector);
    virtual void setPressedUpHandler(engine::Ref* target, SEL_MenuHandler selector);
    virtual void setPressedMoveInsideHandler(engine::Ref* target, SEL_MenuHandler selector);
    virtual void setPressedMoveOutsideHandler(engine::Ref* target, SEL_MenuHandler selector);

    // Colour interface: stored values passed on to every direct child that has colour.
    // Displayed colour is always white, displayed opacity 0, cascading off.
    uint8_t getOpacity() const override { return m_cOpacity; }
    void setOpacity(uint8_t opacity) override;
    const engine::Color3B& getColor() const override { return m_tColor; }
    void setColor(const engine::Color3B& color) override;
    bool isOpacityModifyRGB() const override { return m_bOpacityModifyRGB; }
    void setOpacityModifyRGB(bool modify) override;
    const engine::Color3B& getDisplayedColor() const override;
    uint8_t getDisplayedOpacity() const override { return 0; }
    bool isCascadeColorEnabled() const override { return false; }
    void setCascadeColorEnabled(bool) override {}
    bool isCascadeOpacityEnabled() const override { return false; }
    void setCascadeOpacityEnabled(bool) override {}
    void updateDisplayedColor(const engine::Color3B&) override {}
    void updateDisplayedOpacity(uint8_t) override {}

    // The normal frame shows at once; the other two are only stored.
    virtual void setNormalFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getNormalFrame() const { return m_pNormalFrame; }
    virtual void setHighlightFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getHighlightFrame() const { return m_pHighlightFrame; }
    virtual void setDisableFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getDisableFrame() const { return m_pDisableFrame; }
    virtual bool getZoomInOnHighlight() const { return m_bZoomInOnHighlight; }
    virtual void setZoomInOnHighlight(bool zoom) { m_bZoomInOnHighlight = zoom; }
    virtual bool getEnable() const { return m_bEnable; }
    virtual void setEnable(bool enable);
    virtual const engine::Color3B& getUnableColor() const { return m_tUnableColor; }
    virtual void setUnableColor(const engine::Color3B& color) { m_tUnableColor = color; }

    virtual void onPressedDown();
    virtual void onPressedUp();
    virtual void onPressedMoveInside();
    virtual void onPressedMoveOutside();
    virtual void onPressedCancel();
    // Every ancestor, from the parent up to the root, is visible.
    virtual bool isAllParentVisible() const;
    virtual bool initWithFrame(engine::SpriteFrame* normal, engine::SpriteFrame* highlight,
                               engine::SpriteFrame* disable);
    virtual bool initWithSprite(engine::Sprite* sprite);

    bool isSpriteMode() const { return m_bSpriteMode; }
    engine::Sprite* getSprite() const { return m_pSprite; }
    bool isPressed() const { return m_bPressed; }
    // The touch, in the parent's space, lies in the button's bounding box.
    bool isTouchInside(engine::Touch* touch) const;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

private:
    // The touch is the finger of the press in progress.
    bool isPressTouch(const engine::Touch* touch) const;
    void adoptSprite(engine::Sprite* sprite);
    void showFrame(engine::SpriteFrame* frame);
    void runScaleTo(float scale);

    uint8_t m_cOpacity = 0;
    engine::Color3B m_tColor{0, 0, 0};
    bool m_bOpacityModifyRGB = false;
    bool m_bZoomInOnHighlight = false;
    bool m_bEnable = true;
    engine::Color3B m_tUnableColor{128, 128, 128};
    ButtonHandler m_tPressedDown;
    ButtonHandler m_tPressedUp;
    ButtonHandler m_tPressedMoveInside;
    ButtonHandler m_tPressedMoveOutside;
    bool m_bPressed = false;
    // The finger that began the press in progress (kNoPress when none): other fingers
    // landing meanwhile neither cancel nor take over that press.
    static constexpr int kNoPress = -2;
    int m_nPressTouchId = kNoPress;
    engine::SpriteFrame* m_pNormalFrame = nullptr;     // retained
    engine::SpriteFrame* m_pHighlightFrame = nullptr;  // retained
    engine::SpriteFrame* m_pDisableFrame = nullptr;    // retained
    engine::Sprite* m_pSprite = nullptr;               // child
    bool m_bSpriteMode = false;
};
