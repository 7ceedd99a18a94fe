// AimingPointer: the window's mouse pointer follows the game's wish (engine::PointerStyle):
// a crosshair while the pointer aims, the arrow elsewhere; in full screen the pointer is
// kept inside the window while it aims, so a fast swing does not land on another screen.
#pragma once

#include <SDL.h>

namespace launcher {

class AimingPointer {
public:
    AimingPointer() = default;
    AimingPointer(const AimingPointer&) = delete;
    AimingPointer& operator=(const AimingPointer&) = delete;
    ~AimingPointer();

    // After each frame: takes the game's wish and applies it when it or full screen changed.
    void afterFrame(SDL_Window* window, bool fullscreen);
    // Gives the pointer back (arrow, not held) and frees the crosshair; before video stops.
    void release(SDL_Window* window);

    bool isAiming() const { return aiming_; }
    // The crosshair shown while aiming; null until first needed (or when SDL has none).
    SDL_Cursor* crosshair() const { return crosshair_; }

private:
    SDL_Cursor* crosshair_ = nullptr;
    bool aiming_ = false;
    bool grabbed_ = false;
};

} // namespace launcher
