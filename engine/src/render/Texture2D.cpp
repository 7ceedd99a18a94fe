#include "engine/Texture2D.h"

#include "engine/Image.h"
#include "engine/Log.h"

#include <SDL.h>

#include <cstring>

namespace engine {

namespace {
Texture2D* liveHead = nullptr;
int liveTextures = 0;
} // namespace

Texture2D::Texture2D()
{
    nextLive_ = liveHead;
    if (liveHead) liveHead->prevLive_ = this;
    liveHead = this;
    ++liveTextures;
}

Texture2D* Texture2D::newWithImage(Image&& image, const std::string& path)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * image.height * 4) {
        logAt(LogLevel::Error, "Texture %s: empty picture", path.c_str());
        return nullptr;
    }
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    texture->path_ = path;
    texture->pixelsWide_ = image.width;
    texture->pixelsHigh_ = image.height;
    texture->premultipliedAlpha_ = image.premultipliedAlpha;
    texture->pixels_ = std::move(image.pixels);
    return texture;
}

Texture2D* Texture2D::createWithRGBA(const uint8_t* pixels, int width, int height,
                                     bool premultipliedAlpha, const std::string& path)
{
    if (!pixels || width <= 0 || height <= 0) {
        logAt(LogLevel::Error, "Texture %s: empty picture", path.c_str());
        return nullptr;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.premultipliedAlpha = premultipliedAlpha;
    image.pixels.assign(pixels, pixels + std::size_t(width) * height * 4);
    Texture2D* texture = newWithImage(std::move(image), path);
    if (texture) texture->autorelease();
    return texture;
}

Texture2D::~Texture2D()
{
    releaseDeviceTexture();
    if (prevLive_) prevLive_->nextLive_ = nextLive_;
    else if (liveHead == this) liveHead = nextLive_;
    if (nextLive_) nextLive_->prevLive_ = prevLive_;
    --liveTextures;
}

bool Texture2D::reloadPixels()
{
    Image image;
    if (path_.empty() || !image.initWithImageFile(path_)) return false;
    if (image.width != pixelsWide_ || image.height != pixelsHigh_) {
        logAt(LogLevel::Error, "Texture %s: changed size on reload", path_.c_str());
        return false;
    }
    pixels_ = std::move(image.pixels);
    return true;
}

SDL_Texture* Texture2D::deviceTexture(SDL_Renderer* renderer)
{
    if (device_ && deviceOwner_ == renderer) return device_;
    releaseDeviceTexture();
    if (!renderer || uploadFailed_) return nullptr;
    if (pixels_.empty() && !reloadPixels()) {
        uploadFailed_ = true;
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             pixelsWide_, pixelsHigh_);
    if (!texture || SDL_UpdateTexture(texture, nullptr, pixels_.data(), pixelsWide_ * 4) != 0) {
        logAt(LogLevel::Error, "Texture %s (%dx%d): upload failed (%s)", path_.c_str(), pixelsWide_,
              pixelsHigh_, SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        uploadFailed_ = true;
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    device_ = texture;
    deviceOwner_ = renderer;
    // File-backed pixels can be read again after a device reset; keep only the others.
    if (!path_.empty()) std::vector<uint8_t>().swap(pixels_);
    return device_;
}

void Texture2D::releaseDeviceTexture()
{
    if (device_) SDL_DestroyTexture(device_);
    device_ = nullptr;
    deviceOwner_ = nullptr;
    uploadFailed_ = false;
}

void Texture2D::releaseAllDeviceTextures()
{
    for (Texture2D* t = liveHead; t; t = t->nextLive_) t->releaseDeviceTexture();
}

int Texture2D::liveCount()
{
    return liveTextures;
}

} // namespace engine
