// PointerStyle: the game's wish for the desktop mouse pointer, renewed every frame it holds
// (aiming with the pointer, say). The window loop takes the wish after each frame, so a
// scene that stops asking (paused, left, covered by a dialog) gets the ordinary arrow back
// without having to say so. Phones have no pointer and never read it.
#pragma once

namespace engine {

class PointerStyle {
public:
    // This frame the pointer aims: show a crosshair and keep it inside a full-screen window.
    void requestAiming() { aimingRequested_ = true; }
    // Whether aiming was asked for since the last call (the wish is used up).
    bool takeAimingRequest()
    {
        const bool requested = aimingRequested_;
        aimingRequested_ = false;
        return requested;
    }

private:
    bool aimingRequested_ = false;
};

// The one instance of the process (header-only so any library may use it).
inline PointerStyle& pointerStyle()
{
    static PointerStyle style;
    return style;
}

} // namespace engine
