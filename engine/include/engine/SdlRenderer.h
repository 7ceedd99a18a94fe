// SdlRenderer: the Renderer on SDL2. Quads in design points become SDL_RenderGeometry
// calls in frame pixels (exact fit: each axis stretched on its own, y flipped); runs of
// quads on one texture and blend function go out as one call. It draws into a window (the
// launcher) or off screen (tests, benchmarks, headless screenshots) without any display.
// It owns the device copy of every texture it draws, made on the texture's first draw.
#pragma once

#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlRenderer : public Renderer, private TextureObserver {
public:
    // A renderer for a window the launcher made (GPU when available). The frame size is
    // the window's drawable size; every frame is drawn into a texture of that size first,
    // so saveFrameAsPng can read the last frame back after it was shown.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    // An off-screen renderer of width x height pixels. Starts SDL's video with the
    // "offscreen" driver when no video driver runs yet, and draws with the OpenGL renderer
    // (EGL; Mesa's llvmpipe without a GPU), then OpenGL ES 2, then SDL's software renderer
    // when no GL context can be made. ENGINE_RENDER_DRIVER=software forces the last one.
    // Null (logged) when nothing works.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setDesignSize(const Size& design, const Size& framePixels) override;
    void beginFrame(const Color4B& clearColor) override;
    void drawQuad(Texture2D* texture, const BlendFunc& blend, const Quad& quad) override;
    void drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, int count) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;
    int drawCallsLastFrame() const override { return drawCallsLastFrame_; }
    bool saveFrameAsPng(const char* path) override;
    bool beginTarget(Texture2D* target, const Rect& area, const Color4B& clear) override;
    void endTarget() override;
    bool targetHolds(const Texture2D* target) const override;
    Vec2 pixelsPerPoint() const override { return Vec2(scaleX_, scaleY_); }
    bool targetArea(Rect& area) const override;

    // Reads the last frame as RGBA8888 rows, top row first. False on failure.
    bool readFramePixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // Feed SDL events here: a render-target or device reset makes every texture upload
    // again on its next draw. True when the event was one of those.
    bool handleEvent(const SDL_Event& event);

    // The device copy of `texture`, uploaded on first use (again after a device reset).
    // Null when the upload fails (logged once until the next reset).
    SDL_Texture* deviceTexture(Texture2D* texture);
    bool hasDeviceTexture(const Texture2D* texture) const;
    // Device copies held now (one per live texture drawn since the last reset).
    int deviceTextureCount() const;

    // Design point <-> frame pixel (top-left origin), for mapping mouse and touches.
    Vec2 designToPixels(const Vec2& design) const;
    Vec2 pixelsToDesign(const Vec2& pixels) const;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // "opengl", "opengles2", "software", ...
    const char* driverName() const;
    bool isSoftware() const;
    const Size& designSize() const { return design_; }
    const Size& frameSize() const { return frame_; }

private:
    SdlRenderer() = default;
    bool finishSetup(int width, int height);
    void flush();
    void appendQuad(const Quad& quad);
    void applyClip();
    void ensureFrameTarget();
    void drawIntoFrame();
    Vec2 toDrawnPixels(const Vec2& design) const;
    void finishOffscreenFrame();
    void textureDestroyed(const Texture2D* texture) override;
    void deviceTexturesLost() override;
    void destroyDeviceTextures();

    // Null with `failed` set: the upload failed; not tried again before a reset.
    // A render target's copy has `target` set, and `holds` once drawn into.
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;
        bool failed = false;
        bool target = false;
        bool holds = false;
    };

    SDL_Window* window_ = nullptr;
    bool ownsWindow_ = false;
    SDL_Surface* softwareSurface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    void (*glFinish_)() = nullptr;  // off-screen GL only
    bool triedGlFinish_ = false;
    SDL_Texture* frameTarget_ = nullptr;  // window mode only
    bool customBlendWorks_ = true;
    bool softwareQuadFix_ = false;

    Size design_{800, 480};
    Size frame_{800, 480};
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;

    // Where quads land now: the frame, or a render target's area (design point p lands on
    // pixel ((p.x - originX) * scaleX, height - (p.y - originY) * scaleY)).
    struct Mapping {
        float originX = 0, originY = 0, scaleX = 1, scaleY = 1, height = 480;
    };
    Mapping drawn_;
    Texture2D* target_ = nullptr;  // the render target being drawn into, if any
    Rect targetArea_;
    std::size_t targetClipBase_ = 0;  // the frame's clips below a target's own

    // The batch being gathered.
    Texture2D* batchTexture_ = nullptr;
    BlendFunc batchBlend_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;  // the quad pattern, long enough for the largest batch
    int batchQuads_ = 0;

    std::unordered_map<const Texture2D*, DeviceTexture> deviceTextures_;
    // The last texture looked up, so a frame of many batches on one texture finds it at once.
    const Texture2D* lastTexture_ = nullptr;
    SDL_Texture* lastDevice_ = nullptr;

    std::vector<SDL_Rect> clipStack_;  // pixel rectangles, each within the one below
    int drawCalls_ = 0;
    int drawCallsLastFrame_ = 0;
    bool inFrame_ = false;
};

} // namespace engine
