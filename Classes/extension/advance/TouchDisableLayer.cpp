/*
 * Takes touches for a modal layer and passes them to its forward list. Only ccTouchBegan tests the
 * enabled flag and the ancestors.
 */
#include "extension/advance/TouchDisableLayer.h"

bool TouchDisableLayer::init()
{
    if (!engine::Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void TouchDisableLayer::addDelegate(engine::Ref* object)
{
    m_tForward.add(object);
}

void TouchDisableLayer::removeDelegate(engine::Ref* object)
{
    m_tForward.remove(object);
}

void TouchDisableLayer::removeAllDelegate()
{
    m_tForward.removeAll();
}

bool TouchDisableLayer::ccTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // Later phases skip this test, so disabling the layer during a touch does not cut off members
    // that accepted it: they still get its moves and its end.
    if (!m_bEnable || !TouchForwardList::allAncestorsVisible(this)) return false;
    m_tForward.began(touch, event);
    return true;  // wherever it lies: nothing below sees it
}

void TouchDisableLayer::ccTouchMoved(engine::Touch* touch, engine::Event* event)
{
    m_tForward.moved(touch, event);
}

void TouchDisableLayer::ccTouchEnded(engine::Touch* touch, engine::Event* event)
{
    m_tForward.ended(touch, event);
}

void TouchDisableLayer::ccTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    m_tForward.cancelled(touch, event);
}
