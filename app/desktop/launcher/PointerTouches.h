// PointerTouches: turns the left mouse button and touch-screen fingers into the director's
// touches in design points. The mouse is touch 0; fingers get ids 1..kMaxFingers in the
// order they go down (an id is reused once its finger is up).
#pragma once

#include "engine/Geometry.h"

#include <cstdint>

namespace engine {
class Director;
}

namespace launcher {

class PointerTouches {
public:
    static constexpr int kMouseTouchId = 0;
    static constexpr int kMaxFingers = 10;

    explicit PointerTouches(engine::Director& director) : director_(director) {}

    // Positions in frame pixels (origin top-left, y down), as the renderer's output.
    void mouseDown(const engine::Vec2& framePixel);
    void mouseMove(const engine::Vec2& framePixel);
    void mouseUp(const engine::Vec2& framePixel);
    bool isMouseDown() const { return mouseDown_; }

    // Finger positions as SDL gives them: 0..1 of the window in x and y.
    void fingerDown(int64_t fingerId, float x, float y);
    void fingerMove(int64_t fingerId, float x, float y);
    void fingerUp(int64_t fingerId, float x, float y);

    // Cancels every finger and the mouse (window minimised, focus lost).
    void cancelAll();

private:
    engine::Vec2 fingerToDesign(float x, float y) const;
    int slotOf(int64_t fingerId) const;

    engine::Director& director_;
    bool mouseDown_ = false;
    engine::Vec2 mouseLast_;
    struct Finger {
        bool down = false;
        int64_t sdlId = 0;
        engine::Vec2 last;
    } fingers_[kMaxFingers];
};

} // namespace launcher
