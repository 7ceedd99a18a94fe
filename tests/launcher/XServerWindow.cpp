/*
 * Asks Xlib for a window's size through the native handles that SDL hands out.
 */
#include "XServerWindow.h"

#include <SDL_syswm.h>

namespace launchertest {

bool xServerWindowSize(SDL_Window* window, int& width, int& height)
{
    SDL_SysWMinfo info;
    // SDL reads this version to know the structure's layout, so it is set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

} // namespace launchertest
