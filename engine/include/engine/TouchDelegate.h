// TargetedTouchDelegate: the targeted (one touch at a time) touch-handler interface. A
// handler claims a touch by returning true from ccTouchBegan and then receives its moves
// and its end or cancel. Other handlers may call these directly (touch-blocking layers
// forward touches); find the interface with dynamic_cast<TargetedTouchDelegate*>.
#pragma once

namespace engine {

class Event;
class Touch;

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;

    virtual bool ccTouchBegan(Touch* touch, Event* event) = 0;
    virtual void ccTouchMoved(Touch* touch, Event* event) { (void)touch; (void)event; }
    virtual void ccTouchEnded(Touch* touch, Event* event) { (void)touch; (void)event; }
    virtual void ccTouchCancelled(Touch* touch, Event* event) { (void)touch; (void)event; }
};

} // namespace engine
