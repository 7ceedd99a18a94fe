// For tests that run the launcher in a real X window (Xvfb): the window, real key events
// pushed into SDL's queue, and the window's size as the X server has it, for tests that
// must not take SDL's word for it (Xlib's macros stay out of the test files).
#pragma once

#include <SDL.h>

namespace launchertest {

// The launcher's one window, or null.
SDL_Window* theWindow();

// Queues a key press or release (type SDL_KEYDOWN / SDL_KEYUP) for the window.
void pushKey(Uint32 type, SDL_Keycode key);

// False (sizes untouched) when the window is not an X11 one.
bool xServerWindowSize(SDL_Window* window, int& width, int& height);

} // namespace launchertest
