// Texture2D: one picture that sprites draw from. It keeps its decoded RGBA pixels until
// a renderer has uploaded them (so textures can be made before any renderer exists, and
// headless runs without drawing still work). Renderers own the device copies; a texture
// only tells them when it dies, and hands its pixels out again (re-reading its file) when
// a device copy must be made after a reset.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image;
class Texture2D;

// Someone who keeps data per texture (a renderer's device copies): told when a texture
// dies, and when every device copy must be made again (device reset, reloadAllTextures).
class TextureObserver {
public:
    virtual ~TextureObserver() = default;
    virtual void textureDestroyed(const Texture2D* texture) = 0;
    virtual void deviceTexturesLost() = 0;
};

class Texture2D : public Ref {
public:
    // A texture from RGBA8888 pixels (rows top to bottom, 4 bytes per pixel), autoreleased.
    // `path` names the file the pixels came from; when set, the pixels are dropped after
    // the upload and read from that file again when the device must be refilled.
    static Texture2D* createWithRGBA(const uint8_t* pixels, int width, int height,
                                     bool premultipliedAlpha, const std::string& path = std::string());

    // Takes the decoded pixels of `image` (moved out). Not autoreleased: the caller owns
    // the one reference (the texture cache does this).
    static Texture2D* newWithImage(Image&& image, const std::string& path);

    // A picture a renderer draws into (Renderer::beginTarget), width x height pixels,
    // autoreleased. It has no pixels of its own; null for a size of zero or less.
    static Texture2D* createRenderTarget(int width, int height);

    ~Texture2D() override;

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // Size in design points: one pixel is one point.
    Size getContentSize() const { return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)); }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }
    // The full path of the file the pixels came from; empty for a texture made in memory.
    const std::string& getPath() const { return path_; }
    // Made by createRenderTarget: only a renderer fills it.
    bool isRenderTarget() const { return renderTarget_; }

    // Pixels still held in memory (empty once a file-backed texture was uploaded).
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // For a renderer making its device copy: the pixels, read from the file again when they
    // were dropped after an earlier upload. Null (logged) when they cannot be had.
    const std::vector<uint8_t>* pixelsForUpload();
    // The renderer has its copy: a file-backed texture drops its pixels (the file has them).
    void pixelsUploaded();

    // Observers are not owned; one registers for as long as it keeps per-texture data.
    static void addObserver(TextureObserver* observer);
    static void removeObserver(TextureObserver* observer);
    // Every observer drops its device copies; each texture uploads again on its next draw.
    static void notifyDeviceTexturesLost();
    // Live textures (all of them, cached or not).
    static int liveCount();
    // While on, a file-backed texture keeps no pixels once made (only its size): a run with
    // no renderer never samples them, and pixelsForUpload() reads the file again for anyone
    // who does. Off by default; the headless platform turns it on while it runs without one.
    static void setDropFilePixels(bool drop);
    static bool dropsFilePixels();

private:
    Texture2D();
    bool reloadPixels();

    std::string path_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool premultipliedAlpha_ = false;
    bool renderTarget_ = false;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
