/*
 * Turns PNG or JPEG bytes in memory into tightly packed RGBA rows in an Image. SDL_image decodes
 * to whatever surface format suits the file, a second surface converts that to RGBA byte order,
 * and the rows are then copied out. The Image is written only after both steps succeed, so a
 * failure leaves it as it was.
 */
#include "SdlImageDecoder.h"

#include "engine/Image.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace engine {

bool decodeWithSdlImage(SdlImageKind kind, const uint8_t* data, std::size_t size, Image& out,
                        const std::string& name)
{
    // SDL takes the length as an int, so a larger size would be mangled by the cast.
    if (size > std::size_t(INT_MAX)) {
        logAt(LogLevel::Error, "Image %s: too large", name.c_str());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* loaded = nullptr;
    if (rw) {
        loaded = kind == SdlImageKind::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        SDL_RWclose(rw);
    }
    if (!loaded) {
        logAt(LogLevel::Error, "Image %s: cannot decode (%s)", name.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logAt(LogLevel::Error, "Image %s: cannot convert to RGBA (%s)", name.c_str(), SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.premultipliedAlpha = false;
    out.pixels.resize(std::size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because pitch may exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.pixels[std::size_t(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace engine
