// X11Screen: what the X server itself knows about the game's window. SDL switches desktop
// full screen on X11 by asking the window manager; on an X server without one (a bare
// Xvfb, a kiosk) nobody answers, the window keeps its size while SDL reports the screen's,
// and the view would be drawn and mapped for a size the window does not have.
#pragma once

#include <SDL.h>

namespace launcher {

// True when `window` lives on an X server that runs no window manager (no
// _NET_SUPPORTING_WM_CHECK on the root window). False on other video drivers.
bool isOnX11WithoutWindowManager(SDL_Window* window);

} // namespace launcher
