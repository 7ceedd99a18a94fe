/*
 * Draws coloured and textured quads through SDL's 2D renderer, into a window or off screen. Quads
 * arrive in design units with y pointing up, are turned into pixels with y pointing down, and
 * gather in one batch that goes out as a single geometry call when the texture, blend, clip or
 * render target changes or the frame ends. SDL copies of engine textures are made on first use and
 * kept in a map until the texture dies or the device is lost. Drawing counts only between
 * beginFrame and endFrame; at most one render target is open at a time, and it shares the clip
 * stack with the frame.
 */
#include "engine/SdlRenderer.h"

#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Room reserved up front, 4096 vertices and 6144 indices; larger batches simply make the vectors
// grow.
constexpr int kInitialQuads = 1024;

// The index is the one SDL_CreateRenderer expects. Callers must check for -1 first, because SDL
// reads -1 as "pick any suitable driver".
int findRenderDriver(const char* name)
{
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

SDL_BlendFactor toSdlFactor(int glFactor)
{
    switch (glFactor) {
    case blend::ZERO: return SDL_BLENDFACTOR_ZERO;
    case blend::ONE: return SDL_BLENDFACTOR_ONE;
    case blend::SRC_COLOR: return SDL_BLENDFACTOR_SRC_COLOR;
    case blend::ONE_MINUS_SRC_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case blend::SRC_ALPHA: return SDL_BLENDFACTOR_SRC_ALPHA;
    case blend::ONE_MINUS_SRC_ALPHA: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case blend::DST_ALPHA: return SDL_BLENDFACTOR_DST_ALPHA;
    case blend::ONE_MINUS_DST_ALPHA: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case blend::DST_COLOR: return SDL_BLENDFACTOR_DST_COLOR;
    case blend::ONE_MINUS_DST_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    default: return SDL_BLENDFACTOR_ONE;
    }
}

// The colour factors are the blend function's own; alpha always accumulates as
// ONE / ONE_MINUS_SRC_ALPHA so an opaque frame stays opaque in screenshots.
SDL_BlendMode toSdlBlendMode(const BlendFunc& f)
{
    // Built-in modes come first because they need no custom blending, so drivers without it accept
    // them as well.
    if (f == BlendFunc::alphaNonPremultiplied()) return SDL_BLENDMODE_BLEND;
    if (f.src == blend::ONE && f.dst == blend::ZERO) return SDL_BLENDMODE_NONE;
    return SDL_ComposeCustomBlendMode(toSdlFactor(f.src), toSdlFactor(f.dst), SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

// The nearest built-in mode, for renderers without custom blending (software).
SDL_BlendMode fallbackBlendMode(const BlendFunc& f)
{
    // The order of the tests decides: ONE / ONE becomes additive, DST_COLOR / ZERO becomes
    // modulate, and whatever is left, such as ONE / ONE_MINUS_SRC_ALPHA, is drawn with plain alpha
    // blending.
    if (f.dst == blend::ONE) return SDL_BLENDMODE_ADD;
    if (f.src == blend::ONE && f.dst == blend::ZERO) return SDL_BLENDMODE_NONE;
    if (f.src == blend::DST_COLOR || f.dst == blend::SRC_COLOR) return SDL_BLENDMODE_MOD;
    return SDL_BLENDMODE_BLEND;
}

bool startVideo()
{
    // Video that is already running keeps the driver it was started with.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Without an explicit choice, draw off screen: no X server or Wayland needed.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logAt(LogLevel::Error, "SdlRenderer: cannot start SDL video (%s)", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace

// The caller keeps the window: ownsWindow_ is set only in createOffscreen, so the destructor
// leaves this one open. Returns null when neither an accelerated nor a software renderer can be
// made.
std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync)
{
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        logAt(LogLevel::Error, "SdlRenderer: cannot create a renderer for the window (%s)", SDL_GetError());
        return nullptr;
    }
    // Asks for the size in pixels, which can be larger than the window's own size on a
    // high-density display.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r->renderer_, &w, &h);
    if (!r->finishSetup(w, h)) return nullptr;
    r->ensureFrameTarget();
    return r;
}

// Tries the GL drivers in turn, each with a hidden window, then falls back to SDL's software
// renderer on a surface in memory. Null for an empty size, when video cannot start, or when the
// fallback fails too.
std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0 || !startVideo()) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // SDL reads this hint while creating a renderer, and it leaves batching off by default when a
    // driver is asked for by index, as happens below.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Only the value "software" has an effect; it skips the GL attempts.
    const char* forced = std::getenv("ENGINE_RENDER_DRIVER");
    const bool softwareOnly = forced && std::strcmp(forced, "software") == 0;
    if (!softwareOnly) {
        for (const char* name : {"opengl", "opengles2"}) {
            const int index = findRenderDriver(name);
            if (index < 0) continue;
            SDL_Window* window = SDL_CreateWindow("offscreen", 0, 0, width, height,
                                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (!window) break;  // no GL context here: fall back to software
            SDL_Renderer* renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED);
            if (renderer) {
                r->window_ = window;
                r->ownsWindow_ = true;
                r->renderer_ = renderer;
                break;
            }
            // The next driver gets a new window of its own, so a failed attempt must not leave
            // this one behind.
            SDL_DestroyWindow(window);
        }
    }
    if (!r->renderer_) {
        // The renderer only borrows this surface, so it is kept as a member and freed after the
        // renderer. window_ stays null on this path.
        r->softwareSurface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (r->softwareSurface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->softwareSurface_);
        if (!r->renderer_) {
            logAt(LogLevel::Error, "SdlRenderer: no off-screen renderer (%s)", SDL_GetError());
            return nullptr;
        }
    }
    if (!r->finishSetup(width, height)) return nullptr;
    return r;
}

