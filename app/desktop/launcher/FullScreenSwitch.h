// FullScreenSwitch: desktop full screen on and off for the window run (F11, --fullscreen).
// SDL switches it on X11 by asking the window manager; on an X server without one (a bare
// Xvfb, a kiosk) nobody answers, the window keeps its size while SDL reports the screen's,
// and the view would be drawn and mapped for a size the window does not have. There the
// switch moves and sizes the borderless window over the screen itself, and puts it back.
#pragma once

#include <SDL.h>

namespace launcher {

class FullScreenSwitch {
public:
    bool isOn() const { return on_; }
    // The window's new size arrives through SDL's size-change event (or at once without a
    // window manager); the caller re-reads the sizes afterwards either way.
    void set(SDL_Window* window, bool on);

private:
    bool on_ = false;
    SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before a full screen of our own
};

// True when `window` lives on an X server that runs no window manager (no
// _NET_SUPPORTING_WM_CHECK on the root window). False on other video drivers.
bool isOnX11WithoutWindowManager(SDL_Window* window);

} // namespace launcher
