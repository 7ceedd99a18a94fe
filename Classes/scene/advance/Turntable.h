// Turntable: the big-level carousel. Its sprites stand on an ellipse around the carousel's
// position; the front one sits at the bottom, the others follow counter-clockwise, shrunk
// and darkened by depth. A drag turns the ring, a throw spins it on and snaps an item onto
// the front slot, a tap turns the tapped item to the front. It reports taps on items (the
// click callback) and the item at the front whenever the ring comes to rest (the show
// callback). Touches outside its area go on to the screen below.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "extension/advance/TouchDisableLayer.h"

namespace engine {
class Array;
class Sprite;
} // namespace engine

// A member function of the target taking an item index.
using SEL_TurntableHandler = void (engine::Ref::*)(int);
#define turntable_selector(_SELECTOR) static_cast<SEL_TurntableHandler>(&_SELECTOR)

class Turntable : public TouchDisableLayer {
public:
    static Turntable* create();
    ~Turntable() override;
    bool init() override;

    // `sprites` must hold only sprites ("element type is wrong!" otherwise; nothing is laid
    // out). The area is in screen coordinates; the radii are the ellipse's semi-axes.
    bool initLayer(const engine::Rect& touchArea, engine::Array* sprites, float radiusX, float radiusY,
                   SEL_TurntableHandler clickCallback, SEL_TurntableHandler showCallback, engine::Ref* target);

    virtual engine::Array* getAllNodes() const { return m_pAllNodes; }
    virtual void setAllNodes(engine::Array* nodes);
    virtual int getCurShowItem() const { return m_nCurShowItem; }
    virtual void setCurShowItem(int item) { m_nCurShowItem = item; }
    virtual float getAccelerate() const { return m_fAccelerate; }
    virtual void setAccelerate(float accelerate) { m_fAccelerate = accelerate; }
    virtual bool getIsMoving() const { return m_bIsMoving; }
    virtual void setIsMoving(bool moving) { m_bIsMoving = moving; }
    virtual bool getIsAbsorb() const { return m_bIsAbsorb; }
    virtual void setIsAbsorb(bool absorb) { m_bIsAbsorb = absorb; }

    void goToShowItem(int index);
    int getRightIndex(int index) const;
    void setItemBTendBlack(int index, bool shade);
    int getItemCount() const;
    engine::Sprite* getItem(int index) const;
    // Working angle of an item on the ellipse, degrees in [0, 360): 270 is the front slot.
    float getRotateFromPos(engine::Node* item) const;
    float getStep() const { return m_fStep; }

    void onEnter() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    void updateNodeScale();
    void placeOnEllipse(engine::Node* item, float degrees);
    float getDeltaFromPos(const engine::Vec2& newer, const engine::Vec2& older, float factor) const;
    int hitItemFrontFirst(const engine::Vec2& location) const;
    void fling();
    float snapped(float rotation) const;
    void runEllipseMove(engine::Node* item, float degrees, float seconds);
    void actionDownCallBack(engine::Node* item);
    void callBack(SEL_TurntableHandler callback, int index);

    engine::Array* m_pAllNodes = nullptr;  // retained
    int m_nCurShowItem = 0;
    float m_fAccelerate = 250.0f;
    bool m_bIsMoving = false;
    bool m_bIsAbsorb = true;
    engine::Rect m_tTouchArea;
    float m_fStep = 0.0f;
    engine::Ref* m_pTarget = nullptr;  // not owned
    float m_fRadiusX = 0.0f;
    float m_fRadiusY = 0.0f;
    float m_fTurnLength = 0.0f;
    bool m_bSnapPending = false;
    std::vector<int> m_vShadeFlags;
    std::vector<float> m_vItemAngles;
    int m_nFinishedCount = 0;
    float m_fScaleSpan = 0.5f;
    float m_fScaleBase = 0.48f;
    engine::Vec2 m_tTouchStart;
    engine::Vec2 m_tTouchEnd;
    engine::Vec2 m_tLastTouch;
    SEL_TurntableHandler m_pfnClick = nullptr;
    SEL_TurntableHandler m_pfnShow = nullptr;
    int64_t m_nTouchStartMillis = 0;
    int64_t m_nTouchEndMillis = 0;
};
