/*
 * Asks the X server directly, through Xlib, whether a window manager has announced itself on the
 * root window.
 */
#include "launcher/X11Screen.h"

#include <SDL_syswm.h>

namespace launcher {

bool isOnX11WithoutWindowManager(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL needs the version filled in before the call, to know which layout of the struct the
    // caller has.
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
    // A missing property also returns Success, with type None and no items, so the status alone
    // proves nothing.
    const bool managed = status == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return !managed;
#else
    (void)window;
    return false;
#endif
}

} // namespace launcher