bool SdlRenderer::finishSetup(int width, int height)
{
    // deviceTextures_ is keyed by raw pointers; being told when a texture is destroyed is what
    // keeps dead keys out of it.
    Texture2D::addObserver(this);
    deviceTextures_.reserve(256);
    // Asked once here, because appendQuad needs the answer for each quad.
    softwareQuadFix_ = isSoftware();
    vertices_.reserve(kInitialQuads * 4);
    indices_.reserve(kInitialQuads * 6);
    clipStack_.reserve(16);
    // Starts with one design unit per pixel until the game sets its own design size.
    setDesignSize(Size(static_cast<float>(width), static_cast<float>(height)),
                  Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

// The order matters: SDL textures belong to the renderer and must go before it, and the renderer
// draws into the surface or window, so those go last. Unregistering first keeps texture callbacks
// out of the teardown.
SdlRenderer::~SdlRenderer()
{
    Texture2D::removeObserver(this);
    destroyDeviceTextures();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (softwareSurface_) SDL_FreeSurface(softwareSurface_);
    if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
}

// Gives an empty string when there is no renderer or SDL cannot describe it, so isSoftware is then
// false.
const char* SdlRenderer::driverName() const
{
    static SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

bool SdlRenderer::isSoftware() const
{
    return std::strcmp(driverName(), "software") == 0;
}

// Each axis gets its own scale, so a frame of another shape stretches the picture: 800x480 on
// 1600x960 gives 2 and 2, on 1600x480 it gives 2 and 1. A size that is not positive is refused and
// the former mapping stays, which also keeps the divisions here and in pixelsToDesign away from
// zero.
void SdlRenderer::setDesignSize(const Size& design, const Size& framePixels)
{
    if (design.width <= 0 || design.height <= 0 || framePixels.width <= 0 || framePixels.height <= 0) {
        logAt(LogLevel::Error, "SdlRenderer: refused design size %gx%g on frame %gx%g", design.width,
              design.height, framePixels.width, framePixels.height);
        return;
    }
    design_ = design;
    frame_ = framePixels;
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    // While a render target is open, drawn_ belongs to it; endTarget then picks up the new scales
    // through drawIntoFrame.
    if (!target_) drawIntoFrame();
    if (window_ && !ownsWindow_) ensureFrameTarget();
}

// A caller's window is drawn by way of this texture, so the picture can still be read back after
// presenting, when SDL leaves the back buffer undefined. A texture of the right size is kept;
// another size replaces it and loses its content. If creation fails, frameTarget_ stays null and
// drawing goes straight to the window.
void SdlRenderer::ensureFrameTarget()
{
    const int w = static_cast<int>(frame_.width), h = static_cast<int>(frame_.height);
    if (frameTarget_) {
        int tw = 0, th = 0;
        SDL_QueryTexture(frameTarget_, nullptr, nullptr, &tw, &th);
        if (tw == w && th == h) return;
        SDL_DestroyTexture(frameTarget_);
    }
    frameTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frameTarget_) logAt(LogLevel::Warning, "SdlRenderer: no frame texture (%s)", SDL_GetError());
}

// With 800x480 shown at scale 2, the point (100, 50) lands on pixel (200, 860), since 960 - 50 * 2
// = 860. pixelsToDesign is the exact reverse. Both use the frame's mapping even while a render
// target is open.
Vec2 SdlRenderer::designToPixels(const Vec2& p) const
{
    return Vec2(p.x * scaleX_, frame_.height - p.y * scaleY_);
}

void SdlRenderer::drawIntoFrame()
{
    drawn_ = Mapping{0, 0, scaleX_, scaleY_, frame_.height};
}

// Uses the mapping of whatever is being drawn into, frame or target. It must stay the same formula
// as in appendQuad, or clips would shift against the quads they cut.
Vec2 SdlRenderer::toDrawnPixels(const Vec2& p) const
{
    return Vec2((p.x - drawn_.originX) * drawn_.scaleX, drawn_.height - (p.y - drawn_.originY) * drawn_.scaleY);
}

Vec2 SdlRenderer::pixelsToDesign(const Vec2& p) const
{
    return Vec2(p.x / scaleX_, (frame_.height - p.y) / scaleY_);
}

void SdlRenderer::beginFrame(const Color4B& clearColor)
{
    // Handles a frame that was begun and never ended: its open target is closed here, and quads
    // still waiting for the frame are dropped by the clearing below.
    if (target_) endTarget();
    inFrame_ = true;
    drawCalls_ = 0;
    batchQuads_ = 0;
    batchTexture_ = nullptr;
    vertices_.clear();
    clipStack_.clear();
    if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
}

// Adds four vertices in the order bl, br, tl, tr. The index pattern in flush relies on that order,
// so the two must change together.
void SdlRenderer::appendQuad(const Quad& q)
{
    const QuadVertex* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    const Mapping m = drawn_;
    for (const QuadVertex* c : corners) {
        SDL_Vertex v;
        v.position.x = (c->position.x - m.originX) * m.scaleX;
        v.position.y = m.height - (c->position.y - m.originY) * m.scaleY;
        v.color.r = c->color.r;
        v.color.g = c->color.g;
        v.color.b = c->color.b;
        v.color.a = c->color.a;
        v.tex_coord.x = c->texCoord.x;
        v.tex_coord.y = c->texCoord.y;
        vertices_.push_back(v);
    }
    // SDL's software renderer draws axis-aligned textured quads as plain copies and loses a
    // turned or mirrored mapping (rotated atlas frames, flips); a tiny nudge of one corner
    // keeps such quads on its triangle path.
    if (softwareQuadFix_ && (q.br.texCoord.x <= q.bl.texCoord.x || q.bl.texCoord.y <= q.tl.texCoord.y)) {
        // The last vertex is the top right corner, moved by 1/64 of a pixel. An upright quad has u
        // growing to the right and v growing downwards; a frame turned by 90 degrees has equal u
        // at both bottom corners and so passes the test.
        vertices_.back().position.x += 0.015625f;
    }
    ++batchQuads_;
}

void SdlRenderer::drawQuad(Texture2D* texture, const BlendFunc& blend, const Quad& quad)
{
    drawQuads(texture, blend, &quad, 1);
}

void SdlRenderer::drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, int count)
{
    if (!inFrame_ || !quads || count <= 0) return;
    // Only a change of texture or blend ends the batch, so ten sprites of one atlas in a row cost
    // one draw call. Flushing before the new state is stored keeps the drawing order and draws the
    // old quads with their own texture and blend.
    if (batchQuads_ > 0 && (texture != batchTexture_ || blend != batchBlend_)) flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    for (int i = 0; i < count; ++i) appendQuad(quads[i]);
}

// Sends the gathered quads as one SDL_RenderGeometry call. With an empty batch it does nothing, so
// it can be called freely before any change of state. A null batch texture means plain coloured
// quads.
void SdlRenderer::flush()
{
    if (batchQuads_ == 0) return;
    SDL_Texture* device = nullptr;
    if (batchTexture_) {
        device = deviceTexture(batchTexture_);
        if (!device) {  // the texture could not be uploaded: its quads are skipped
            vertices_.clear();
            batchQuads_ = 0;
            return;
        }
    }
    // Quad i uses vertices 4i..4i+3 as the triangles (bl, br, tl) and (br, tr, tl).
    const int neededIndices = batchQuads_ * 6;
    // The index list is never cleared, as quad i has the same indices in every batch; quad 1 is 4,
    // 5, 6, 5, 7, 6. After a batch of 10 quads, one of 3 adds nothing and uses the first 18
    // indices.
    for (int q = static_cast<int>(indices_.size()) / 6; q < batchQuads_; ++q) {
        const int b = q * 4;
        const int pattern[6] = {b, b + 1, b + 2, b + 1, b + 3, b + 2};
        indices_.insert(indices_.end(), pattern, pattern + 6);
    }
    SDL_BlendMode mode = customBlendWorks_ ? toSdlBlendMode(batchBlend_) : fallbackBlendMode(batchBlend_);
    // Textured geometry takes its blend mode from the texture, untextured geometry from the
    // renderer's draw state.
    int set = device ? SDL_SetTextureBlendMode(device, mode) : SDL_SetRenderDrawBlendMode(renderer_, mode);
    // A refused mode is how missing custom blending is noticed. From then on this renderer uses
    // only built-in modes, and the current batch is set again with one so that it is still drawn.
    if (set != 0 && customBlendWorks_) {
        customBlendWorks_ = false;
        logAt(LogLevel::Info, "SdlRenderer: %s has no custom blending; using the nearest built-in modes",
              driverName());
        mode = fallbackBlendMode(batchBlend_);
        if (device) SDL_SetTextureBlendMode(device, mode);
        else SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, device, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), neededIndices);
    ++drawCalls_;
    vertices_.clear();
    batchQuads_ = 0;
}

