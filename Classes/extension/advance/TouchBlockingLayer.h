// TouchBlockingLayer: what both modal layers share. While it is in the scene, enabled and
// its ancestors are visible (its own visibility does not count), it takes every touch on the
// screen at its priority and hands it only to the buttons in its forward list. Base is the
// layer it extends (a plain layer or a screen built from a UI layout).
#pragma once

#include "extension/advance/TouchForwardList.h"

template <class Base, int TouchPriority>
class TouchBlockingLayer : public Base {
public:
    static constexpr int kTouchPriority = TouchPriority;

    bool init() override
    {
        if (!Base::init()) return false;
        this->setTouchPriority(kTouchPriority);
        this->setSwallowsTouches(true);
        this->setTouchEnabled(true);
        return true;
    }

    virtual void addDelegate(engine::Ref* object) { m_tForward.add(object); }
    virtual void removeDelegate(engine::Ref* object) { m_tForward.remove(object); }
    virtual void removeAllDelegate() { m_tForward.removeAll(); }
    virtual bool getEnable() const { return m_bEnable; }
    virtual void setEnable(bool enable) { m_bEnable = enable; }

    // Several at once; null entries are skipped (a trailing null ends the classic lists).
    template <typename... Objects>
    void addDelegates(Objects*... objects) { (addDelegate(objects), ...); }
    template <typename... Objects>
    void removeDelegates(Objects*... objects) { (removeDelegate(objects), ...); }
    int getDelegateCount() const { return m_tForward.size(); }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override
    {
        if (!m_bEnable || !TouchForwardList::allAncestorsVisible(this)) return false;
        m_tForward.began(touch, event);
        return true;  // wherever it lies: nothing below sees it
    }
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override { m_tForward.moved(touch, event); }
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override { m_tForward.ended(touch, event); }
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override
    {
        m_tForward.cancelled(touch, event);
    }

private:
    bool m_bEnable = true;
    TouchForwardList m_tForward;
};
