#include "scene/HelpShieldLayer.h"

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

HelpShieldLayer* HelpShieldLayer::create(engine::Node* target, const engine::Vec2& handPosition)
{
    auto* layer = new HelpShieldLayer();
    if (layer->init() && layer->initWithTarget(target, handPosition)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

HelpShieldLayer::~HelpShieldLayer()
{
    engine::safeRelease(m_pTarget);
}

bool HelpShieldLayer::initWithTarget(engine::Node* target, const engine::Vec2& handPosition)
{
    engine::retainAssign(m_pTarget, target);
    m_pHand = engine::Sprite::createWithSpriteFrameName("jx_dianji.png");
    if (m_pHand) {
        m_pHand->setPosition(handPosition);
        addChild(m_pHand);
        // A small tapping motion towards the target, so the eye finds the hand.
        m_pHand->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.35f, 0.85f), engine::ScaleTo::create(0.35f, 1.0f)})));
    }
    return true;
}

void HelpShieldLayer::removeAllDelegateAndSprite()
{
    m_bBlocking = false;
    removeAllDelegate();
    if (m_pHand) {
        m_pHand->removeFromParentAndCleanup(true);
        m_pHand = nullptr;
    }
}

bool HelpShieldLayer::touchesTarget(const engine::Vec2& worldPoint) const
{
    if (!m_pTarget || !m_pTarget->getParent()) return false;
    const engine::Size size = m_pTarget->getContentSize();
    const engine::Vec2 local = m_pTarget->convertToNodeSpace(worldPoint);
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool HelpShieldLayer::ccTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!m_bBlocking) return false;
    // The target's own handler (further down the dispatch order) takes this touch.
    if (touchesTarget(touch->getLocation())) return false;
    return TouchDisableLayer::ccTouchBegan(touch, event);
}