// Finds the SDL copy of a texture, uploading it on first use. Repeated calls for the same texture
// are answered from lastTexture_ and lastDevice_ without a map lookup, so code that removes or
// replaces a map entry must update that pair too. Null means there is nothing to draw with.
SDL_Texture* SdlRenderer::deviceTexture(Texture2D* texture)
{
    if (!texture || !renderer_) return nullptr;
    if (texture == lastTexture_) return lastDevice_;
    DeviceTexture& entry = deviceTextures_[texture];
    // A render target has nothing to upload: its copy is made by beginTarget.
    if (!entry.texture && !entry.failed && !texture->isRenderTarget()) {
        const std::vector<uint8_t>* pixels = texture->pixelsForUpload();
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        SDL_Texture* made = pixels ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h)
                                   : nullptr;
        // Rows are tightly packed at four bytes a pixel, so a picture 100 wide has a pitch of 400.
        if (made && SDL_UpdateTexture(made, nullptr, pixels->data(), w * 4) == 0) {
            SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
            entry.texture = made;
            // Reported only once SDL has copied the pixels; the pixels pointer is not read after
            // this call.
            texture->pixelsUploaded();
        } else {
            if (pixels) {
                logAt(LogLevel::Error, "Texture %s (%dx%d): upload failed (%s)", texture->getPath().c_str(), w, h,
                      SDL_GetError());
            }
            if (made) SDL_DestroyTexture(made);
            // Stops a new attempt and a new log line at every draw. The mark goes away with the
            // entry, when the texture dies or the device textures are dropped.
            entry.failed = true;
        }
    }
    lastTexture_ = texture;
    lastDevice_ = entry.texture;
    return entry.texture;
}

