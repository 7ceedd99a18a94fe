// Texture2D: one picture that sprites draw from. It keeps its decoded RGBA pixels until
// a renderer uploads them (so textures can be made before any renderer exists, and
// headless runs without drawing still work), and it can upload itself again after the
// graphics device was reset.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct Image;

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

    ~Texture2D() override;

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // Size in design points: one pixel is one point.
    Size getContentSize() const { return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)); }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }
    // The full path of the file the pixels came from; empty for a texture made in memory.
    const std::string& getPath() const { return path_; }

    // The device texture on `renderer`, uploaded on first use (or after a reset / a change
    // of renderer). Null when the upload fails (logged once).
    SDL_Texture* deviceTexture(SDL_Renderer* renderer);
    bool isUploaded() const { return device_ != nullptr; }
    // Pixels still held in memory (empty once a file-backed texture was uploaded).
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Forgets the device texture; the next deviceTexture() uploads again.
    void releaseDeviceTexture();
    // Every live texture forgets its device texture. Called when a renderer is destroyed
    // (SDL frees its textures with it) and after a device reset.
    static void releaseAllDeviceTextures();
    // Live textures (all of them, cached or not).
    static int liveCount();

private:
    Texture2D();
    bool reloadPixels();

    std::string path_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool premultipliedAlpha_ = false;
    bool uploadFailed_ = false;
    std::vector<uint8_t> pixels_;
    SDL_Texture* device_ = nullptr;
    SDL_Renderer* deviceOwner_ = nullptr;
    // Intrusive list of live textures, so device resets reach every one without allocating.
    Texture2D* prevLive_ = nullptr;
    Texture2D* nextLive_ = nullptr;
};

} // namespace engine
