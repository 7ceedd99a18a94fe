// AimingPointer: the crosshair and the full-screen pointer hold (see the header).
#include "launcher/AimingPointer.h"

#include "engine/PointerStyle.h"

namespace launcher {

// After an earlier release this changes nothing: the flags are already false and the crosshair is
// null.
AimingPointer::~AimingPointer() { release(nullptr); }

void AimingPointer::afterFrame(SDL_Window* window, bool fullscreen)
{
    const bool aiming = engine::pointerStyle().takeAimingRequest();
    if (aiming != aiming_) {
        aiming_ = aiming;
        if (aiming && !crosshair_) crosshair_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
        // When SDL has no crosshair the arrow stays, and because crosshair_ is still null the next
        // switch to aiming tries to create it again.
        SDL_Cursor* shown = aiming && crosshair_ ? crosshair_ : SDL_GetDefaultCursor();
        if (shown) SDL_SetCursor(shown);
    }
    const bool grab = aiming && fullscreen && window;
    if (grab != grabbed_) {
        grabbed_ = grab;
        SDL_SetWindowGrab(window, grab ? SDL_TRUE : SDL_FALSE);
    }
}

void AimingPointer::release(SDL_Window* window)
{
    if (grabbed_ && window) SDL_SetWindowGrab(window, SDL_FALSE);
    grabbed_ = false;
    if (aiming_) {
        if (SDL_Cursor* arrow = SDL_GetDefaultCursor()) SDL_SetCursor(arrow);
    }
    aiming_ = false;
    // Freed only after the arrow has been put back, so the cursor on screen is not the one going
    // away.
    if (crosshair_) SDL_FreeCursor(crosshair_);
    crosshair_ = nullptr;
}

} // namespace launcher