bool SdlRenderer::hasDeviceTexture(const Texture2D* texture) const
{
    // Looks up with find, because operator[] would add an empty entry for a texture that was
    // merely asked about.
    auto it = deviceTextures_.find(texture);
    return it != deviceTextures_.end() && it->second.texture;
}

int SdlRenderer::deviceTextureCount() const
{
    int count = 0;
    // Entries whose upload failed have no SDL texture and do not count.
    for (const auto& entry : deviceTextures_) count += entry.second.texture ? 1 : 0;
    return count;
}

// A later texture may be allocated at the same address, so every trace of this one has to go: the
// quick lookup pair, the open target, the waiting batch and the map entry.
void SdlRenderer::textureDestroyed(const Texture2D* texture)
{
    if (texture == lastTexture_) {
        lastTexture_ = nullptr;
        lastDevice_ = nullptr;
    }
    // Must come before the SDL texture is destroyed below, since it is still SDL's current render
    // target.
    if (texture == target_) endTarget();
    // A batch still gathering quads of the dying texture cannot draw them any more.
    if (texture == batchTexture_ && batchQuads_ > 0) {
        vertices_.clear();
        batchQuads_ = 0;
        batchTexture_ = nullptr;
    }
    auto it = deviceTextures_.find(texture);
    if (it == deviceTextures_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    deviceTextures_.erase(it);
}

// The target is closed first so that the texture being drawn into is not destroyed under it.
// Afterwards each picture is uploaded again at its next draw, including those marked as failed.
void SdlRenderer::deviceTexturesLost()
{
    endTarget();
    destroyDeviceTextures();
}

void SdlRenderer::destroyDeviceTextures()
{
    for (auto& entry : deviceTextures_) {
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    }
    deviceTextures_.clear();
    lastTexture_ = nullptr;
    lastDevice_ = nullptr;
}

void SdlRenderer::applyClip()
{
    // Inside a render target only its own clips count: the frame's are in other pixels.
    const std::size_t base = target_ ? targetClipBase_ : 0;
    if (clipStack_.size() <= base) SDL_RenderSetClipRect(renderer_, nullptr);
    else SDL_RenderSetClipRect(renderer_, &clipStack_.back());
}

// Cuts drawing to a rectangle in design units, within the clips already open. Each call needs a
// matching popClip.
void SdlRenderer::pushClip(const Rect& r)
{
    // Waiting quads were drawn under the former clip and must go out before it changes.
    flush();
    const Vec2 topLeft = toDrawnPixels(Vec2(r.getMinX(), r.getMaxY()));
    const Vec2 bottomRight = toDrawnPixels(Vec2(r.getMaxX(), r.getMinY()));
    SDL_Rect pixels;
    pixels.x = static_cast<int>(std::lround(topLeft.x));
    pixels.y = static_cast<int>(std::lround(topLeft.y));
    // The edges are rounded, not the size, so neighbouring clips share an edge without a gap. In a
    // frame 480 high at scale 1, a rectangle at (10, 20) of 100x50 has its top at 480 - 70 = 410
    // and its bottom at 460, giving x 10, y 410, 100x50.
    pixels.w = std::max(0, static_cast<int>(std::lround(bottomRight.x)) - pixels.x);
    pixels.h = std::max(0, static_cast<int>(std::lround(bottomRight.y)) - pixels.y);
    if (clipStack_.size() > (target_ ? targetClipBase_ : 0)) {
        SDL_Rect inner;
        if (!SDL_IntersectRect(&pixels, &clipStack_.back(), &inner)) inner = SDL_Rect{0, 0, 0, 0};
        pixels = inner;
    }
    // An empty clip must hide everything; SDL treats a 0x0 rectangle as "no clip".
    if (pixels.w == 0 || pixels.h == 0) pixels = SDL_Rect{-2, -2, 1, 1};
    clipStack_.push_back(pixels);
    applyClip();
}

void SdlRenderer::popClip()
{
    flush();
    // A surplus pop is ignored, and inside a render target it cannot remove clips that belong to
    // the frame.
    if (clipStack_.size() > (target_ ? targetClipBase_ : 0)) clipStack_.pop_back();
    applyClip();
}

// Redirects drawing into a texture until endTarget, mapping area onto the whole of it. Works only
// inside a frame and does not nest. On false the former drawing state still applies, so the caller
// must not expect its quads to reach the target.
bool SdlRenderer::beginTarget(Texture2D* target, const Rect& area, const Color4B& clear)
{
    if (!inFrame_ || target_ || !target || !target->isRenderTarget() || !renderer_ || area.size.width <= 0 ||
        area.size.height <= 0 || !SDL_RenderTargetSupported(renderer_))
        return false;
    const int w = target->getPixelsWide(), h = target->getPixelsHigh();
    DeviceTexture& entry = deviceTextures_[target];
    if (entry.failed) return false;  // logged once; tried again after a device reset
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!entry.texture) {
            logAt(LogLevel::Warning, "SdlRenderer: no %dx%d render target (%s)", w, h, SDL_GetError());
            entry.failed = true;
            return false;
        }
        // Shown texel for pixel (see Renderer::beginTarget): nearest reads one texel where
        // linear filtering would read four for the same colour.
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
        entry.target = true;
        // deviceTexture may have remembered this target with a null copy from before the texture
        // was made.
        if (lastTexture_ == target) lastDevice_ = entry.texture;
    }
    // Waiting quads belong to the frame and must be drawn there, with its mapping and clip, before
    // SDL switches.
    flush();
    if (SDL_SetRenderTarget(renderer_, entry.texture) != 0) return false;
    // The content counts as missing while it is being redrawn; endTarget sets this to true again.
    entry.holds = false;
    target_ = target;
    targetArea_ = area;
    // The frame's clips stay on the stack below this mark. With two open, the mark is 2 and the
    // target's own clips start at index 2.
    targetClipBase_ = clipStack_.size();
    // An area of 100x50 on a 200x100 texture gives scale 2 on both axes, and the area's lower left
    // corner maps to the texture's bottom left.
    drawn_ = Mapping{area.getMinX(), area.getMinY(), w / area.size.width, h / area.size.height, static_cast<float>(h)};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlRenderer::endTarget()
{
    if (!target_) return;
    // Has to run while target_, the mapping and the clip are still those of the target.
    flush();
    // Clips pushed inside the target and never popped end with it.
    clipStack_.resize(std::min(clipStack_.size(), targetClipBase_));
    auto it = deviceTextures_.find(target_);
    if (it != deviceTextures_.end()) it->second.holds = true;
    target_ = nullptr;
    // A null frameTarget_ makes SDL draw to the window or its default output again.
    SDL_SetRenderTarget(renderer_, frameTarget_);
    drawIntoFrame();
    // Relies on target_ being null by now, so that the frame's own clips are looked at and put
    // back.
    applyClip();
}

