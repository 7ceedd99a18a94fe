/*
 * Makes a layout-based screen modal: init runs the UIBaseLayer setup first and then turns on
 * swallowing touches, and the touch methods pass what arrives to m_tForward.
 */
#include "extension/advance/XUITouchDisLayer.h"

bool XUITouchDisLayer::init()
{
    if (!UIBaseLayer::init()) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void XUITouchDisLayer::addDelegate(engine::Ref* object)
{
    m_tForward.add(object);
}

void XUITouchDisLayer::removeDelegate(engine::Ref* object)
{
    m_tForward.remove(object);
}

void XUITouchDisLayer::removeAllDelegate()
{
    m_tForward.removeAll();
}

bool XUITouchDisLayer::ccTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // Refusing here lets the touch go on to handlers below; once accepted, it is swallowed even if
    // no member of the list wanted it.
    if (!m_bEnable || !TouchForwardList::allAncestorsVisible(this)) return false;
    m_tForward.began(touch, event);
    return true;  // wherever it lies: nothing below sees it
}

void XUITouchDisLayer::ccTouchMoved(engine::Touch* touch, engine::Event* event)
{
    m_tForward.moved(touch, event);
}

void XUITouchDisLayer::ccTouchEnded(engine::Touch* touch, engine::Event* event)
{
    m_tForward.ended(touch, event);
}

void XUITouchDisLayer::ccTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    m_tForward.cancelled(touch, event);
}
