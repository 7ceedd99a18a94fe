// SlideScroolView: the game's own scrolling list, a row or a column of equally sized items
// with fixed spacing. One finger drags it (up to one view length past either end), a throw
// flings it on and it settles inside its bounds with a small overshoot; a tap reports the
// item under the finger. Items that handle touches themselves (layouts with buttons) get
// every touch that lands on the view too. A targeted, swallowing handler at priority 3,
// after the sprite buttons. The mouse wheel scrolls it while the pointer is over it.
#pragma once

#include <cstdint>

#include "engine/Geometry.h"
#include "engine/LayerColor.h"
#include "extension/advance/SpriteButton.h"

namespace engine {
class Array;
} // namespace engine

enum E_SCROOLVIEWTYPE {
    SCROOLVIEW_HORIZONTAL = 0,
    SCROOLVIEW_VERTICAL = 1,
};

class SlideScroolView : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = 3;
    static constexpr float kWheelStep = 60.0f;  // points per wheel notch

    static SlideScroolView* create();
    ~SlideScroolView() override;
    bool init() override;

    // `itemHandler` and `target` are required (reported otherwise); each callback receives
    // the view, whose tag is the tapped item's tag for the item handler.
    bool initLayer(const engine::Size& viewSize, const engine::Size& itemSize, float spacing,
                   SEL_MenuHandler itemHandler, engine::Ref* target, E_SCROOLVIEWTYPE type);
    void setHandler(SEL_MenuHandler movedHandler, SEL_MenuHandler touchEndedHandler, SEL_MenuHandler scrollDoneHandler);
    void addNode(engine::Node* node);
    // Horizontal lists: settle to the container's x + dx over 0.2 s.
    void goToDeltaDis(float dx);
    bool getIsEndOfLeft() const;
    bool getIsEndOfRight() const;
    // Settles the container's list-axis coordinate to p, clamped into the bounds.
    void doRunToPos(float p, float duration);
    // Scrolls by whole wheel notches (positive: towards the start of the list) when the
    // design point lies over the view. Returns whether it did.
    bool scrollWheel(const engine::Vec2& designPoint, float notches);

    virtual float getmaxMove() const { return m_fMaxMove; }
    virtual float getminMove() const { return m_fMinMove; }
    virtual engine::LayerColor* getm_pContainerLayer() const { return m_pContainerLayer; }
    virtual engine::Array* getm_pAllNodes() const { return m_pAllNodes; }
    virtual void setm_pAllNodes(engine::Array* nodes);

    void onEnter() override;
    void onExit() override;
    void update(float) override {}
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    float axisOf(const engine::Vec2& point) const;
    float containerCoordinate() const;
    void setContainerCoordinate(float value);
    float viewLength() const;
    bool containsInParent(const engine::Vec2& location) const;
    void tapItemsAt(const engine::Vec2& location);
    void releaseClaimedItems(bool cancelled, engine::Touch* touch, engine::Event* event);
    void call(SEL_MenuHandler handler);

    float m_fMaxMove = 0.0f;
    float m_fMinMove = 0.0f;
    engine::LayerColor* m_pContainerLayer = nullptr;  // child
    engine::Array* m_pAllNodes = nullptr;             // retained
    engine::Vec2 m_tLastTouch;
    E_SCROOLVIEWTYPE m_eType = SCROOLVIEW_HORIZONTAL;
    engine::Array* m_pClaimedItems = nullptr;  // retained
    engine::Vec2 m_tTouchBegan;
    engine::Vec2 m_tTouchEnded;
    int64_t m_nTouchBeganMillis = 0;
    int64_t m_nTouchEndedMillis = 0;
    engine::Size m_tViewSize;
    engine::Size m_tItemSize;
    float m_fSpacing = 0.0f;
    SEL_MenuHandler m_pfnItem = nullptr;
    SEL_MenuHandler m_pfnTouchEnded = nullptr;
    SEL_MenuHandler m_pfnMoved = nullptr;
    SEL_MenuHandler m_pfnScrollDone = nullptr;
    engine::Ref* m_pTarget = nullptr;  // not owned
};