// True when a finished picture can be reused without drawing it again; false while the target is
// still open or after its content was lost.
bool SdlRenderer::targetHolds(const Texture2D* target) const
{
    auto it = deviceTextures_.find(target);
    return it != deviceTextures_.end() && it->second.target && it->second.holds && target != target_;
}

bool SdlRenderer::targetArea(Rect& area) const
{
    if (!target_) return false;
    area = targetArea_;
    return true;
}

// Off screen nothing is ever swapped, and a GL driver keeps every frame's commands and
// their resources queued until something waits for them: without this the process grows by
// about half a megabyte a frame. Waiting for the frame to finish lets the driver let go.
void SdlRenderer::finishOffscreenFrame()
{
    if (!glFinish_) {
        // The function is looked up just once; a driver without it is not asked again each frame.
        if (triedGlFinish_) return;
        triedGlFinish_ = true;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return;
        std::string name = info.name;
        // A prefix test, so "opengl" and "opengles2" both match.
        if (name.rfind("opengl", 0) != 0) return;  // the software renderer needs nothing
        glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        if (!glFinish_) return;
    }
    glFinish_();
}

void SdlRenderer::endFrame()
{
    if (!inFrame_) return;
    endTarget();
    // endTarget flushes only if a target was open, so quads waiting for the frame still need this.
    flush();
    inFrame_ = false;
    drawCallsLastFrame_ = drawCalls_;
    clipStack_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frameTarget_) {
        // The null target is the window. The copy runs without blending, so a frame with
        // transparent pixels replaces the old back buffer instead of mixing with it.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(frameTarget_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    } else if (window_ && !ownsWindow_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);  // off screen: the frame stays in the back buffer
        finishOffscreenFrame();
    }
}

