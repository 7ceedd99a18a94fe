// For tests that run the launcher in a real X window (Xvfb): the window, real key events
// pushed into SDL's queue, and the window's size as the X server has it, for tests that
// must not take SDL's word for it (Xlib's macros stay out of the test files).
#pragma once

#include <SDL.h>

#include "engine/Geometry.h"

namespace launchertest {

// The launcher's one window, or null.
SDL_Window* theWindow();

// Queues a key press or release (type SDL_KEYDOWN / SDL_KEYUP) for the window.
void pushKey(Uint32 type, SDL_Keycode key);

// Queues a left-button press or release (SDL_MOUSEBUTTONDOWN / UP) at window point (x, y).
void pushMouseButton(Uint32 type, int x, int y);

// Queues a pointer motion with the left button held (SDL_MOUSEMOTION) or a left-button press
// or release at a design point of the 800 x 480 window (y up).
void pushMouseAtDesignPoint(Uint32 type, const engine::Vec2& design);

// False (sizes untouched) when the window is not an X11 one.
bool xServerWindowSize(SDL_Window* window, int& width, int& height);

} // namespace launchertest
