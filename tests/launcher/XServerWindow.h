// The size of an SDL window as the X server has it, for tests that must not take SDL's word
// for it (Xlib's macros stay out of the test files).
#pragma once

#include <SDL.h>

namespace launchertest {

// False (sizes untouched) when the window is not an X11 one.
bool xServerWindowSize(SDL_Window* window, int& width, int& height);

} // namespace launchertest
