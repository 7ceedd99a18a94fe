/*
 * Keeps a picture's pixels in main memory until they are wanted for upload, and reads them back
 * from the file if they were dropped. Creation checks the sizes and takes over the pixels,
 * pixelsForUpload hands them out, and pixelsUploaded frees those that have a path. The live count,
 * the drop setting and the observer list are shared by all textures; observers hear of each
 * destroyed texture and of a loss of the device's textures.
 */
#include "engine/Texture2D.h"

#include "engine/Image.h"
#include "engine/Log.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
int liveTextures = 0;
bool dropFilePixels = false;

// Never destroyed: textures released by other static objects at exit may still ask for it.
std::vector<TextureObserver*>& observers()
{
    static std::vector<TextureObserver*>* list = new std::vector<TextureObserver*>();
    return *list;
}
} // namespace

Texture2D::Texture2D()
{
    ++liveTextures;
}

// The caller owns the reference it gets back, while the two create functions return an
// autoreleased texture. The pixels are moved out of the image only after the checks pass.
Texture2D* Texture2D::newWithImage(Image&& image, const std::string& path)
{
    // RGBA needs exactly four bytes per pixel, so a 2 by 3 picture must bring 24. The cast comes
    // first to make the whole product std::size_t.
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
    // Without a path this call frees nothing, so a picture made from memory keeps its only copy
    // even with the setting on.
    if (dropFilePixels) texture->pixelsUploaded();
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
    // The pixels are copied, so the caller may free its buffer after the call.
    image.pixels.assign(pixels, pixels + std::size_t(width) * height * 4);
    Texture2D* texture = newWithImage(std::move(image), path);
    if (texture) texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createRenderTarget(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    texture->pixelsWide_ = width;
    texture->pixelsHigh_ = height;
    texture->renderTarget_ = true;
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D()
{
    // Walks the live list: an observer must not add or remove observers from inside this call.
    for (TextureObserver* observer : observers()) observer->textureDestroyed(this);
    --liveTextures;
}

bool Texture2D::reloadPixels()
{
    Image image;
    if (path_.empty() || !image.initWithImageFile(path_)) return false;
    // The stored size stays as it was at creation, so pixels of another size would not fit it.
    if (image.width != pixelsWide_ || image.height != pixelsHigh_) {
        logAt(LogLevel::Error, "Texture %s: changed size on reload", path_.c_str());
        return false;
    }
    pixels_ = std::move(image.pixels);
    return true;
}

const std::vector<uint8_t>* Texture2D::pixelsForUpload()
{
    if (renderTarget_) return nullptr;
    // Creation refuses empty pictures, so empty here means dropped after an earlier use.
    if (pixels_.empty() && !reloadPixels()) return nullptr;
    return &pixels_;
}

void Texture2D::pixelsUploaded()
{
    // File-backed pixels can be read again after a device reset; keep only the others.
    if (!path_.empty()) std::vector<uint8_t>().swap(pixels_);
}

void Texture2D::addObserver(TextureObserver* observer)
{
    std::vector<TextureObserver*>& list = observers();
    if (observer && std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

void Texture2D::removeObserver(TextureObserver* observer)
{
    std::vector<TextureObserver*>& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

void Texture2D::notifyDeviceTexturesLost()
{
    for (TextureObserver* observer : observers()) observer->deviceTexturesLost();
}

void Texture2D::setDropFilePixels(bool drop)
{
    // Read only when a texture is created; existing ones keep their pixels until pixelsUploaded.
    dropFilePixels = drop;
}

bool Texture2D::dropsFilePixels()
{
    return dropFilePixels;
}

int Texture2D::liveCount()
{
    return liveTextures;
}

} // namespace engine
