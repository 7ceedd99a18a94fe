// HelpShieldLayer: a tutorial hint. It takes every touch on the screen except those that
// begin on one of the controls it points at (they go on to the control's own handler),
// marks the control with a pulsing halo and swings a pointing hand beside it.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "extension/advance/TouchDisableLayer.h"

namespace engine {
class Sprite;
} // namespace engine

class HelpShieldLayer : public TouchDisableLayer {
public:
    // Above everything else on the screen.
    static constexpr int kTopZOrder = 2147483647;

    ENGINE_CREATE_FUNC(HelpShieldLayer)
    // The one-step form: create() and initLayer(target, "jx_dianji.png", handPosition).
    static HelpShieldLayer* create(engine::Node* target, const engine::Vec2& handPosition);
    ~HelpShieldLayer() override;

    // Points at `control` (null: nothing gets through); the hand of `handFrame` swings about
    // `handPosition` in the hint's own space.
    void initLayer(engine::Node* control, const char* handFrame, const engine::Vec2& handPosition);

    virtual engine::Vec2 getdelegateMidPos() const { return m_tDelegateMidPos; }
    virtual void setdelegateMidPos(const engine::Vec2& position) { m_tDelegateMidPos = position; }

    // Only scene-graph nodes are forwarded to; other objects are ignored.
    void addDelegate(engine::Ref* object) override;
    void removeDelegate(engine::Ref* object) override;
    void removeAllDelegate() override;
    // Takes the hand and the halo away and lets every touch through; the hint stays until
    // its opener removes it (the store keeps it while its upgrade effect plays).
    void removeAllDelegateAndSprite();
    bool isBlocking() const { return m_bBlocking; }
    engine::Sprite* getHand() const { return m_pHand; }
    engine::Sprite* getHalo() const { return m_pHalo; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

private:
    // The control's centre in world space, from its position, anchor and content size.
    static engine::Vec2 worldCentreOf(const engine::Node* control);

    engine::Vec2 m_tDelegateMidPos;
    engine::Sprite* m_pHand = nullptr;  // child
    engine::Sprite* m_pHalo = nullptr;  // child
    std::vector<engine::Node*> m_vControls;  // retained
    bool m_bBlocking = true;
};
