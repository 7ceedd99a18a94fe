// Picture decoding: PNG/JPEG through SDL_image, PVR through our reader, CCZ unwrapped first.
#include "engine/Image.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ZipUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

bool startsWith(const uint8_t* data, std::size_t size, const char* magic, std::size_t offset = 0)
{
    const std::size_t n = std::strlen(magic);
    return size >= offset + n && std::memcmp(data + offset, magic, n) == 0;
}

bool isPvr(const uint8_t* data, std::size_t size)
{
    return startsWith(data, size, "PVR\3") || startsWith(data, size, "PVR!", 44);
}

bool decodeWithSdlImage(const uint8_t* data, std::size_t size, Image& out, const std::string& name)
{
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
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
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.pixels[std::size_t(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

bool Image::initWithImageData(const uint8_t* data, std::size_t size, const std::string& nameForLog)
{
    *this = Image();
    if (!data || size == 0) {
        logAt(LogLevel::Error, "Image %s: no data", nameForLog.c_str());
        return false;
    }
    if (zip::isCCZ(data, size)) {
        Data inflated;
        if (!zip::inflateCCZ(data, size, inflated)) {
            logAt(LogLevel::Error, "Image %s: damaged CCZ data", nameForLog.c_str());
            return false;
        }
        return initWithImageData(inflated.getBytes(), inflated.getSize(), nameForLog);
    }
    if (isPvr(data, size)) return decodePvr(data, size, *this, nameForLog);
    return decodeWithSdlImage(data, size, *this, nameForLog);
}

bool Image::initWithImageFile(const std::string& fullPath)
{
    Data data = FileUtils::getInstance()->getFileData(fullPath);
    if (data.isNull()) {
        *this = Image();
        return false;  // getFileData already named the file
    }
    return initWithImageData(data.getBytes(), data.getSize(), fullPath);
}

} // namespace engine
