/*
 * Decides for each new touch whether to swallow it or leave it to one of a list of controls, and
 * draws two looping pictures as a pointer. initLayer registers the control, records its centre and
 * builds the hand and halo; ccTouchBegan then tests touches against m_vControls. Each entry in
 * that list holds one reference, given back on removal or in the destructor.
 */
#include "scene/HelpShieldLayer.h"

#include <algorithm>

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

HelpShieldLayer* HelpShieldLayer::create(engine::Node* target, const engine::Vec2& handPosition)
{
    HelpShieldLayer* layer = create();
    if (layer) layer->initLayer(target, "jx_dianji.png", handPosition);
    return layer;
}

HelpShieldLayer::~HelpShieldLayer()
{
    for (engine::Node* control : m_vControls) control->release();
}

void HelpShieldLayer::initLayer(engine::Node* control, const char* handFrame, const engine::Vec2& handPosition)
{
    addDelegate(control);
    // Measured once, so the halo does not follow a control that moves later.
    if (control) m_tDelegateMidPos = worldCentreOf(control);

    m_pHand = engine::Sprite::createWithSpriteFrameName(handFrame ? handFrame : "jx_dianji.png");
    if (m_pHand) {
        m_pHand->setPosition(handPosition);
        // Both moves go to absolute points, 10 units right and 10 left of handPosition, so the
        // swing does not drift.
        m_pHand->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveTo::create(0.3f, handPosition + engine::Vec2(10, 0)),
                                      engine::MoveTo::create(0.3f, handPosition - engine::Vec2(10, 0))})));
        addChild(m_pHand, 1);
    }
    m_pHalo = engine::Sprite::createWithSpriteFrameName("zhishi.png");
    if (m_pHalo) {
        m_pHalo->setPosition(m_tDelegateMidPos);
        m_pHalo->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.6f, 1.6f), engine::ScaleTo::create(0.5f, 1.0f)})));
        addChild(m_pHalo, 0);
    }
}

engine::Vec2 HelpShieldLayer::worldCentreOf(const engine::Node* control)
{
    engine::Vec2 position = control->getPosition();
    if (const engine::Node* parent = control->getParent()) position = parent->convertToWorldSpace(position);
    const engine::Size size = control->getContentSize();
    const engine::Vec2 anchor = control->getAnchorPoint();
    // Steps back from the anchor to the lower left corner, then to the middle: position (100, 50),
    // anchor (0, 0) and size 40 x 20 give (120, 60).
    return position - engine::Vec2(size.width * anchor.x, size.height * anchor.y) +
           engine::Vec2(size.width / 2, size.height / 2);
}

void HelpShieldLayer::addDelegate(engine::Ref* object)
{
    auto* node = dynamic_cast<engine::Node*>(object);
    // Duplicates are skipped, so one release always matches the one retain.
    if (!node || std::find(m_vControls.begin(), m_vControls.end(), node) != m_vControls.end()) return;
    node->retain();
    m_vControls.push_back(node);
}

void HelpShieldLayer::removeDelegate(engine::Ref* object)
{
    auto it = std::find(m_vControls.begin(), m_vControls.end(), dynamic_cast<engine::Node*>(object));
    if (it == m_vControls.end()) return;
    (*it)->release();
    m_vControls.erase(it);
}

void HelpShieldLayer::removeAllDelegate()
{
    for (engine::Node* control : m_vControls) control->release();
    m_vControls.clear();
}

void HelpShieldLayer::removeAllDelegateAndSprite()
{
    // Blocking must end along with the list: with no controls left, a blocking hint would take
    // every touch.
    m_bBlocking = false;
    removeAllDelegate();
    if (m_pHand) m_pHand->removeFromParentAndCleanup(true);
    if (m_pHalo) m_pHalo->removeFromParentAndCleanup(true);
    // Cleared because removal may destroy the sprites; a second call then does nothing to them.
    m_pHand = m_pHalo = nullptr;
}

bool HelpShieldLayer::ccTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!m_bBlocking || !getEnable() || !TouchForwardList::allAncestorsVisible(this)) return false;
    for (engine::Node* control : m_vControls) {
        // The reference keeps a detached control alive, but without a parent there is no space to
        // test the touch in.
        if (!control->getParent()) continue;
        // boundingBox is in the parent's space, so the touch is converted to that space first.
        const engine::Vec2 point = control->getParent()->convertToNodeSpace(touch->getLocation());
        // Declined: the control's own handler, later in the dispatch order, takes the touch.
        if (control->boundingBox().containsPoint(point)) return false;
    }
    return true;
}
