/*
 * Switches a window in and out of desktop full screen by one of two routes, chosen anew on each
 * change. Where a window manager runs, or off X11, SDL does the switch; otherwise the code saves
 * the window's rectangle, covers the display by hand and later puts the rectangle back.
 */
#include "launcher/FullScreenSwitch.h"

#include <SDL_syswm.h>

#include <algorithm>

namespace launcher {

void FullScreenSwitch::set(SDL_Window* window, bool on)
{
    // A second "on" must stop here: by the manual route it would overwrite the saved windowed
    // rectangle with the full-screen one.
    if (on == on_ || !window) return;
    on_ = on;
    if (!isOnX11WithoutWindowManager(window)) {
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    // Such an X server moves and sizes the window at once.
    if (on) {
        SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
        SDL_Rect screen{0, 0, windowed_.w, windowed_.h};
        // A failed display lookup gives a negative index, which becomes display 0.
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, screen.x, screen.y);
        SDL_SetWindowSize(window, screen.w, screen.h);
    } else {
        SDL_SetWindowSize(window, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
        SDL_SetWindowBordered(window, SDL_TRUE);
    }
}

bool isOnX11WithoutWindowManager(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &remaining, &data);
    // A missing property still returns Success, with type None, so the type and item count must be
    // checked too.
    const bool managed = status == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return !managed;
#else
    (void)window;
    return false;
#endif
}

} // namespace launcher