// Copies the last frame as RGBA bytes, top row first; 800x480 takes 1,536,000 bytes. With a frame
// texture it leaves the window as SDL's target, so call it after endFrame, not while drawing. On
// failure width, height and the buffer size have still been changed.
bool SdlRenderer::readFramePixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    width = static_cast<int>(frame_.width);
    height = static_cast<int>(frame_.height);
    rgba.resize(std::size_t(width) * height * 4);
    if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_Rect all{0, 0, width, height};
    const int result = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    if (frameTarget_) SDL_SetRenderTarget(renderer_, nullptr);
    if (result != 0) {
        logAt(LogLevel::Error, "SdlRenderer: cannot read the frame back (%s)", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::saveFrameAsPng(const char* path)
{
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!path || !readFramePixels(rgba, w, h)) return false;
    // The surface borrows the bytes of rgba instead of copying them, so the vector must outlive
    // it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    if (!ok) logAt(LogLevel::Error, "SdlRenderer: cannot write %s (%s)", path, IMG_GetError());
    return ok;
}

// Returns true for the two reset events it deals with, so the caller can pass the others on. A
// device reset costs all textures, while a targets reset costs only what was drawn into render
// targets.
bool SdlRenderer::handleEvent(const SDL_Event& event)
{
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        TextureCache::getInstance()->reloadAllTextures();  // this renderer's copies too
        if (frameTarget_) {
            SDL_DestroyTexture(frameTarget_);
            // Set to null so that ensureFrameTarget makes a new texture instead of asking for the
            // size of the destroyed one.
            frameTarget_ = nullptr;
            ensureFrameTarget();
        }
        return true;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET) {
        // The frame texture is redrawn every frame; render targets must be drawn again.
        for (auto& entry : deviceTextures_) entry.second.holds = false;
        return true;
    }
    return false;
}

} // namespace engine
