/*
 * Builds synthetic SDL events addressed to the launcher's window and leaves them in SDL's queue.
 * Button events at design points go through the same path as those given in window points. The
 * size query asks the X server directly, so its answer can be held against SDL's.
 */
#include "RealWindow.h"

#include <SDL_syswm.h>

namespace launchertest {

SDL_Window* theWindow()
{
    // SDL's window ids start at 1, as 0 means no window; the lowest live id below 16 wins.
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

void pushKey(Uint32 type, SDL_Keycode key)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.windowID = SDL_GetWindowID(theWindow());
    SDL_PushEvent(&event);
}

void pushMouseButton(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    event.button.windowID = SDL_GetWindowID(theWindow());
    SDL_PushEvent(&event);
}

void pushMouseAtDesignPoint(Uint32 type, const engine::Vec2& design)
{
    // Design y points up and window y down: (700, 330) becomes (700, 150). The casts drop
    // fractions.
    const int x = static_cast<int>(design.x), y = static_cast<int>(480 - design.y);
    if (type != SDL_MOUSEMOTION) {
        pushMouseButton(type, x, y);
        return;
    }
    SDL_Event event{};
    event.type = type;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.windowID = SDL_GetWindowID(theWindow());
    SDL_PushEvent(&event);
}

bool xServerWindowSize(SDL_Window* window, int& width, int& height)
{
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

} // namespace launchertest
