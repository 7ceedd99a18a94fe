// HelpShieldLayer: a tutorial hint. It takes every touch on the screen except those that
// begin on the one node it points at (they go on to that node's own handler) and shows the
// pointing hand at a position. Only what the store's tutorial needs: one target, one hand.
#pragma once

#include "engine/Geometry.h"
#include "extension/advance/TouchDisableLayer.h"

namespace engine {
class Sprite;
} // namespace engine

class HelpShieldLayer : public TouchDisableLayer {
public:
    static constexpr int kTopZOrder = 10000;

    // `target` (not owned; may be null: then nothing gets through) keeps its own handler.
    static HelpShieldLayer* create(engine::Node* target, const engine::Vec2& handPosition);
    ~HelpShieldLayer() override;

    // Stops blocking and takes the hand away; the hint stays until it is removed.
    void removeAllDelegateAndSprite();
    bool isBlocking() const { return m_bBlocking; }
    engine::Sprite* getHand() const { return m_pHand; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    bool initWithTarget(engine::Node* target, const engine::Vec2& handPosition);
    bool touchesTarget(const engine::Vec2& worldPoint) const;

    engine::Node* m_pTarget = nullptr;  // retained
    engine::Sprite* m_pHand = nullptr;  // child
    bool m_bBlocking = true;
};
