// XUITouchDisLayer: a modal screen built from a UI layout (a UIBaseLayer). While it is in
// the scene, enabled and its ancestors are visible (its own visibility does not count), it
// takes every touch on the screen at priority -128, before every other handler, and hands
// it only to the buttons in its forward list.
#pragma once

#include "extension/advance/UIBaseLayer.h"
#include "extension/advance/TouchForwardList.h"

class XUITouchDisLayer : public UIBaseLayer {
public:
    static constexpr int kTouchPriority = -128;

    ENGINE_CREATE_FUNC(XUITouchDisLayer)
    bool init() override;

    virtual void addDelegate(engine::Ref* object);
    virtual void removeDelegate(engine::Ref* object);
    virtual void removeAllDelegate();
    virtual bool getEnable() const { return m_bEnable; }
    virtual void setEnable(bool enable) { m_bEnable = enable; }

    // Several at once; null entries are skipped (a trailing null ends the classic lists).
    template <typename... Objects>
    void addDelegates(Objects*... objects) { (addDelegate(objects), ...); }
    template <typename... Objects>
    void removeDelegates(Objects*... objects) { (removeDelegate(objects), ...); }
    int getDelegateCount() const { return m_tForward.size(); }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    bool m_bEnable = true;
    TouchForwardList m_tForward;
};
