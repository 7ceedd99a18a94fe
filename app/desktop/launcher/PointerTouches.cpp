/*
 * Converts mouse and finger events into dispatched touches in design points, keeping a small
 * record of what is currently down. A press opens a touch, and moves and releases count only while
 * that touch is open. The last point of each is remembered so that cancelAll can close it without
 * a new position.
 */
#include "launcher/PointerTouches.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace launcher {

using engine::TouchPhase;
using engine::Vec2;

void PointerTouches::mouseDown(const Vec2& framePixel)
{
    mouseLast_ = director_.convertToDesign(framePixel);
    mouseDown_ = true;
    director_.getTouchDispatcher()->dispatchTouch(kMouseTouchId, TouchPhase::Began, mouseLast_);
}

void PointerTouches::mouseMove(const Vec2& framePixel)
{
    // Moving the mouse with no button held is no touch, so it is dropped.
    if (!mouseDown_) return;
    mouseLast_ = director_.convertToDesign(framePixel);
    director_.getTouchDispatcher()->dispatchTouch(kMouseTouchId, TouchPhase::Moved, mouseLast_);
}

void PointerTouches::mouseUp(const Vec2& framePixel)
{
    if (!mouseDown_) return;
    // Cleared before the dispatch, so a cancelAll reached from a touch handler does not close this
    // touch a second time.
    mouseDown_ = false;
    mouseLast_ = director_.convertToDesign(framePixel);
    director_.getTouchDispatcher()->dispatchTouch(kMouseTouchId, TouchPhase::Ended, mouseLast_);
}

Vec2 PointerTouches::fingerToDesign(float x, float y) const
{
    // Fractions become frame pixels first: x 0.5 on a frame 800 wide is pixel 400.
    const engine::Size frame = director_.getFrameSize();
    return director_.convertToDesign(Vec2(x * frame.width, y * frame.height));
}

int PointerTouches::slotOf(int64_t fingerId) const
{
    for (int i = 0; i < kMaxFingers; ++i) {
        // A freed slot keeps its old finger id, so the down flag has to be tested too.
        if (fingers_[i].down && fingers_[i].sdlId == fingerId) return i;
    }
    return -1;
}

void PointerTouches::fingerDown(int64_t fingerId, float x, float y)
{
    // A finger already known keeps its slot; a new one takes the lowest free slot.
    int slot = slotOf(fingerId);
    if (slot < 0) {
        for (int i = 0; i < kMaxFingers && slot < 0; ++i) {
            if (!fingers_[i].down) slot = i;
        }
    }
    if (slot < 0) return;  // more fingers than the game can use
    Finger& finger = fingers_[slot];
    finger.down = true;
    finger.sdlId = fingerId;
    finger.last = fingerToDesign(x, y);
    // Slot 0 becomes touch 1 because id 0 belongs to the mouse.
    director_.getTouchDispatcher()->dispatchTouch(slot + 1, TouchPhase::Began, finger.last);
}

void PointerTouches::fingerMove(int64_t fingerId, float x, float y)
{
    const int slot = slotOf(fingerId);
    if (slot < 0) return;
    fingers_[slot].last = fingerToDesign(x, y);
    director_.getTouchDispatcher()->dispatchTouch(slot + 1, TouchPhase::Moved, fingers_[slot].last);
}

void PointerTouches::fingerUp(int64_t fingerId, float x, float y)
{
    const int slot = slotOf(fingerId);
    if (slot < 0) return;
    fingers_[slot].down = false;
    fingers_[slot].last = fingerToDesign(x, y);
    director_.getTouchDispatcher()->dispatchTouch(slot + 1, TouchPhase::Ended, fingers_[slot].last);
}

void PointerTouches::cancelAll()
{
    engine::TouchDispatcher* dispatcher = director_.getTouchDispatcher();
    if (mouseDown_) {
        mouseDown_ = false;
        dispatcher->dispatchTouch(kMouseTouchId, TouchPhase::Cancelled, mouseLast_);
    }
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingers_[i].down) continue;
        fingers_[i].down = false;
        dispatcher->dispatchTouch(i + 1, TouchPhase::Cancelled, fingers_[i].last);
    }
}

} // namespace launcher
